#pragma once

#include "engine/dsp/wide/HalfBandWide.h"

#include <array>
#include <cstddef>
#include <vector>

// Four times oversampling in two half-band stages of polyphase allpass filters: the design of
// juce::dsp::Oversampling<float> (channels, 2, filterHalfBandPolyphaseIIR, maximum quality, no
// integer latency), with its arithmetic and its flush of filter states below 1e-8 after every
// call, so the results are the same bit for bit. Runs on the AVX2 kernels only.
class PolyphaseOversampler final
{
public:
    static constexpr int maxChannels = 2;

    // Allocates; at most maximumBlock base-rate samples per call.
    void prepare (int maximumBlock);
    void reset() noexcept;

    // Upsamples n samples of each channel; the 4 n results are at upsampled (channel).
    void processUp (const float* const* channels, int numChannels, int n) noexcept;
    float* upsampled (int channel) noexcept { return stageBuffers[1][(std::size_t) channel].data(); }

    // Downsamples the 4 n samples at upsampled (channel) back into n samples of each channel.
    void processDown (float* const* channels, int numChannels, int n) noexcept;

private:
    struct Stage
    {
        std::vector<float> upCoefficients, downCoefficients;
        HalfBandStage up, down;
        std::array<std::vector<float>, maxChannels> upState, downState;
        std::array<float, maxChannels> delay {};
    };

    std::array<Stage, 2> stages;
    std::array<std::array<std::vector<float>, maxChannels>, 2> stageBuffers;
    std::vector<float> scratch;
    int capacity = 0;

    static void snapToZero (std::vector<float>& values) noexcept;
};
