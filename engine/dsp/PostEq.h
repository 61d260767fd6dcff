#pragma once

#include "engine/dsp/Biquad.h"

// Scoop and cabinet filters of one channel at the base rate.
struct PostEqChannel
{
    double sampleRate = 44100.0;
    float lastScoop = -1.0f;
    float lastCab = -1.0f;
    Biquad scoopFilter;
    Biquad cabFilter;
};

// Redesigns each filter only when its value moved by more than 1e-6.
void updatePostEq (PostEqChannel& channel, float scoop, float cab);

// The bass knob's response: steeper below 5 (5 maps to 6), gentler above (10 stays 10).
inline float mapBassKnob (float bass) noexcept
{
    return bass <= 5.0f ? 1.2f * bass : (bass - 5.0f) * 0.8f + 6.0f;
}
