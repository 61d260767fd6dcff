#pragma once

#include "engine/dsp/Biquad.h"
#include "engine/dsp/DcBlocker.h"

#include <array>
#include <cmath>
#include <limits>

struct GrindInputs
{
    float drive, lowCut, mid, tone, level;
};

// The parallel distortion path, run on the same oversampled input as the amplifier model.
struct GrindChannel
{
    enum Section
    {
        highPass1,
        highPass2,
        highPass3,
        highPass4,
        prePeak,
        preLowpass,
        midPeak,
        toneLowpass,
        topLowpass,
        numSections
    };

    double sampleRate = 44100.0;
    std::array<Biquad, numSections> sections;
    DcBlocker dcBlocker;
    float driveGain = 1.0f;
    float postGain = 1.0f;
    float level = 0.3f;
};

// Redesigns the nine sections and sets the gains; keeps the filter state.
void updateGrind (GrindChannel& channel, const GrindInputs& inputs);

// Clears the section and DC blocker state; the DC blocker coefficient stays.
void resetGrindState (GrindChannel& channel);

// Positive peaks approach 1, negative ones -0.8. The positive branch would give v / inf = 0
// once v^2.5 overflows; its limit there is 1.
inline float grindClipper (float v) noexcept
{
    if (v > 0.0f)
    {
        const float p = std::pow (v, 2.5f);

        if (p > std::numeric_limits<float>::max())
            return 1.0f;

        return v / std::pow (1.0f + p, 0.4f);
    }

    // tanh rounds to exactly -1 in single precision from -10 down, so skip the call there.
    const float x = 1.25f * v;
    return x <= -10.0f ? -0.8f : 0.8f * std::tanh (x);
}

// The grind contribution for one oversampled sample, before its level.
inline float processGrindSample (GrindChannel& channel, float x) noexcept
{
    auto& s = channel.sections;
    float v = s[GrindChannel::highPass1].processSample (x);
    v = s[GrindChannel::highPass2].processSample (v);
    v = s[GrindChannel::prePeak].processSample (v);
    v = s[GrindChannel::preLowpass].processSample (v);

    const float t = std::tanh (1.4f * grindClipper (v * channel.driveGain));
    float g = channel.dcBlocker.process (t) * channel.postGain;

    g = s[GrindChannel::highPass3].processSample (g);
    g = s[GrindChannel::highPass4].processSample (g);
    g = s[GrindChannel::midPeak].processSample (g);
    g = s[GrindChannel::toneLowpass].processSample (g);
    return s[GrindChannel::topLowpass].processSample (g);
}
