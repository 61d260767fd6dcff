/*
 * Checks the tuner from the ring buffer to the displayed note. Samples enter the feed's ring,
 * drainTunerFeed moves them into a history of 2048, estimateTunerPitch looks for a frequency
 * there, and updateTunerReadout turns successive estimates into a steady note that is held for a
 * while after the last one. runTunerStep does these three in a row. The helpers fill either the
 * ring or the history, so a stage can be tested without the ones before it.
 */
#include "editor/tuner/TunerDetector.h"
#include "editor/tuner/TunerReadout.h"
#include "engine/dsp/TunerFeed.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// offset is the number of samples already produced, so blocks made one after another join into one
// tone without a jump in phase.
std::vector<float> sine (double frequency, double rate, int count, float amplitude = 0.5f, int offset = 0)
{
    std::vector<float> s ((size_t) count);
    for (int i = 0; i < count; ++i)
        s[(size_t) i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (i + offset) / rate);
    return s;
}

// Fills the feed's history directly with a signal at the given tuner rate.
void fillHistory (TunerFeed& feed, const std::vector<float>& signal, double rate)
{
    feed.sampleRate = rate;
    feed.history.assign (2048, 0.0f);
    feed.historyCount = 0;
    pushTunerHistory (feed, signal.data(), (int) signal.size());
}

// Writes samples into the ring the way the producer does.
void produce (TunerFeed& feed, const std::vector<float>& samples)
{
    for (float s : samples)
    {
        const int read = feed.readIndex.load();
        const int write = feed.writeIndex.load();
        // One slot stays empty, because equal indices mean an empty ring. With read at 5000,
        // writing stops at 4999 after 8191 of the 8192 slots, and samples that don't fit are
        // dropped.
        const int free = write >= read ? feed.capacity - (write - read) : read - write;
        if (free - 1 < 1)
            continue;
        feed.ring[(size_t) write] = s;
        feed.writeIndex.store (write + 1 == feed.capacity ? 0 : write + 1);
    }
}

std::vector<float> ramp (int first, int count)
{
    std::vector<float> s ((size_t) count);
    for (int i = 0; i < count; ++i)
        s[(size_t) i] = (float) (first + i);
    return s;
}
} // namespace

TEST (TunerNote, NamesOctavesAndCents)
{
    struct Row
    {
        float frequency;
        const char* name;
        int octave;
        float cents;
        float tolerance;
    };

    // 452.8 and 453 Hz lie either side of the midpoint between A and A#: 49.6 cents above A,
    // against 50.4, which reads as 49.6 below A#. 7 Hz is about MIDI note -2.69, which rounds to
    // -3 and wraps to A; -3 / 12 truncates to 0, and less 1 that gives octave -1.
    const Row rows[] = {
        { 440.0f, "A", 4, 0.0f, 1.0e-3f },
        { 110.0f, "A", 2, 0.0f, 1.0e-3f },
        { 452.8f, "A", 4, 49.6f, 0.1f },
        { 453.0f, "A#", 4, -49.6f, 0.1f },
        { 261.6256f, "C", 4, 0.0f, 0.05f },
        { 30.8677f, "B", 0, 0.0f, 0.05f },
        { 41.2034f, "E", 1, 0.0f, 0.05f },
        { 32.7032f, "C", 1, 0.0f, 0.05f },
        { 7.0f, "A", -1, 31.2f, 0.5f }, // below MIDI note 0: name wraps, octave truncates toward zero
    };

    for (const auto& row : rows)
    {
        const auto note = noteForFrequency (row.frequency);
        EXPECT_EQ (note.name, juce::String (row.name)) << row.frequency;
        EXPECT_EQ (note.octave, row.octave) << row.frequency;
        EXPECT_NEAR (note.cents, row.cents, row.tolerance) << row.frequency;
    }
}

