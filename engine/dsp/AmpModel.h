#pragma once

#include "engine/dsp/Biquad.h"

#include <array>
#include <cmath>
#include <limits>

struct AmpInputs
{
    float drive, presence, bass, treble, mix, level;
};

// One channel of the amplifier model at four times the host rate: five sections, the
// waveshaper, seven more sections.
struct AmpModelChannel
{
    static constexpr int numSections = 12;
    static constexpr int sectionsBeforeShaper = 5;

    double sampleRate = 44100.0;
    std::array<Biquad, numSections> sections;
    float shaperGain = 1.0f;
    float shaperExponent = 2.0f;
    float shaperInverseExponent = 0.5f;
    float outputScale = 1.0f;
    float mix = 1.0f;
    float level = 1.0f;
};

// Redesigns the twelve sections and sets the shaper and output fields; keeps the filter state.
void updateAmpModel (AmpModelChannel& channel, const AmpInputs& inputs);

// u / (1 + |u|^n)^(1/n). Once |u|^n overflows (|u| above about 103.6 for n = 19.119) the formula
// would give u / inf = 0; the curve's limit there is sign (u).
inline float ampShaper (float u, float exponent, float inverseExponent) noexcept
{
    const float p = std::pow (std::abs (u), exponent);

    if (p > std::numeric_limits<float>::max())
        return std::copysign (1.0f, u);

    return u / std::pow (1.0f + p, inverseExponent);
}

// The whole channel for one oversampled sample (mix and level applied, grind not included).
inline float processAmpSample (AmpModelChannel& channel, float x) noexcept
{
    float y = x;
    for (int i = 0; i < AmpModelChannel::sectionsBeforeShaper; ++i)
        y = channel.sections[(size_t) i].processSample (y);

    y = ampShaper (channel.shaperGain * y, channel.shaperExponent, channel.shaperInverseExponent);

    for (int i = AmpModelChannel::sectionsBeforeShaper; i < AmpModelChannel::numSections; ++i)
        y = channel.sections[(size_t) i].processSample (y);

    return ((1.0f - channel.mix) * x + channel.outputScale * y * channel.mix) * channel.level;
}
