/*
 * Tests the processor block by block: what prepareToPlay sets up, and how processBlock treats
 * ramps, bypass, tuning, silence, extreme levels and non-finite samples. Blocks are cut into
 * slices of at most 32 samples, with the controls updated at the start of a slice, and many
 * expected numbers follow from that. QuorvelProcessorProbe reads internal state such as smoothers
 * and filter memories, while levels and the tuner feed are read from the processor's atomics.
 * Parameters set before prepareToPlay apply at once, and later changes ramp. Several tests compare
 * two processors sample for sample.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Shared by all tests as the MIDI argument; none of them puts an event into it.
juce::MidiBuffer midi;

// Every build of the oversampled kernels this machine can run.
std::vector<KernelLevel> kernelLevelsHere()
{
    // The wide kernels join in only where the machine supports them, so elsewhere the tests that
    // loop over this list cover the baseline alone.
    std::vector<KernelLevel> levels { KernelLevel::baseline };
    if (kernelLevelSupported (KernelLevel::wide))
        levels.push_back (KernelLevel::wide);
    return levels;
}

// Counts the samples a smoother needs to reach a new target. It works on a copy, so the
// processor's own smoother does not move. The target is raised by 1 because setting an unchanged
// target starts no ramp and would count 0.
int rampLength (juce::SmoothedValue<float> smoother)
{
    smoother.setTargetValue (smoother.getTargetValue() + 1.0f);
    int steps = 0;
    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++steps;
    }
    return steps;
}

// Cuts n samples out of a longer note, starting at offset. Passing the end of the last block as
// the offset continues the note without a jump.
juce::AudioBuffer<float> noteBlock (double fs, int n, float amplitude, int offset = 0)
{
    juce::AudioBuffer<float> b (2, n);
    fillBuffer (b, bassSignal (fs, offset + n, amplitude), offset, 1);
    return b;
}

// Skips the samples before from, so that ramps and filters can settle. At least one sample must
// remain, or the division would be by zero.
float rms (const juce::AudioBuffer<float>& b, int ch, int from)
{
    double sum = 0.0;
    for (int i = from; i < b.getNumSamples(); ++i)
        sum += (double) b.getSample (ch, i) * b.getSample (ch, i);
    return (float) std::sqrt (sum / (b.getNumSamples() - from));
}

// Compares exactly, without tolerance. The first buffer gives the shape, so the second must be at
// least as large, and a NaN on either side counts as a difference.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}
} // namespace

TEST (ProcessorPreparation, RampLengthsFollowTheSampleRate)
{
    // Columns are the sample rate and the ramps of 50, 30 and 80 ms in samples: 48000 * 0.05 =
    // 2400, * 0.03 = 1440 and * 0.08 = 3840.
    const int expected[][4] = { { 48000, 2400, 1440, 3840 }, { 44100, 2205, 1323, 3528 } };
    for (const auto& e : expected)
    {
        QuorvelProcessor p;
        p.prepareToPlay (e[0], 512);
        QuorvelProcessorProbe probe { p };
        for (int i : { compIndex, driveIndex, presenceIndex, bassIndex, trebleIndex, outputIndex, inputIndex, scoopIndex, boostIndex })
            EXPECT_EQ (rampLength (probe.smoother (i)), e[1]) << e[0] << " smoother " << i;
        EXPECT_EQ (rampLength (probe.smoother (grindIndex)), e[2]);
        EXPECT_EQ (rampLength (probe.smoother (cabIndex)), e[3]);
    }
}

TEST (ProcessorPreparation, LatencyIsTheOversamplersRoundedToWholeSamples)
{
    for (double fs : { 44100.0, 96000.0 })
    {
        QuorvelProcessor p;
        p.prepareToPlay (fs, 16);

        using OS = juce::dsp::Oversampling<float>;
        // The second 2 is an exponent, so this oversamples four times. The last argument leaves
        // the latency fractional, which is why the expected value has to be rounded.
        OS os (2, 2, OS::filterHalfBandPolyphaseIIR, true, false);
        os.initProcessing (32);
        EXPECT_EQ (p.getLatencySamples(), (int) std::lround (os.getLatencyInSamples()));
        EXPECT_GT (p.getLatencySamples(), 0);
    }
}

TEST (ProcessorPreparation, SmallBlockSizePreparesForWholeSlices)
{
    // A host that promises 16 samples may still send more; the chain runs in slices of up to 32,
    // so the oversampler must take 32 whatever the promise, with either input layout.
    for (const auto level : kernelLevelsHere())
    for (bool monoIn : { true, false })
    {
        SCOPED_TRACE (monoIn ? "mono in" : "stereo in");
        SCOPED_TRACE (level == KernelLevel::wide ? "wide kernels" : "baseline kernels");
        QuorvelProcessor p, roomy;
        // Kernel level and channel layout are set before prepareToPlay, and equally on both
        // processors, so the promised block size is their only difference.
        p.setKernelLevel (level);
        roomy.setKernelLevel (level);
        setMonoIn (p, monoIn);
        setMonoIn (roomy, monoIn);
        p.prepareToPlay (48000.0, 16);
        roomy.prepareToPlay (48000.0, 512);

        const auto signal = bassSignal (48000.0, 4096, 0.5f);
        int offset = 0;
        // The sizes cover a block as promised, a full slice, several slices with a rest (100 = 3 *
        // 32 + 4), less than a slice, and two full slices.
        for (int size : { 16, 32, 100, 7, 64 })
        {
            juce::AudioBuffer<float> a (2, size), b (2, size);
            fillBuffer (a, signal, offset, monoIn ? 1 : 2);
            fillBuffer (b, signal, offset, monoIn ? 1 : 2);
            offset += size;
            p.processBlock (a, midi);
            roomy.processBlock (b, midi);
            // Two silent buffers would also be equal, so the output must first be shown to contain
            // sound.
            EXPECT_GT (a.getMagnitude (0, size), 0.0f) << size;
            EXPECT_TRUE (sameSamples (a, b)) << size;
        }
    }
}

TEST (ProcessorPreparation, CompressorTermsAtBothEnds)
{
    QuorvelProcessor p;
    QuorvelProcessorProbe probe { p };

    setParameter (p, "comp", 0.0f);
    p.prepareToPlay (48000.0, 128);
    EXPECT_EQ (probe.compDriveDb(), 0.0f);
    EXPECT_EQ (probe.detectorGain(), 1.0f);
    EXPECT_EQ (probe.compMakeupDb(), 0.0f);

    setParameter (p, "comp", 10.0f);
    // Preparing again puts the smoothed control straight at 10. Without it the terms would still
    // belong to a value on the ramp.
    p.prepareToPlay (48000.0, 128);
    EXPECT_EQ (probe.compDriveDb(), 30.0f);
    // The makeup takes back 45 percent of the drive, 0.45 * 30 = 13.5, which leaves 16.5 dB. The
    // detector gain is the drive as a factor: 10^(30 / 20) = 31.62.
    EXPECT_FLOAT_EQ (probe.compMakeupDb(), -13.5f);
    EXPECT_FLOAT_EQ (probe.compMakeupDb() + probe.compDriveDb(), 16.5f);
    EXPECT_NEAR (probe.detectorGain(), 31.622776f, 1e-4f);

    // Both post filters are designed by the first update after preparation.
    EXPECT_EQ (probe.postEq (0).lastScoop, 2.0f);
    EXPECT_EQ (probe.postEq (1).lastCab, 0.0f);
}

TEST (ProcessorBlocks, SlicesAdvanceTheSmoothersByTheBlockLength)
{
    QuorvelProcessor p;
    QuorvelProcessorProbe probe { p };
    p.prepareToPlay (48000.0, 512);

    setParameter (p, "comp", 2.0f);
    setParameter (p, "input", -12.0f);
    // These two stand in for the processor's smoothers and start from the values it holds after
    // preparation, 8 for comp and 0 dB for the input.
    juce::SmoothedValue<float> comp, input;
    comp.reset (2400);
    comp.setCurrentAndTargetValue (8.0f);
    comp.setTargetValue (2.0f);
    input.reset (2400);
    input.setCurrentAndTargetValue (0.0f);
    input.setTargetValue (-12.0f);

    auto b = noteBlock (48000.0, 100, 0.3f);
    p.processBlock (b, midi); // slices of 32, 32, 32 and 4

    // Per slice: comp skips the slice; the input trim takes one value and skips the rest.
    for (int len : { 32, 32, 32, 4 })
    {
        comp.skip (len);
        input.getNextValue();
        input.skip (len - 1);
    }
    // Equality is exact, so the copies must take the same steps as the processor. One skip of 100
    // could round differently from four shorter ones.
    EXPECT_EQ (probe.smoother (compIndex).getCurrentValue(), comp.getCurrentValue());
    EXPECT_EQ (probe.smoother (inputIndex).getCurrentValue(), input.getCurrentValue());
    // A control that nobody changed stays exactly at its value while the others ramp.
    EXPECT_NEAR (probe.smoother (driveIndex).getCurrentValue(), 5.0f, 0.0f);
    // 100 of 2400 samples cover 1/24 of the way from 8 to 2, so comp stands at 7.75.
    EXPECT_NEAR (comp.getCurrentValue(), 8.0f - 6.0f * 100.0f / 2400.0f, 1e-5f);
}

TEST (ProcessorBlocks, GrindFadesOverItsRampAndRestartsFromSilence)
{
    QuorvelProcessor p;
    QuorvelProcessorProbe probe { p };
    // With blocks of 32 samples each processBlock is exactly one slice, so the loops below can
    // count slices by counting calls.
    p.prepareToPlay (48000.0, 32);
    EXPECT_TRUE (probe.grindActive());

    auto warm = noteBlock (48000.0, 3200, 0.5f);
    for (int i = 0; i < 3200; i += 32)
    {
        juce::AudioBuffer<float> b (2, 32);
        b.copyFrom (0, 0, warm, 0, i, 32);
        p.processBlock (b, midi);
    }
    // Confirms that the grind path has run and holds filter state, so that the rest of the test
    // starts from a warm path.
    EXPECT_NE (probe.grind (0).sections[GrindChannel::topLowpass].s1, 0.0);

    // Off: the grind path keeps running through the 30 ms ramp (1440 samples); each slice's
    // update comes first, so the 45th slice finds the ramp ended and the value at 0.
    setParameter (p, "grindOn", 0.0f);
    int activeSlices = 0;
    for (int slice = 0; slice < 60; ++slice)
    {
        juce::AudioBuffer<float> b (2, 32);
        b.copyFrom (0, 0, warm, 0, slice * 32, 32);
        p.processBlock (b, midi);
        activeSlices += probe.grindActive() ? 1 : 0;
    }
    // After 44 slices the ramp has advanced 44 * 32 = 1408 samples and is not over; the 45th
    // brings it to 1440. Counting over 60 slices also shows that the path does not come back.
    EXPECT_EQ (activeSlices, 44);
    EXPECT_EQ (probe.smoother (grindIndex).getCurrentValue(), 0.0f);

    // Leave stale state behind, then switch on: the path starts from cleared state.
    probe.grind (0).sections[GrindChannel::highPass1].s1 = 1e4;
    probe.grind (0).dcBlocker.previousOutput = 1e4f;
    setParameter (p, "grindOn", 1.0f);
    // A single silent sample runs the path once while adding nothing, so what is read afterwards
    // shows whether the old state was cleared.
    juce::AudioBuffer<float> one (2, 1);
    one.clear();
    p.processBlock (one, midi);
    EXPECT_TRUE (probe.grindActive());
    EXPECT_LT (std::abs (probe.grind (0).sections[GrindChannel::highPass1].s1), 1.0);
    EXPECT_LT (std::abs (probe.grind (0).dcBlocker.previousOutput), 1.0f);
    EXPECT_LT (std::abs (one.getSample (0, 0)), 1.0f);
}

TEST (ProcessorBlocks, BypassPassesAudioUntouchedEvenWhileTuning)
{
    QuorvelProcessor p;
    p.prepareToPlay (48000.0, 256);

    // Compress first, so bypass has a gain reduction to replace.
    auto loud = noteBlock (48000.0, 256, 0.9f);
    p.processBlock (loud, midi);
    // Without a real gain reduction here, the 0 expected in bypass would prove nothing.
    ASSERT_GT (p.gainReductionDb.load(), 1.0f);

    p.bypassed = true;
    // Both tuner flags are on, which would silence the output in normal operation. Bypass has to
    // take precedence over that.
    p.tunerEnabled = true;
    p.tunerMutesOutput = true;

    auto b = noteBlock (48000.0, 256, 0.6f, 256);
    // The processor has a mono input here, so the expected output carries channel 0 on both sides.
    // The buffer that gets processed has a silent channel 1 to show that the copy really happens.
    b.copyFrom (1, 0, b, 0, 0, 256);
    const auto original = b;
    juce::AudioBuffer<float> monoIn (2, 256);
    monoIn.clear();
    monoIn.copyFrom (0, 0, b, 0, 0, 256);

    p.processBlock (monoIn, midi);
    EXPECT_TRUE (sameSamples (monoIn, original)); // channel 1 is the copy of channel 0
    EXPECT_EQ (p.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (p.inputLevel.load(), original.getMagnitude (0, 256));
    EXPECT_EQ (p.outputLevel.load(), original.getMagnitude (0, 256));
    EXPECT_EQ (p.tunerFeed.writeIndex.load(), 32); // 256 / 8: the tuner still listens

    // Left alone, gain reduction would be shown from the last processed block.
    p.bypassed = false;
    p.tunerEnabled = false;
    auto again = noteBlock (48000.0, 256, 0.9f, 512);
    p.processBlock (again, midi);
    ASSERT_GT (p.gainReductionDb.load(), 1.0f);
    p.bypassed = true;
    p.processBlock (again, midi);
    EXPECT_EQ (p.gainReductionDb.load(), 0.0f);

    // A block without samples has no peak, so both meters must drop to 0 and not keep the last
    // value.
    juce::AudioBuffer<float> empty (2, 0);
    p.processBlock (empty, midi);
    EXPECT_EQ (p.inputLevel.load(), 0.0f);
    EXPECT_EQ (p.outputLevel.load(), 0.0f);
}

TEST (ProcessorBlocks, MuteWhileTuningSilencesButKeepsInputMeters)
{
    QuorvelProcessor p;
    p.prepareToPlay (48000.0, 4800);
    // The mute flag is left at its default, and the silent output below shows that it is on.
    p.tunerEnabled = true;

    auto b = noteBlock (48000.0, 4800, 0.8f);
    // Processing overwrites the buffer, so the input peak has to be measured beforehand.
    const float inputPeak = b.getMagnitude (0, 0, 4800);
    p.processBlock (b, midi);
    EXPECT_EQ (b.getMagnitude (0, 4800), 0.0f);
    EXPECT_EQ (p.outputLevel.load(), 0.0f);
    EXPECT_EQ (p.inputLevel.load(), inputPeak);
    EXPECT_GT (p.gainReductionDb.load(), 1.0f);
    // The feed takes one sample in eight: 4800 / 8 = 600.
    EXPECT_EQ (p.tunerFeed.writeIndex.load(), 600);

    // Tuner off: nothing is filtered or pushed, and the filters keep their state.
    p.tunerEnabled = false;
    QuorvelProcessorProbe probe { p };
    // Any sample run through the filter would change this memory, so an exact match after the next
    // block shows that the filters were skipped.
    const double s1 = probe.tunerFilters()[1].s1;
    auto c = noteBlock (48000.0, 480, 0.8f);
    p.processBlock (c, midi);
    EXPECT_EQ (p.tunerFeed.writeIndex.load(), 600);
    EXPECT_EQ (probe.tunerFilters()[1].s1, s1);
    EXPECT_GT (p.outputLevel.load(), 0.0f);
}

TEST (ProcessorBlocks, SilenceMonoAndDc)
{
    QuorvelProcessor p;
    setParameter (p, "cab", 1.0f);
    setParameter (p, "grindBoost", 10.0f);
    p.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> zero (2, 512);
    for (int i = 0; i < 20; ++i)
    {
        zero.clear();
        p.processBlock (zero, midi);
        // Exactly zero, not merely quiet: no stage may add an offset or noise of its own, even
        // with the cabinet on and the boost at full.
        ASSERT_EQ (zero.getMagnitude (0, 512), 0.0f);
    }
    EXPECT_EQ (p.gainReductionDb.load(), 0.0f);

    // Mono in: both output channels carry the same samples.
    auto note = noteBlock (44100.0, 512, 0.7f);
    p.processBlock (note, midi);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (note.getSample (0, i), note.getSample (1, i)) << i;

    // A constant input dies away.
    juce::AudioBuffer<float> dc (2, 512);
    float last = 1.0f;
    for (int block = 0; block < 400; ++block)
    {
        dc.clear();
        juce::FloatVectorOperations::fill (dc.getWritePointer (0), 0.5f, 512);
        p.processBlock (dc, midi);
        // Looks at the second half of the block and keeps the result of the last one, after 400 *
        // 512 samples or about 4.6 seconds.
        last = dc.getMagnitude (0, 256, 256);
    }
    EXPECT_LT (last, 1e-4f);
}

TEST (ProcessorBlocks, HotInputAtFullDriveDoesNotDropOut)
{
    // comp 0, drive 10, +24 dB: the amp's waveshaper sees |u| far above 103.6.
    const auto render = [] (float inputDb)
    {
        QuorvelProcessor p;
        setParameter (p, "comp", 0.0f);
        setParameter (p, "ampDrive", 10.0f);
        setParameter (p, "grindOn", 0.0f);
        setParameter (p, "input", inputDb);
        p.prepareToPlay (48000.0, 9600);
        juce::AudioBuffer<float> b (2, 9600);
        b.clear();
        // With +24 dB, a factor of 15.85, the peak of 0.9 arrives as about 14.3 before the amp's
        // own drive.
        for (int i = 0; i < 9600; ++i)
            b.setSample (0, i, 0.9f * (float) std::sin (6.283185307179586 * 82.4 * i / 48000.0));
        p.processBlock (b, midi);
        return rms (b, 0, 4800);
    };

    const float moderate = render (6.0f);
    const float hot = render (24.0f);
    EXPECT_GT (moderate, 0.01f);
    // 18 dB more input into a saturating stage should not get quieter. A shaper that broke down at
    // large arguments would leave gaps and pull the level below half.
    EXPECT_GT (hot, 0.5f * moderate);
}

TEST (ProcessorBlocks, NonFiniteInputClearsTheBlockAndRestartsTheChain)
{
    struct Case
    {
        bool monoIn;
        int channel, index;
        float bad;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // With a stereo input the other channel stays finite: the whole buffer must be looked at.
    const Case cases[] = { { true, 0, 100, nan }, { true, 0, 3, inf }, { true, 0, 255, -inf }, { false, 0, 100, nan }, { false, 0, 7, inf }, { false, 1, 30, -inf }, { false, 1, 255, nan } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.monoIn ? "mono" : "stereo") << " in, channel " << c.channel << ", sample " << c.index << ": " << c.bad);
        QuorvelProcessor p, fresh;
        QuorvelProcessorProbe probe { p };
        // Both get the same setup, but the fresh one sees neither the warm nor the bad block,
        // which makes it the reference for a restarted chain.
        for (auto* q : { &p, &fresh })
        {
            setMonoIn (*q, c.monoIn);
            setParameter (*q, "ampDrive", 7.0f);
            q->prepareToPlay (48000.0, 256);
        }
        p.tunerEnabled = true;
        // With the mute on, the final comparison would be between silence and sound.
        p.tunerMutesOutput = false;

        const auto signal = bassSignal (48000.0, 1024, 0.5f);
        juce::AudioBuffer<float> warm (2, 256), poisoned (2, 256);
        fillBuffer (warm, signal, 0, c.monoIn ? 1 : 2);
        p.processBlock (warm, midi);

        fillBuffer (poisoned, signal, 256, c.monoIn ? 1 : 2);
        poisoned.setSample (c.channel, c.index, c.bad);
        p.processBlock (poisoned, midi);
        // The good samples before the bad one are cleared too, so the block holds no
        // half-processed audio.
        EXPECT_EQ (poisoned.getMagnitude (0, 256), 0.0f);
        EXPECT_EQ (p.outputLevel.load(), 0.0f);
        EXPECT_TRUE (std::isfinite (p.inputLevel.load()));
        EXPECT_TRUE (std::isfinite (p.gainReductionDb.load()));
        // Checked for channel 0 alone. The cases with a bad channel 1 make no claim about the
        // tuner's filter state.
        if (c.channel == 0)
            EXPECT_EQ (probe.tunerFilters()[0].s1, 0.0);

        // The next block sounds exactly as from a freshly prepared processor.
        juce::AudioBuffer<float> a (2, 256), b (2, 256);
        fillBuffer (a, signal, 512, c.monoIn ? 1 : 2);
        fillBuffer (b, signal, 512, c.monoIn ? 1 : 2);
        p.processBlock (a, midi);
        fresh.processBlock (b, midi);
        EXPECT_GT (a.getMagnitude (0, 256), 1e-3f);
        // An exact match means that filters, oversampler and detector hold nothing from the
        // earlier blocks, since any remainder would show up in the samples.
        EXPECT_TRUE (sameSamples (a, b));
    }
}

TEST (ProcessorBlocks, NonFiniteInputInBypassDoesNotStopTheTuner)
{
    QuorvelProcessor p;
    QuorvelProcessorProbe probe { p };
    p.prepareToPlay (48000.0, 64);
    p.bypassed = true;
    p.tunerEnabled = true;

    juce::AudioBuffer<float> b (2, 64);
    b.clear();
    b.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    p.processBlock (b, midi);
    EXPECT_TRUE (std::isnan (b.getSample (0, 10))); // bypass leaves the audio alone
    // A recursive filter feeds its state back into itself, so a single NaN that got in would stay
    // for good and the tuner would never read a pitch again.
    EXPECT_TRUE (std::isfinite (probe.tunerFilters()[0].s1));
    EXPECT_TRUE (std::isfinite (probe.tunerFilters()[1].s2));
}

TEST (ProcessorBlocks, LoudNoiseAtExtremeSettingsStaysFiniteAndNormal)
{
    for (double fs : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        QuorvelProcessor p;
        setParameter (p, "comp", 10.0f);
        setParameter (p, "ampDrive", 10.0f);
        setParameter (p, "ampBass", 10.0f);
        setParameter (p, "ampTreble", 10.0f);
        setParameter (p, "ampPresence", 10.0f);
        setParameter (p, "grind", 10.0f);
        setParameter (p, "grindBoost", 10.0f);
        setParameter (p, "input", 24.0f);
        setParameter (p, "output", 12.0f);
        p.prepareToPlay (fs, 512);

        // The fixed seed gives the same noise in every run and at every rate, so a failure can be
        // repeated.
        juce::Random random (7);
        juce::AudioBuffer<float> b (2, 512);
        for (int block = 0; block < 200; ++block)
        {
            b.clear();
            // Peaks of 4 with +24 dB of input trim reach about 63. The last 50 blocks are silent,
            // so that decaying state passes through very small values.
            const float gain = block < 150 ? 4.0f : 0.0f; // loud, then silence for the tails
            for (int i = 0; i < 512; ++i)
                b.setSample (0, i, gain * (random.nextFloat() * 2.0f - 1.0f));
            // Switching the cabinet in the loud part sends its ramp through the chain at full
            // level, at the rates on both sides of 48000.
            if (block == 60)
                setParameter (p, "cab", 1.0f);
            p.processBlock (b, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    const float x = b.getSample (ch, i);
                    ASSERT_TRUE (std::isfinite (x)) << fs;
                    ASSERT_NE (std::fpclassify (x), FP_SUBNORMAL) << fs;
                }
        }
    }
}

TEST (ProcessorBlocks, DecayingTailsFlushInsteadOfTurningSubnormal)
{
    // A note, then silence long enough for every tail to decay through the subnormal range, on
    // a thread whose own floating-point mode keeps subnormals: the processor must flush them.
    ASSERT_EQ (std::fpclassify (std::numeric_limits<float>::min() / 4.0f), FP_SUBNORMAL);

    for (const auto level : kernelLevelsHere())
    for (bool monoIn : { true, false })
    {
        SCOPED_TRACE (monoIn ? "mono in" : "stereo in");
        SCOPED_TRACE (level == KernelLevel::wide ? "wide kernels" : "baseline kernels");
        // The processor is created on the test thread, whose floating-point mode keeps subnormals,
        // so finding none in the output shows that the processing itself got rid of them.
        QuorvelProcessor p;
        p.setKernelLevel (level);
        setMonoIn (p, monoIn);
        setParameter (p, "cab", 1.0f);
        p.prepareToPlay (44100.0, 2048);

        const auto signal = bassSignal (44100.0, 2048, 0.8f);
        juce::AudioBuffer<float> b (2, 2048);
        fillBuffer (b, signal, 0, monoIn ? 1 : 2);
        p.processBlock (b, midi);

        int subnormal = 0, lastNonZeroBlock = -1;
        // 150 blocks of 2048 samples are almost 7 seconds at 44100.
        for (int block = 0; block < 150; ++block)
        {
            b.clear();
            p.processBlock (b, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 2048; ++i)
                {
                    subnormal += std::fpclassify (b.getSample (ch, i)) == FP_SUBNORMAL ? 1 : 0;
                    lastNonZeroBlock = b.getSample (ch, i) != 0.0f ? block : lastNonZeroBlock;
                }
        }
        EXPECT_EQ (subnormal, 0);
        // 149 is the last index, so the final block at least must be exactly zero on both
        // channels. A tail stuck at a tiny value would fail here even if it were not subnormal.
        EXPECT_LT (lastNonZeroBlock, 149) << "the tail never ended";
    }
}

TEST (ProcessorBlocks, AudioPathDoesNotAllocate)
{
    QuorvelProcessor p;
    // The stereo layout is needed so that the bad sample on channel 1 below belongs to the input.
    setMonoIn (p, false);
    p.prepareToPlay (48000.0, 512);
    const auto signal = bassSignal (48000.0, 48000, 0.8f);
    juce::AudioBuffer<float> b (2, 512);

    long allocations = 0;
    int offset = 0;
    // Runs through the 14 sizes 1, 38, 75 and so on up to 482. The remainders of the size switch
    // grind, tuner and bypass on and off, so the blocks meet different combinations and the
    // changes between them.
    for (int size = 1; size <= 512; size += 37)
    {
        // The last argument lets the buffer keep its storage when it changes size.
        b.setSize (2, size, false, false, true);
        fillBuffer (b, signal, offset, 2);
        offset += size;
        setParameter (p, "ampDrive", (float) (size % 10));
        setParameter (p, "grindOn", size % 3 == 0 ? 0.0f : 1.0f);
        p.tunerEnabled = size % 2 == 0;
        p.bypassed = size % 5 == 0;
        // 186 = 1 + 5 * 37 is one of the sizes, and not a multiple of 5, so bypass is off and the
        // restart after a non-finite sample is measured as well. A changed step must still hit
        // this size.
        if (size == 186)
            b.setSample (1, 3, std::numeric_limits<float>::quiet_NaN());

        // Created after the setup, so that parameter changes and filling the buffer do not count.
        // The block's allocations are added up before the counter goes out of scope.
        ScopedAllocationCounter counter;
        p.processBlock (b, midi);
        allocations += counter.count();
    }
    EXPECT_EQ (allocations, 0);
}
