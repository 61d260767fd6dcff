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

namespace
{
// Blocks through a processor whose host bypass is switched at the given blocks; returns the
// first output channel joined up.
std::vector<float> runSwitching (QuorvelProcessor& p, const std::vector<float>& signal, int blocks, const std::vector<bool>& bypassedAt, long& allocations)
{
    std::vector<float> out;
    juce::AudioBuffer<float> b (2, 256);

    for (int block = 0; block < blocks; ++block)
    {
        fillBuffer (b, signal, block * 256, 1);
        {
            ScopedAllocationCounter counter;
            if (bypassedAt[(size_t) block])
                p.processBlockBypassed (b, midi);
            else
                p.processBlock (b, midi);
            allocations += counter.count();
        }

        for (int i = 0; i < 256; ++i)
            EXPECT_EQ (b.getSample (0, i), b.getSample (1, i)) << "block " << block << " sample " << i;
        out.insert (out.end(), b.getReadPointer (0), b.getReadPointer (0) + 256);
    }
    return out;
}
} // namespace

// Switching the host's bypass fades between the processed sound and the delayed dry input, and
// the chain runs on while bypassed: once faded back in, the sound is exactly that of a
// processor that never stopped; once faded out, exactly the delayed input.
TEST (HostBypass, SwitchesFadeAndTheChainRunsOn)
{
    constexpr double fs = 48000.0;
    constexpr int blocks = 40;
    constexpr int settle = (int) (0.05 * fs); // a switch is complete within 50 ms
    const auto signal = bassSignal (fs, blocks * 256, 0.5f);

    QuorvelProcessor reference;
    reference.prepareToPlay (fs, 256);
    long allocations = 0;
    const auto uninterrupted = runSwitching (reference, signal, blocks, std::vector<bool> ((size_t) blocks, false), allocations);

    // Bypassed from block 8 to block 23.
    std::vector<bool> bypassedAt ((size_t) blocks, false);
    for (int block = 8; block < 24; ++block)
        bypassedAt[(size_t) block] = true;

    QuorvelProcessor p;
    p.prepareToPlay (fs, 256);
    allocations = 0;
    const auto out = runSwitching (p, signal, blocks, bypassedAt, allocations);
    EXPECT_EQ (allocations, 0);

    const int off = 8 * 256, on = 24 * 256;
    for (int i = 0; i < off; ++i)
        ASSERT_EQ (out[(size_t) i], uninterrupted[(size_t) i]) << i;
    for (int i = off + settle; i < on; ++i)
        ASSERT_EQ (out[(size_t) i], signal[(size_t) (i - latency)]) << i;
    for (int i = on + settle; i < blocks * 256; ++i)
        ASSERT_EQ (out[(size_t) i], uninterrupted[(size_t) i]) << i;

    // In between, each output sample lies between the two sounds it fades across.
    for (int i = off; i < off + settle; ++i)
    {
        const float a = uninterrupted[(size_t) i], b = signal[(size_t) (i - latency)];
        ASSERT_GE (out[(size_t) i], std::min (a, b) - 1.0e-6f) << i;
        ASSERT_LE (out[(size_t) i], std::max (a, b) + 1.0e-6f) << i;
    }
}

TEST (HostBypass, CarriesOnFromTheLastProcessedInput)
{
    QuorvelProcessor p;
    p.prepareToPlay (48000.0, 256);
    const auto signal = bassSignal (48000.0, 8192, 0.5f);

    juce::AudioBuffer<float> b (2, 256);
    fillBuffer (b, signal, 0, 1);
    p.processBlock (b, midi);

    // Once the fade is over the bypassed samples are the input, four samples late.
    for (int block = 1; block < 8; ++block)
    {
        fillBuffer (b, signal, block * 256, 1);
        p.processBlockBypassed (b, midi);
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (b.getSample (ch, i), signal[(size_t) (7 * 256 + i - latency)]) << ch << " " << i;

    // The editor's BYPASS still passes the audio as it is.
    p.bypassed = true;
    for (int block = 8; block < 16; ++block)
    {
        fillBuffer (b, signal, block * 256, 1);
        p.processBlock (b, midi);
    }
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (b.getSample (1, i), signal[(size_t) (15 * 256 + i)]) << i;
}
