#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
juce::MidiBuffer midi;
constexpr int latency = 4; // the four-times oversampler's delay at any rate

// Runs the signal through the host's bypass in blocks of the given sizes; returns each output
// channel joined up, and the allocations made on the way.
struct BypassRun
{
    std::vector<float> out[2];
    long allocations = 0;
};

BypassRun runBypassed (QuorvelProcessor& p, const std::vector<float>& signal, int inputs, std::initializer_list<int> sizes)
{
    BypassRun run;
    juce::AudioBuffer<float> b (2, 512);
    int offset = 0;

    for (int size : sizes)
    {
        b.setSize (2, size, false, false, true);
        fillBuffer (b, signal, offset, inputs);
        offset += size;

        const float inputPeak = b.getMagnitude (0, size);
        {
            ScopedAllocationCounter counter;
            p.processBlockBypassed (b, midi);
            run.allocations += counter.count();
        }

        for (int ch = 0; ch < 2; ++ch)
            run.out[ch].insert (run.out[ch].end(), b.getReadPointer (ch), b.getReadPointer (ch) + size);

        EXPECT_EQ (p.inputLevel.load(), inputPeak) << size;
        EXPECT_EQ (p.outputLevel.load(), inputPeak) << size;
        EXPECT_EQ (p.gainReductionDb.load(), 0.0f);
    }
    return run;
}

float delayedInput (const std::vector<float>& signal, int i, int channel, int offset = 0)
{
    const int from = i - latency;
    return from < 0 ? 0.0f : signal[(size_t) (offset + from)] * (channel == 0 ? 1.0f : 0.8f);
}
} // namespace

TEST (HostBypass, MonoInputReachesBothChannelsDelayedByTheLatency)
{
    QuorvelProcessor p; // mono in, stereo out
    p.prepareToPlay (48000.0, 512);
    ASSERT_EQ (p.getLatencySamples(), latency);
    p.tunerEnabled = true;
    p.tunerMutesOutput = true; // the mute does not apply to a bypass

    const auto signal = bassSignal (48000.0, 2048, 0.7f);
    const auto run = runBypassed (p, signal, 1, { 512, 1, 3, 2, 100, 64 });
    EXPECT_EQ (run.allocations, 0);

    for (int ch = 0; ch < 2; ++ch)
        for (size_t i = 0; i < run.out[ch].size(); ++i)
            ASSERT_EQ (run.out[ch][i], delayedInput (signal, (int) i, 0)) << "channel " << ch << " sample " << i;

    EXPECT_EQ (p.tunerFeed.writeIndex.load(), 682 / 8); // the tuner listens as in processing
}

TEST (HostBypass, StereoChannelsKeepTheirOwnInput)
{
    QuorvelProcessor p;
    setMonoIn (p, false);
    p.prepareToPlay (44100.0, 256);
    ASSERT_EQ (p.getLatencySamples(), latency);

    const auto signal = bassSignal (44100.0, 1024, 0.5f);
    const auto run = runBypassed (p, signal, 2, { 256, 7, 256 });

    for (int ch = 0; ch < 2; ++ch)
        for (size_t i = 0; i < run.out[ch].size(); ++i)
            ASSERT_EQ (run.out[ch][i], delayedInput (signal, (int) i, ch)) << "channel " << ch << " sample " << i;
}

TEST (HostBypass, CarriesOnFromTheLastProcessedInputAndBack)
{
    QuorvelProcessor p;
    p.prepareToPlay (48000.0, 256);
    const auto signal = bassSignal (48000.0, 1024, 0.5f);

    juce::AudioBuffer<float> b (2, 256);
    fillBuffer (b, signal, 0, 1);
    p.processBlock (b, midi);

    // The first bypassed samples are the last four the processing took in.
    fillBuffer (b, signal, 256, 1);
    p.processBlockBypassed (b, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (b.getSample (ch, i), signal[(size_t) (256 + i - latency)]) << ch << " " << i;

    // The editor's BYPASS still passes the audio as it is.
    p.bypassed = true;
    fillBuffer (b, signal, 512, 1);
    p.processBlock (b, midi);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (b.getSample (1, i), signal[(size_t) (512 + i)]) << i;

    // ...and the host's bypass after it starts from that block's input.
    fillBuffer (b, signal, 768, 1);
    p.processBlockBypassed (b, midi);
    for (int i = 0; i < latency; ++i)
        EXPECT_EQ (b.getSample (0, i), signal[(size_t) (768 + i - latency)]) << i;
}
