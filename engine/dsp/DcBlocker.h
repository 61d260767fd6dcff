#pragma once

#include <cmath>

// One-pole DC blocker with its corner at 8 Hz.
struct DcBlocker
{
    float coefficient = 0.9995f;
    float previousInput = 0.0f;
    float previousOutput = 0.0f;

    float process (float x) noexcept
    {
        const float y = (x - previousInput) + previousOutput * coefficient;
        previousInput = x;
        previousOutput = y;
        return y;
    }

    void clearState() noexcept
    {
        previousInput = 0.0f;
        previousOutput = 0.0f;
    }

    // exp (-2 pi 8 / rate), computed in double.
    static float coefficientForRate (double rate) { return (float) std::exp (-50.26548245743669 / rate); }
};