TEST (TunerHistory, ShiftsOldestOutAndKeepsNewestOfLongBlocks)
{
    TunerFeed feed;
    feed.history.assign (2048, 0.0f);

    auto first = ramp (1, 2000);
    pushTunerHistory (feed, first.data(), 2000);
    EXPECT_EQ (feed.historyCount, 2000);
    // 2000 samples fill the end of the 2048 slots, so the oldest is at index 48. The next 100 push
    // out the 48 zeros and samples 1 to 52, leaving 53 in front.
    EXPECT_EQ (feed.history[48], 1.0f);
    EXPECT_EQ (feed.history[2047], 2000.0f);

    auto second = ramp (2001, 100);
    pushTunerHistory (feed, second.data(), 100);
    EXPECT_EQ (feed.historyCount, 2048);
    EXPECT_EQ (feed.history[0], 53.0f);
    EXPECT_EQ (feed.history[2047], 2100.0f);

    pushTunerHistory (feed, second.data(), 0);
    pushTunerHistory (feed, second.data(), -5);
    EXPECT_EQ (feed.history[2047], 2100.0f);

    auto longBlock = ramp (10000, 5000);
    pushTunerHistory (feed, longBlock.data(), 5000);
    EXPECT_EQ (feed.historyCount, 2048);
    EXPECT_EQ (feed.history[0], (float) (10000 + 5000 - 2048));
    EXPECT_EQ (feed.history[2047], 14999.0f);
}

TEST (TunerHistory, UnpreparedFeedIsSizedBeforeWriting)
{
    TunerFeed feed; // history empty, as before the first preparation
    auto samples = ramp (1, 10);
    pushTunerHistory (feed, samples.data(), 10);
    ASSERT_EQ (feed.history.size(), 2048u);
    EXPECT_EQ (feed.historyCount, 10);
    EXPECT_EQ (feed.history[2047], 10.0f);
}

TEST (TunerDrain, CopiesBothBlocksAcrossTheWrapThenPublishesReadIndex)
{
    TunerFeed feed;
    feed.history.assign (2048, 0.0f);
    feed.readIndex = 8000;
    feed.writeIndex = 8000;

    produce (feed, ramp (1, 300)); // 192 to the end of the ring, 108 from slot 0
    ASSERT_EQ (feed.writeIndex.load(), 108);

    drainTunerFeed (feed);
    EXPECT_EQ (feed.readIndex.load(), 108);
    EXPECT_EQ (feed.historyCount, 300);
    // Copying the two blocks in the wrong order would put sample 193, the one in slot 0, ahead of
    // sample 1.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (feed.history[(size_t) (2048 - 300 + i)], (float) (i + 1)) << i;

    drainTunerFeed (feed); // nothing ready: nothing moves
    EXPECT_EQ (feed.readIndex.load(), 108);
    EXPECT_EQ (feed.historyCount, 300);
}

TEST (TunerDrain, FullRingIsDrainedInOneTickKeepingTheNewest2048)
{
    TunerFeed feed;
    feed.history.assign (2048, 0.0f);
    feed.readIndex = 5000;
    feed.writeIndex = 5000;

    produce (feed, ramp (1, 9000)); // only 8191 fit
    ASSERT_EQ (feed.writeIndex.load(), 4999);

    drainTunerFeed (feed);
    EXPECT_EQ (feed.readIndex.load(), 4999);
    EXPECT_EQ (feed.historyCount, 2048);
    EXPECT_EQ (feed.history[0], (float) (8191 - 2047));
    EXPECT_EQ (feed.history[2047], 8191.0f);

    produce (feed, ramp (20000, 10)); // the freed slots take new samples again
    EXPECT_EQ (feed.writeIndex.load(), 5009);
}

