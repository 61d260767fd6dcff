#pragma once

#include "engine/Biquad.h"

// Runs numSections sections in series over a block in place, rounding to float between them,
// with exactly the arithmetic of running them sample by sample. Section k works on sample t - k
// at step t, so the sections' recursions are independent within a step and overlap in the
// pipeline instead of waiting on each other.
template <int numSections>
void runCascade (Biquad* const (&sections)[numSections], float* samples, int numSamples) noexcept
{
    double b0[numSections], b1[numSections], b2[numSections], a1[numSections], a2[numSections], s1[numSections], s2[numSections];

    for (int k = 0; k < numSections; ++k)
    {
        b0[k] = sections[k]->b0;
        b1[k] = sections[k]->b1;
        b2[k] = sections[k]->b2;
        a1[k] = sections[k]->a1;
        a2[k] = sections[k]->a2;
        s1[k] = sections[k]->s1;
        s2[k] = sections[k]->s2;
    }

    const auto step = [&] (int k, int i)
    {
        const double x = (double) samples[i];
        const double y = b0[k] * x + s1[k];
        s1[k] = b1[k] * x - a1[k] * y + s2[k];
        s2[k] = b2[k] * x - a2[k] * y;
        samples[i] = (float) y;
    };

    const auto partialStep = [&] (int t)
    {
        for (int k = 0; k < numSections; ++k)
        {
            const int i = t - k;
            if (i >= 0 && i < numSamples)
                step (k, i);
        }
    };

    int t = 0;
    for (; t < numSections - 1; ++t)
        partialStep (t);

    for (; t < numSamples; ++t)
        for (int k = 0; k < numSections; ++k)
            step (k, t - k);

    for (; t < numSamples + numSections - 1; ++t)
        partialStep (t);

    for (int k = 0; k < numSections; ++k)
    {
        sections[k]->s1 = s1[k];
        sections[k]->s2 = s2[k];
    }
}
