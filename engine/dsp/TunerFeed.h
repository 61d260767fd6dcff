#pragma once

#include "engine/dsp/Biquad.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

// Hand-over of low-passed, decimated input samples from the audio thread (the only producer) to
// the view's pitch detector (the only consumer). The indices follow juce::AbstractFifo's rules:
// one slot always stays empty, each index has one writer, and each side publishes its index only
// after it has written or copied the samples.
struct TunerFeed
{
    static constexpr int historySize = 2048;

    int capacity = 8192;
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::vector<float> ring = std::vector<float> ((std::size_t) capacity, 0.0f);
    std::vector<float> history;
    std::vector<float> yinBuffer;
    int historyCount = 0;
    int decimation = 8;
    int decimationCounter = 0;
    double sampleRate = 6000.0;
};

using TunerFilters = std::array<Biquad, 2>;

// Sets the decimation for the base rate, designs the 1 kHz fourth-order lowpass, resets the
// indices and the consumer's history. Allocates (the history), so not for the audio thread.
void prepareTunerFeed (TunerFeed& feed, TunerFilters& filters, double sampleRate);

// Producer side: filters every sample, pushes every decimation-th one; a full ring drops it.
void pushTunerSamples (TunerFeed& feed, TunerFilters& filters, const float* samples, int numSamples) noexcept;