TEST (TunerYin, EstimatesSinesAcrossTheBassAndGuitarRange)
{
    for (double rate : { 6000.0, 6300.0, 5880.0, 5512.5, 8000.0 })
    {
        for (double f : { 30.8677, 41.2034, 55.0, 110.0, 329.63, 440.0, 500.0 })
        {
            TunerFeed feed;
            fillHistory (feed, sine (f, rate, 2048), rate);

            float estimate = 0.0f;
            ASSERT_TRUE (estimateTunerPitch (feed, estimate)) << rate << " " << f;
            const double cents = 1200.0 * std::log2 (estimate / f);
            EXPECT_NEAR (cents, 0.0, 1.0) << rate << " " << f;
            // The size is the period of 28 Hz in samples, cut to 1022 and rounded down, plus two:
            // 6000 / 28 gives 214, so 216 entries.
            EXPECT_EQ (feed.yinBuffer.size(), (size_t) (std::min (rate / 28.0, 1022.0)) + 2u);
        }
    }
}

// The difference function is each lag's sum of squares in order of i; the build that sums many
// lags at once in wide vectors gives the same sums to the bit, whatever the number of lags.
TEST (TunerYin, DifferencesAreTheOrderedSumsOnEveryKernelBuild)
{
    std::vector<float> x (2048);
    juce::Random random (5);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.4f * (float) std::sin (0.043 * (double) i) + 0.05f * (random.nextFloat() - 0.5f);

    // 215 and 226 are the last indices of the buffers for 6000 and 6300 Hz feeds, and 1023 is the
    // last one the cap allows. That lag reads up to x[2046], still inside the 2048 samples.
    for (const int lastLag : { 1, 7, 37, 215, 226, 1023 })
    {
        SCOPED_TRACE (lastLag);
        std::vector<float> expected ((size_t) lastLag + 1, 0.0f);
        for (int tau = 1; tau <= lastLag; ++tau)
        {
            // Float addition rounds at each step, so the sum is taken in plain float and in order
            // of i; a double or another order could differ in the last bits, which ASSERT_EQ
            // compares.
            float sum = 0.0f;
            for (int i = 0; i < 1024; ++i)
                sum += (x[(size_t) i] - x[(size_t) (i + tau)]) * (x[(size_t) i] - x[(size_t) (i + tau)]);
            expected[(size_t) tau] = sum;
        }

        for (const auto level : { KernelLevel::baseline, KernelLevel::wide })
        {
            if (! kernelLevelSupported (level))
                continue;
            std::vector<float> d ((size_t) lastLag + 1, 0.0f);
            tunerDifferences (x.data(), d.data(), lastLag, level);
            for (int tau = 1; tau <= lastLag; ++tau)
                ASSERT_EQ (d[(size_t) tau], expected[(size_t) tau]) << "lag " << tau << ", level " << (int) level;
        }
    }
}

TEST (TunerYin, RejectsQuietShortAndNoiseLikeHistories)
{
    TunerFeed quiet;
    // The amplitudes 0.0029 and 0.0031 lie just under and just over the level needed for an
    // estimate. The pitch is the same in both, so only loudness decides.
    fillHistory (quiet, sine (110.0, 6000.0, 2048, 0.0029f), 6000.0);
    float estimate = -1.0f;
    EXPECT_FALSE (estimateTunerPitch (quiet, estimate));

    TunerFeed loudEnough;
    fillHistory (loudEnough, sine (110.0, 6000.0, 2048, 0.0031f), 6000.0);
    EXPECT_TRUE (estimateTunerPitch (loudEnough, estimate));

    TunerFeed shortHistory;
    fillHistory (shortHistory, sine (110.0, 6000.0, 2047), 6000.0);
    EXPECT_FALSE (estimateTunerPitch (shortHistory, estimate));

    TunerFeed noise;
    juce::Random random (7);
    std::vector<float> white (2048);
    for (auto& s : white)
        s = random.nextFloat() - 0.5f;
    fillHistory (noise, white, 6000.0);
    EXPECT_FALSE (estimateTunerPitch (noise, estimate));

    TunerFeed degenerateRate; // a feed at a rate too low for any lag must not fail
    fillHistory (degenerateRate, sine (110.0, 6000.0, 2048), 6000.0);
    // fillHistory sets the rate too, so the low one is put in afterwards. 20 / 28 is less than one
    // sample, which leaves no lag to search.
    degenerateRate.sampleRate = 20.0;
    EXPECT_FALSE (estimateTunerPitch (degenerateRate, estimate));
}

