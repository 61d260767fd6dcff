#pragma once

// Magnitude responses for checking filter sections against their published design rather than
// against the code that designs them: the digital response of a section's coefficients, and the
// response the Audio EQ Cookbook's analog prototype gives once mapped by the bilinear transform
// prewarped at the section's frequency.

#include "engine/dsp/Biquad.h"

#include <cmath>
#include <complex>

enum class Shape
{
    lowpass,
    highpass,
    peak,
    lowShelf,
    highShelf
};

struct SectionDesign
{
    Shape shape;
    double frequency;
    double qOrSlope; // Q for lowpass, highpass and peak; the shelf slope S for shelves
    double gainDb; // unused by lowpass and highpass
};

inline double magnitudeDb (const Biquad& b, double sampleRate, double frequency)
{
    const auto z1 = std::polar (1.0, -2.0 * M_PI * frequency / sampleRate);
    const auto z2 = z1 * z1;
    const auto h = (b.b0 + b.b1 * z1 + b.b2 * z2) / (1.0 + b.a1 * z1 + b.a2 * z2);
    return 20.0 * std::log10 (std::abs (h));
}

inline double prototypeMagnitudeDb (const SectionDesign& d, double sampleRate, double frequency)
{
    const double omega = std::tan (M_PI * frequency / sampleRate) / std::tan (M_PI * d.frequency / sampleRate);
    const std::complex<double> s (0.0, omega), s2 = s * s;
    const double A = std::pow (10.0, d.gainDb / 40.0);
    const double shelfInverseQ = std::sqrt ((A + 1.0 / A) * (1.0 / d.qOrSlope - 1.0) + 2.0);
    const double rootA = std::sqrt (A);
    const double q = d.qOrSlope;

    std::complex<double> h;
    switch (d.shape)
    {
        case Shape::lowpass:
            h = 1.0 / (s2 + s / q + 1.0);
            break;
        case Shape::highpass:
            h = s2 / (s2 + s / q + 1.0);
            break;
        case Shape::peak:
            h = (s2 + s * (A / q) + 1.0) / (s2 + s / (A * q) + 1.0);
            break;
        case Shape::lowShelf:
            h = A * (s2 + rootA * shelfInverseQ * s + A) / (A * s2 + rootA * shelfInverseQ * s + 1.0);
            break;
        case Shape::highShelf:
            h = A * (A * s2 + rootA * shelfInverseQ * s + 1.0) / (s2 + rootA * shelfInverseQ * s + A);
            break;
    }
    return 20.0 * std::log10 (std::abs (h));
}
