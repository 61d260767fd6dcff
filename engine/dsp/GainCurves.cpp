/*
 * Maps knob positions and signal levels to values in dB, with no state.
 */
#include "engine/dsp/GainCurves.h"

double splineGain (double g0, double g1, double g3, double g4, double t)
{
    // The outer knots extend the end segments in a straight line, so that each segment has four
    // points.
    const double k[7] = { 2.0 * g0 - g1, g0, g1, 0.0, g3, g4, 2.0 * g4 - g3 };

    if (t > 1.0)
        t = 1.0;
    else if (t < 0.0)
        t = 0.0;

    const double u = 4.0 * t;
    int i = (int) u;
    // t = 1 gives u = 4: segment 3 with f = 1 then returns g4.
    if (i > 3)
        i = 3;
    const double f = u - i;

    const double f2 = f * f;
    const double f3 = f2 * f;
    const double p0 = k[i], p1 = k[i + 1], p2 = k[i + 2], p3 = k[i + 3];
    return 0.5 * (2.0 * p1 + (p2 - p0) * f + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * f2 + (3.0 * p1 - p0 - 3.0 * p2 + p3) * f3);
}

float compressorCurve (float levelDb)
{
    const float d = levelDb + 10.0f;

    if (2.0f * d <= -6.0f)
        return 0.0f;

    if (2.0f * d >= 6.0f)
        return 0.75f * d;

    // Meets both neighbours: 0 at d = -3 and 2.25 at d = 3.
    return 0.75f * ((d + 3.0f) * (d + 3.0f)) / 12.0f;
}