TEST (TunerReadoutUpdate, MedianOfTheLastFiveAndHoldRunningOut)
{
    TunerReadout readout;
    for (float f : { 110.0f, 111.0f, 109.0f, 150.0f, 110.5f })
        updateTunerReadout (readout, true, f);

    EXPECT_EQ (readout.recentCount, 5);
    EXPECT_EQ (readout.holdTicks, 30);
    EXPECT_EQ (readout.noteName, juce::String ("A"));
    EXPECT_EQ (readout.octave, 2);
    // Medians 110, 111, 110, 111, 110.5 (upper middle for even counts), smoothed within the note.
    float expected = 110.0f;
    // Each later median is blended as 0.6 of the old value and 0.4 of the new: 110, 110.4, 110.24,
    // 110.544, 110.5264. The stray 150 is never the middle value, so it doesn't enter the sum.
    for (float m : { 111.0f, 110.0f, 111.0f, 110.5f })
        expected = 0.6f * expected + 0.4f * m;
    EXPECT_FLOAT_EQ (readout.frequency, expected);
    EXPECT_FLOAT_EQ (readout.cents, noteForFrequency (expected).cents);

    // A miss costs one tick of hold and leaves the recent estimates alone. Only the thirtieth in a
    // row clears them, so a short gap doesn't restart the median.
    for (int tick = 1; tick < 30; ++tick)
    {
        updateTunerReadout (readout, false, 0.0f);
        ASSERT_EQ (readout.holdTicks, 30 - tick);
        ASSERT_EQ (readout.recentCount, 5);
    }
    updateTunerReadout (readout, false, 0.0f);
    EXPECT_EQ (readout.holdTicks, 0);
    EXPECT_EQ (readout.recentCount, 0);
    EXPECT_EQ (readout.noteName, juce::String ("A")); // kept, but no longer current

    updateTunerReadout (readout, false, 0.0f);
    EXPECT_EQ (readout.holdTicks, 0);
}

TEST (TunerReadoutUpdate, OutOfRangeEstimatesCountAsMisses)
{
    // Both limits are excluded: 25 and 600 count as misses, 25.01 and 599.9 as readings. A miss
    // takes the hold from 30 to 29 and isn't added to the recent estimates.
    for (float f : { 25.0f, 24.0f, 600.0f, 900.0f })
    {
        TunerReadout readout;
        updateTunerReadout (readout, true, 110.0f);
        updateTunerReadout (readout, true, f);
        EXPECT_EQ (readout.holdTicks, 29) << f;
        EXPECT_EQ (readout.recentCount, 1) << f;
        EXPECT_FLOAT_EQ (readout.frequency, 110.0f) << f;
    }

    TunerReadout edges;
    updateTunerReadout (edges, true, 25.01f);
    EXPECT_EQ (edges.holdTicks, 30);
    updateTunerReadout (edges, true, 599.9f);
    EXPECT_EQ (edges.recentCount, 2);
}

