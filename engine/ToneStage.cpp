#include "engine/ToneStage.h"

void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    if (grindActive)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            const float a = processAmpSample (amp, x);
            samples[i] = a + grind.level * processGrindSample (grind, x);
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = processAmpSample (amp, samples[i]);
    }
}
