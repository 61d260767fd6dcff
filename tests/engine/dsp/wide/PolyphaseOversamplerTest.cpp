/*
 * Feeds one signal to PolyphaseOversampler and to JUCE's Oversampling and compares the floats
 * after going up, after coming down and again after a reset. Filter state carries over from round
 * to round on both sides, so an error in one block can surface in a later one. Both must therefore
 * see the same block lengths in the same order.
 */
#include "engine/dsp/wide/KernelLevel.h"
#include "engine/dsp/wide/PolyphaseOversampler.h"

#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The framework's oversampler is the reference for ours: same samples, bit for bit, through
// odd block lengths, both channel counts, and quiet passages where the state flush applies.
TEST (PolyphaseOversampler, MatchesTheFrameworkBitForBit)
{
    if (! kernelLevelSupported (KernelLevel::wide))
        GTEST_SKIP() << "no AVX2 on this machine";

    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        using OS = juce::dsp::Oversampling<float>;
        // The 2 is the number of doubling stages, so 4 times the rate. The flags ask for the
        // maximum quality filters and no integer latency; other settings would change the
        // reference samples.
        OS framework ((size_t) channels, 2, OS::filterHalfBandPolyphaseIIR, true, false);
        // 32 is the longest block in lengths; a longer entry there needs a larger value in both
        // prepare calls.
        framework.initProcessing (32);
        PolyphaseOversampler ours;
        ours.prepare (32);

        // A fixed seed, so a failure repeats with the same samples.
        juce::Random random (7);
        const int lengths[] = { 32, 1, 7, 32, 19, 4, 32, 32, 2, 31 };
        long position = 0;

        for (int round = 0; round < 40; ++round)
        {
            const int n = lengths[round % 10];
            juce::AudioBuffer<float> a (channels, n), b (channels, n);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    // Loud, then a decay down to values the flush catches, then silence.
                    const double t = (double) (position + i);
                    // Round 20 gives 1, round 25 gives 0.01 and round 29 about 0.00025. From round
                    // 30 the input is zero and only the filter state rings on.
                    const double envelope = round < 20 ? 0.8 : (round < 30 ? std::pow (10.0, -0.4 * (round - 20)) : 0.0);
                    const float x = (float) (envelope * (std::sin (0.07 * t * (ch + 1)) + 0.3 * (random.nextFloat() - 0.5f)));
                    a.setSample (ch, i, x);
                    b.setSample (ch, i, x);
                }
            position += n;

            // The block refers to a's own samples, so processSamplesDown later leaves its result
            // in a.
            juce::dsp::AudioBlock<float> block (a);
            auto up = framework.processSamplesUp (block);
            ours.processUp (b.getArrayOfReadPointers(), channels, n);

            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < 4 * n; ++i)
                {
                    ASSERT_EQ (ours.upsampled (ch)[i], up.getSample (ch, i)) << "up, round " << round << ", sample " << i;
                    // Something nonlinear in between, as the amplifier model does.
                    const float y = std::tanh (3.0f * up.getSample (ch, i));
                    up.setSample (ch, i, y);
                    ours.upsampled (ch)[i] = y;
                }

            framework.processSamplesDown (block);
            ours.processDown (b.getArrayOfWritePointers(), channels, n);

            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (b.getSample (ch, i), a.getSample (ch, i)) << "down, round " << round << ", sample " << i;
        }

        framework.reset();
        ours.reset();
        juce::AudioBuffer<float> a (channels, 5), b (channels, 5);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 5; ++i)
            {
                // An impulse into cleared state, this time without the tanh between up and down.
                a.setSample (ch, i, i == 0 ? 1.0f : 0.0f);
                b.setSample (ch, i, i == 0 ? 1.0f : 0.0f);
            }
        juce::dsp::AudioBlock<float> block (a);
        framework.processSamplesUp (block);
        framework.processSamplesDown (block);
        ours.processUp (b.getArrayOfReadPointers(), channels, 5);
        ours.processDown (b.getArrayOfWritePointers(), channels, 5);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 5; ++i)
                ASSERT_EQ (b.getSample (ch, i), a.getSample (ch, i)) << "after reset, sample " << i;
    }
}
