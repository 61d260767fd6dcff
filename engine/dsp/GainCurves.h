#pragma once

// Shelf gain in dB for a knob position t (knob / 10): a Catmull-Rom spline through the knots
// g0, g1, 0, g3, g4 at t = 0, 0.25, 0.5, 0.75 and 1.
double splineGain (double g0, double g1, double g3, double g4, double t);

// Gain reduction in dB of the compressor's static curve: threshold -10 dB, 4:1, 6 dB knee.
float compressorCurve (float levelDb);
