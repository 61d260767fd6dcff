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
//
// A preparation may run on a host thread while the view drains, so it touches nothing the
// consumer owns: it counts `generation` up to an odd number, writes the new rate and the write
// position it starts from, and counts up to an even number again. The consumer sees the count
// move, drops the samples taken before it, empties its history and takes the new rate, all on its
// own thread; it takes rate and position only between two readings of one even count.
struct TunerFeed
{
    static constexpr int historySize = 2048;

    int capacity = 8192;
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::vector<float> ring = std::vector<float> ((std::size_t) capacity, 0.0f);

    // Consumer side.
    std::vector<float> history;
    std::vector<float> yinBuffer;
    int historyCount = 0;
    double sampleRate = 6000.0; // the rate of the samples in the history
    unsigned consumedGeneration = 0;

    // Producer side; a preparation counts as the producer.
    int decimation = 8;
    int decimationCounter = 0;

    // Written by a preparation, read by the consumer.
    std::atomic<double> preparedRate { 6000.0 };
    std::atomic<int> generationStart { 0 };
    std::atomic<unsigned> generation { 0 };
};

using TunerFilters = std::array<Biquad, 2>;

// Sets the decimation for the base rate, designs the 1 kHz fourth-order lowpass and starts a new
// generation. Must not run at the same time as the producer (the framework's callback lock or the
// host's activation rules see to that); may run while the consumer drains. Allocates nothing.
void prepareTunerFeed (TunerFeed& feed, TunerFilters& filters, double sampleRate) noexcept;

// Producer side: filters every sample, pushes every decimation-th one; a full ring drops it.
void pushTunerSamples (TunerFeed& feed, TunerFilters& filters, const float* samples, int numSamples) noexcept;

// Consumer side: when a preparation came after the history's samples, skips the unread samples
// from before it, clears the history and takes the new rate. Returns whether it did.
bool followTunerPreparation (TunerFeed& feed);
