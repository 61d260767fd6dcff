/*
 * Computes biquad coefficients from a frequency, a rate and a shape. Each designer takes the
 * cosine and sine of the corner angle from angleFor, builds six raw coefficients and hands them to
 * setNormalised, which divides a0 out of the other five, the form Biquad::process expects.
 */
#include "engine/dsp/FilterDesign.h"

#include <cmath>

namespace
{
struct Angle
{
    double c, s;
};

// Keeps the corner below half the sample rate, so the sine stays positive: at a rate of 44100,
// 20000 Hz becomes 19845.
Angle angleFor (double sampleRate, double frequency)
{
    // The upper bound is tested first, so it wins at absurdly low sample rates.
    if (frequency > 0.45 * sampleRate)
        frequency = 0.45 * sampleRate;
    else if (frequency < 5.0)
        frequency = 5.0;

    const double w = 6.283185307179586 * frequency / sampleRate;
    return { std::cos (w), std::sin (w) };
}

void setNormalised (Biquad& section, double b0, double b1, double b2, double a0, double a1, double a2)
{
    section.b0 = b0 / a0;
    section.b1 = b1 / a0;
    section.b2 = b2 / a0;
    section.a1 = a1 / a0;
    section.a2 = a2 / a0;
}
} // namespace

void designLowpass (Biquad& section, double sampleRate, double frequency, double q)
{
    const auto [c, s] = angleFor (sampleRate, frequency);
    const double alpha = s / (2.0 * q);
    setNormalised (section, (1.0 - c) * 0.5, 1.0 - c, (1.0 - c) * 0.5, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void designHighpass (Biquad& section, double sampleRate, double frequency, double q)
{
    const auto [c, s] = angleFor (sampleRate, frequency);
    const double alpha = s / (2.0 * q);
    setNormalised (section, (1.0 + c) * 0.5, -(1.0 + c), (1.0 + c) * 0.5, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void designPeak (Biquad& section, double sampleRate, double frequency, double q, double gainDb)
{
    const auto [c, s] = angleFor (sampleRate, frequency);
    // A is the square root of the linear gain, since the centre gain is A / (1 / A): 12 dB gives A
    // of about 2 and a gain of about 4. At 0 dB the input passes unchanged.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double alpha = s / (2.0 * q);
    setNormalised (section, 1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A);
}

void designLowShelf (Biquad& section, double sampleRate, double frequency, double gainDb, double slope)
{
    const auto [c, s] = angleFor (sampleRate, frequency);
    const double A = std::pow (10.0, gainDb / 40.0);
    // Above a slope of 1 the first term turns negative, and a large gain could push the root's
    // argument below zero and give NaN: with A = 4.77 and slope 1.143 it is still about 1.38.
    const double alpha = (s / 2.0) * std::sqrt ((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
    const double beta = 2.0 * std::sqrt (A) * alpha;

    setNormalised (section,
                   A * ((A + 1.0) - (A - 1.0) * c + beta),
                   2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                   A * ((A + 1.0) - (A - 1.0) * c - beta),
                   (A + 1.0) + (A - 1.0) * c + beta,
                   -2.0 * ((A - 1.0) + (A + 1.0) * c),
                   (A + 1.0) + (A - 1.0) * c - beta);
}

void designHighShelf (Biquad& section, double sampleRate, double frequency, double gainDb, double slope)
{
    const auto [c, s] = angleFor (sampleRate, frequency);
    const double A = std::pow (10.0, gainDb / 40.0);
    const double alpha = (s / 2.0) * std::sqrt ((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
    const double beta = 2.0 * std::sqrt (A) * alpha;

    // The low shelf with the sign of c flipped and b1 and a1 negated, which mirrors the curve in
    // frequency.
    setNormalised (section,
                   A * ((A + 1.0) + (A - 1.0) * c + beta),
                   -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                   A * ((A + 1.0) + (A - 1.0) * c - beta),
                   (A + 1.0) - (A - 1.0) * c + beta,
                   2.0 * ((A - 1.0) - (A + 1.0) * c),
                   (A + 1.0) - (A - 1.0) * c - beta);
}
