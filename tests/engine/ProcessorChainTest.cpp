/*
 * Compares the processor's audio and meter values with those of a plain reference chain fed the
 * same signal. Comparison::run renders both block by block into two Render records, and
 * expectClose then checks one vector against another within a tolerance. One test does this over a
 * table of settings, sample rates and automation, and another compares the processed output across
 * block sizes. Both repeat for each kernel level from levelsHere. The last test sends a block far
 * larger than the prepared size.
 */
#include "tests/support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct Render
{
    std::vector<float> left, right;
    // These get one entry per block, while left and right get one per sample, so the index in a
    // failure message counts blocks here.
    std::vector<float> gainReduction, inputLevel, outputLevel;
};

using Automation = std::function<void (int blockIndex, ChainSettings&)>;

// Renders the same input through the processor and through the plain reference, block by
// block, with the same parameter values per block.
struct Comparison
{
    double fs = 48000.0;
    bool monoIn = true;
    ChainSettings start;
    std::vector<int> blockSizes { 128 };
    int totalSamples = 24000;
    float amplitude = 0.5f;
    Automation automate;
    KernelLevel kernels = KernelLevel::baseline;

    void run (Render& processed, Render& reference) const
    {
        QuorvelProcessor p;
        p.setKernelLevel (kernels);
        setMonoIn (p, monoIn);
        applySettings (p, start);
        // blockSizes must not be empty: this dereferences the largest element, and the loop takes
        // the block number modulo the size.
        const int maxBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
        p.prepareToPlay (fs, maxBlock);

        ReferenceChain ref;
        // The reference gets the values read back from the processor, not the requested ones, so a
        // parameter's rounding to its step can't show up as a difference in sound.
        ChainSettings s = snappedSettings (p);
        ref.prepare (fs, maxBlock, s);

        const auto signal = bassSignal (fs, totalSamples, amplitude);
        juce::MidiBuffer midi;
        int offset = 0;

        for (int block = 0; offset < totalSamples; ++block)
        {
            // The sizes repeat in turn and the last block is cut to what is left: 24000 samples in
            // blocks of 128 give 187 full blocks and one of 64.
            const int n = std::min (blockSizes[(size_t) block % blockSizes.size()], totalSamples - offset);
            if (automate)
            {
                // Starting from the current settings lets an automation change a few fields and
                // leave the others as they were.
                ChainSettings wanted = s;
                automate (block, wanted);
                applySettings (p, wanted);
                s = snappedSettings (p);
            }

            // Both chains work in place, so each needs its own copy of the input.
            juce::AudioBuffer<float> a (2, n), b (2, n);
            fillBuffer (a, signal, offset, monoIn ? 1 : 2);
            fillBuffer (b, signal, offset, monoIn ? 1 : 2);
            p.processBlock (a, midi);
            ref.process (b, monoIn ? 1 : 2, s);

            for (int i = 0; i < n; ++i)
            {
                processed.left.push_back (a.getSample (0, i));
                processed.right.push_back (a.getSample (1, i));
                reference.left.push_back (b.getSample (0, i));
                reference.right.push_back (b.getSample (1, i));
            }
            processed.gainReduction.push_back (p.gainReductionDb.load());
            processed.inputLevel.push_back (p.inputLevel.load());
            processed.outputLevel.push_back (p.outputLevel.load());
            reference.gainReduction.push_back (ref.gainReductionDb);
            reference.inputLevel.push_back (ref.inputLevel);
            reference.outputLevel.push_back (ref.outputLevel);
            offset += n;
        }
    }
};

// Every build of the kernels this machine can run.
std::vector<KernelLevel> levelsHere()
{
    std::vector<KernelLevel> levels { KernelLevel::baseline };
    if (kernelLevelSupported (KernelLevel::wide))
        levels.push_back (KernelLevel::wide);
    return levels;
}

const char* nameOf (KernelLevel level) { return level == KernelLevel::wide ? "wide kernels" : "baseline kernels"; }

float peakOf (const std::vector<float>& v)
{
    float m = 0.0f;
    for (auto x : v)
        m = std::max (m, std::abs (x));
    return m;
}

void expectClose (const std::vector<float>& a, const std::vector<float>& b, float tolerance, const char* what)
{
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its other
    // comparisons.
    ASSERT_EQ (a.size(), b.size());
    float worst = 0.0f;
    size_t where = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // A NaN needs its own check, because its difference compares false with worst and would
        // pass unnoticed.
        ASSERT_TRUE (std::isfinite (a[i])) << what << " at " << i;
        const float d = std::abs (a[i] - b[i]);
        if (d > worst)
        {
            worst = d;
            where = i;
        }
    }
    EXPECT_LE (worst, tolerance) << what << ": worst difference at " << where;
}
} // namespace