TEST (TunerReadoutUpdate, NewNoteJumpsInsteadOfGliding)
{
    TunerReadout readout;
    for (int i = 0; i < 5; ++i)
        updateTunerReadout (readout, true, 110.0f);
    ASSERT_EQ (readout.noteName, juce::String ("A"));

    // Three estimates of E move the median of five onto E: it is taken as is.
    updateTunerReadout (readout, true, 82.41f);
    updateTunerReadout (readout, true, 82.41f);
    EXPECT_EQ (readout.noteName, juce::String ("A"));
    // The window now holds three values of 82.41 and two of 110, so the median changes note.
    // Blending would give 0.6 * 110 + 0.4 * 82.41 = 98.96 Hz, a G that was never played.
    updateTunerReadout (readout, true, 82.41f);
    EXPECT_EQ (readout.noteName, juce::String ("E"));
    EXPECT_EQ (readout.octave, 2);
    EXPECT_FLOAT_EQ (readout.frequency, 82.41f);

    // After the hold ran out, even the same note starts afresh.
    for (int i = 0; i < 30; ++i)
        updateTunerReadout (readout, false, 0.0f);
    updateTunerReadout (readout, true, 83.0f);
    // Blending with the old 82.41 would give about 82.65, so an exact 83 shows that the smoothing
    // began anew.
    EXPECT_FLOAT_EQ (readout.frequency, 83.0f);
    EXPECT_EQ (readout.recentCount, 1);
}

TEST (TunerStep, DrainsDetectsAndHoldsOnTheFeed)
{
    TunerFeed feed;
    feed.history.assign (2048, 0.0f);
    TunerReadout readout;

    // 200 samples per tick is the 33 ms share of a 6000 Hz feed.
    int produced = 0;
    int ticksToFirstReading = 0;
    while (readout.holdTicks == 0 && ticksToFirstReading < 20)
    {
        produce (feed, sine (440.0, 6000.0, 200, 0.5f, produced));
        produced += 200;
        runTunerStep (feed, readout);
        ++ticksToFirstReading;
    }

    // 2048 / 200 is 10.24, so ten ticks leave 2000 samples, too few for an estimate, and the
    // eleventh completes the history.
    EXPECT_EQ (ticksToFirstReading, 11); // the first full history
    EXPECT_EQ (readout.noteName, juce::String ("A"));
    EXPECT_EQ (readout.octave, 4);
    EXPECT_NEAR (readout.cents, 0.0f, 1.0f);

    for (int tick = 0; tick < 30; ++tick)
    {
        produce (feed, std::vector<float> (200, 0.0f));
        runTunerStep (feed, readout);
    }
    // The silent samples take over the history only gradually, so the hold runs out later.
    EXPECT_GT (readout.holdTicks, 0);
    // Eleven silent ticks replace the whole history, so from then on each tick is a miss. The last
    // possible reading is at the tenth, which ends the hold by the fortieth, well within the 60
    // run in all.
    for (int tick = 0; tick < 30; ++tick)
    {
        produce (feed, std::vector<float> (200, 0.0f));
        runTunerStep (feed, readout);
    }
    EXPECT_EQ (readout.holdTicks, 0);
    EXPECT_EQ (readout.recentCount, 0);
}

TEST (TunerStep, AllocatesNothingPerTickOnceTheBuffersHaveTheirSize)
{
    TunerFeed feed;
    feed.history.assign (2048, 0.0f);
    TunerReadout readout;

    int produced = 0;
    auto tick = [&] (double frequency)
    {
        produce (feed, sine (frequency, 6000.0, 200, 0.5f, produced));
        produced += 200;
    };

    // Twelve ticks give 2400 samples, enough to fill the history and run a first estimate, which
    // sizes the work buffer before counting starts.
    for (int i = 0; i < 12; ++i)
    {
        tick (110.0);
        runTunerStep (feed, readout);
    }
    ASSERT_GT (readout.holdTicks, 0);

    long allocations = 0;
    for (double frequency : { 110.0, 82.41, 440.0, 0.0 })
    {
        for (int i = 0; i < 12; ++i)
        {
            tick (frequency);
            // The counter starts after the samples are produced, since building the sine allocates
            // a vector of its own.
            ScopedAllocationCounter counter;
            runTunerStep (feed, readout);
            allocations += counter.count();
        }
    }
    EXPECT_EQ (allocations, 0);

    ScopedAllocationCounter sanity; // the counter does see allocations
    juce::String made ("x");
    made << 12345;
    EXPECT_GT (sanity.count(), 0);
}
