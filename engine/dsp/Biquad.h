#pragma once

// One second-order section in transposed direct form II. Coefficients are normalised by a0;
// a fresh section passes its input unchanged.
struct Biquad
{
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;

    double process (double x) noexcept
    {
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2; // uses the old s2, so s1 must be updated first
        s2 = b2 * x - a2 * y;
        return y;
    }

    // Float in, float out: every chain rounds to single precision between sections.
    float processSample (float x) noexcept { return (float) process ((double) x); }

    void clearState() noexcept
    {
        s1 = 0.0;
        s2 = 0.0;
    }

    void copyCoefficientsFrom (const Biquad& other) noexcept
    {
        b0 = other.b0;
        b1 = other.b1;
        b2 = other.b2;
        a1 = other.a1;
        a2 = other.a2;
    }
};