TEST (ProcessorChain, MatchesPlainReferenceWithinFloatRounding)
{
    struct Case
    {
        const char* name;
        Comparison c;
    };

    ChainSettings heavy;
    heavy.grind = 10.0f;
    heavy.boost = 10.0f;
    heavy.drive = 10.0f;
    heavy.cab = true;

    ChainSettings heavyHot = heavy; // drives the shaper past the point where |u|^n overflows
    heavyHot.comp = 0.0f;
    heavyHot.input = 24.0f;

    ChainSettings hot;
    hot.comp = 0.0f;
    hot.drive = 10.0f;
    hot.input = 24.0f;

    ChainSettings quiet;
    quiet.comp = 10.0f;
    quiet.grindOn = false;
    quiet.input = -24.0f;
    quiet.output = 12.0f;
    quiet.scoop = 10.0f;

    // The periods differ so that the controls meet in many combinations, and each value stays
    // inside its parameter's range. For example, drive climbs from 0 to 9.75 over 40 blocks, and
    // input steps from -6 to 9 dB over 6.
    const Automation sweep = [] (int block, ChainSettings& s)
    {
        s.drive = (float) (block % 40) * 0.25f;
        s.presence = 10.0f - (float) (block % 25) * 0.4f;
        s.bass = (float) (block % 17) * 0.6f;
        s.treble = (float) (block % 11);
        s.comp = (float) (block % 9) * 1.2f;
        s.grindOn = (block / 15) % 2 == 0;
        s.cab = (block / 7) % 2 == 1;
        s.scoop = (float) (block % 5) * 2.5f;
        s.boost = (float) (block % 13) * 0.75f;
        s.input = (float) (block % 6) * 3.0f - 6.0f;
        s.output = block % 10 == 0 ? 0.0f : -3.0f;
    };

    // The inner braces follow the field order of Comparison. An empty pair means default settings
    // or no automation, and kernels is left out because the loop below sets it.
    Case cases[] = {
        { "defaults, mono in, 128", { 48000.0, true, {}, { 128 }, 24000, 0.5f, {} } },
        { "defaults, stereo in, odd blocks", { 44100.0, false, {}, { 1, 7, 100, 33, 512, 64 }, 24000, 0.5f, {} } },
        { "heavy grind, 96 kHz", { 96000.0, true, heavy, { 256 }, 24000, 0.8f, {} } },
        { "hot input into full drive", { 48000.0, true, hot, { 128 }, 24000, 1.0f, {} } },
        { "quiet, full comp, no grind", { 44100.0, false, quiet, { 64 }, 12000, 0.3f, {} } },
        { "automation, mono in", { 48000.0, true, {}, { 100, 32, 5, 300 }, 48000, 0.7f, sweep } },
        { "automation, stereo in, 22.05 kHz", { 22050.0, false, heavy, { 45 }, 20000, 0.7f, sweep } },
        { "heavy and hot, 192 kHz", { 192000.0, true, heavyHot, { 64, 3 }, 24000, 1.0f, {} } },
    };

    // Every build of the kernels this machine has, each against the same plain reading.
    for (auto level : levelsHere())
    for (auto c : cases)
    {
        SCOPED_TRACE (c.name);
        SCOPED_TRACE (nameOf (level));
        // c is a copy, so the table itself stays unchanged for the next level.
        c.c.kernels = level;
        Render processed, reference;
        c.c.run (processed, reference);

        // The peak comes from the reference, so a wrong, loud output can't widen its own
        // tolerance.
        const float peak = std::max (peakOf (reference.left), peakOf (reference.right));
        // Two silent renders would agree without proving anything, so the signal must be audible
        // first. A peak of 0.5 then allows a difference of 5e-7.
        ASSERT_GT (peak, 1e-3f);
        const float tolerance = 1e-6f * peak;
        expectClose (processed.left, reference.left, tolerance, "left");
        expectClose (processed.right, reference.right, tolerance, "right");
        expectClose (processed.gainReduction, reference.gainReduction, 1e-4f, "gain reduction");
        // Zero tolerance demands the exact same input level in each block.
        expectClose (processed.inputLevel, reference.inputLevel, 0.0f, "input level");
        expectClose (processed.outputLevel, reference.outputLevel, tolerance, "output level");
    }
}

TEST (ProcessorChain, OutputDoesNotDependOnBlockSize)
{
    for (auto level : levelsHere())
    {
    SCOPED_TRACE (nameOf (level));
    // Starts empty for each level, so block sizes are compared within one kernel build and never
    // across builds. The run with one-sample blocks becomes the yardstick for the others.
    std::vector<float> first;
    for (int size : { 1, 7, 32, 100, 512 })
    {
        Comparison c;
        c.kernels = level;
        c.blockSizes = { size };
        c.totalSamples = 6000;
        Render processed, reference;
        c.run (processed, reference);

        // The oversampler flushes states below 1e-8 after each call, so only that much may differ.
        if (first.empty())
            first = processed.left;
        else
            expectClose (processed.left, first, 1e-7f * peakOf (first), "block size");
    }
    }
}

TEST (ProcessorChain, BlockLargerThanPreparedSizeIsProcessedInFull)
{
    QuorvelProcessor p, fresh;
    // The 4096-sample block is 64 times what p was prepared for. The second processor, prepared
    // for the full size, shows what the output must be, bit for bit.
    p.prepareToPlay (48000.0, 64);
    fresh.prepareToPlay (48000.0, 4096);
    const auto signal = bassSignal (48000.0, 4096, 0.5f);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> a (2, 4096), b (2, 4096);
    fillBuffer (a, signal, 0, 1);
    fillBuffer (b, signal, 0, 1);
    p.processBlock (a, midi);
    fresh.processBlock (b, midi);

    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}
