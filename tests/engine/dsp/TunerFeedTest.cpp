#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/TunerFeed.h"

#include <gtest/gtest.h>

#include <vector>

TEST (TunerFeed, DecimationAndRateForCommonSampleRates)
{
    // Input rate, decimation, resulting rate. The decimation is the input rate over 6000, rounded
    // to the nearest whole number and at least 1: 88200 / 6000 = 14.7 gives 15, and 88200 / 15 =
    // 5880.
    const double cases[][3] = { { 48000.0, 8, 6000.0 }, { 44100.0, 7, 6300.0 }, { 96000.0, 16, 6000.0 }, { 88200.0, 15, 5880.0 }, { 22050.0, 4, 5512.5 }, { 8000.0, 1, 8000.0 }, { 3000.0, 1, 3000.0 } };

    for (const auto& c : cases)
    {
        TunerFeed feed;
        TunerFilters filters;
        prepareTunerFeed (feed, filters, c[0]);
        EXPECT_EQ (feed.decimation, (int) c[1]) << c[0];
        EXPECT_EQ (feed.sampleRate, 6000.0) << c[0]; // the consumer takes the rate on its side
        EXPECT_TRUE (followTunerPreparation (feed));
        EXPECT_DOUBLE_EQ (feed.sampleRate, c[2]) << c[0];
    }
}

TEST (TunerFeed, PreparationResetsFiltersAndTheConsumerFollowsIt)
{
    TunerFeed feed;
    EXPECT_EQ (feed.capacity, 8192);
    EXPECT_EQ (feed.ring.size(), 8192u);
    EXPECT_EQ (feed.decimation, 8);
    EXPECT_EQ (feed.sampleRate, 6000.0);
    EXPECT_TRUE (feed.history.empty());
    EXPECT_FALSE (followTunerPreparation (feed)); // nothing prepared yet

    TunerFilters filters;
    filters[0].s1 = 3.0;
    filters[1].s2 = -2.0;
    feed.writeIndex = 17;
    feed.readIndex = 5;
    feed.decimationCounter = 3;
    feed.history.assign (2048, 0.25f);
    feed.historyCount = 99;
    feed.ring[16] = 0.5f;

    prepareTunerFeed (feed, filters, 44100.0);
    EXPECT_EQ (feed.decimationCounter, 0);
    EXPECT_EQ (filters[0].s1, 0.0);
    EXPECT_EQ (filters[1].s2, 0.0);
    Biquad expected;
    designLowpass (expected, 44100.0, 1000.0, 1.31);
    EXPECT_EQ (filters[1].b0, expected.b0);
    EXPECT_EQ (filters[1].a2, expected.a2);

    // Nothing the consumer owns moves until it looks: the unread samples and the history stay.
    EXPECT_EQ (feed.writeIndex.load(), 17);
    EXPECT_EQ (feed.readIndex.load(), 5);
    EXPECT_EQ (feed.historyCount, 99);
    EXPECT_EQ (feed.ring[16], 0.5f);

    // Samples after the preparation are kept; the twelve from before are skipped.
    std::vector<float> block (16, 0.1f);
    pushTunerSamples (feed, filters, block.data(), (int) block.size()); // decimation 7: two samples
    ASSERT_EQ (feed.writeIndex.load(), 19);

    EXPECT_TRUE (followTunerPreparation (feed));
    EXPECT_EQ (feed.readIndex.load(), 17);
    EXPECT_EQ (feed.historyCount, 0);
    EXPECT_EQ (feed.history, std::vector<float> (2048, 0.0f));
    EXPECT_DOUBLE_EQ (feed.sampleRate, 6300.0);
    EXPECT_FALSE (followTunerPreparation (feed)); // once per preparation

    // A consumer that already read past the preparation's start is not sent back.
    prepareTunerFeed (feed, filters, 48000.0);
    feed.readIndex = 19;
    std::vector<float> more (24, 0.1f);
    pushTunerSamples (feed, filters, more.data(), (int) more.size());
    feed.readIndex = 20;
    EXPECT_TRUE (followTunerPreparation (feed));
    EXPECT_EQ (feed.readIndex.load(), 20);
    EXPECT_DOUBLE_EQ (feed.sampleRate, 6000.0);

    // A preparation at the write position, with nothing pushed since: every unread sample is
    // from before it, so none is left to read.
    feed.readIndex = 21;
    prepareTunerFeed (feed, filters, 44100.0);
    ASSERT_EQ (feed.generationStart.load(), feed.writeIndex.load());
    EXPECT_TRUE (followTunerPreparation (feed));
    EXPECT_EQ (feed.readIndex.load(), feed.writeIndex.load());
}

// A preparation on a host thread can be caught halfway by the view: its rate is taken only once
// it is published whole, and what the history held is dropped at once.
TEST (TunerFeed, ARateIsTakenOnlyOncePublished)
{
    TunerFeed feed;
    TunerFilters filters;
    prepareTunerFeed (feed, filters, 48000.0);
    ASSERT_TRUE (followTunerPreparation (feed));
    ASSERT_DOUBLE_EQ (feed.sampleRate, 6000.0);

    // A preparation for 44.1 kHz that has counted up and written its rate, not yet its start.
    feed.generation.fetch_add (1);
    feed.preparedRate.store (6300.0);
    feed.history.assign (2048, 0.25f);
    feed.historyCount = 99;

    EXPECT_TRUE (followTunerPreparation (feed));
    EXPECT_DOUBLE_EQ (feed.sampleRate, 6000.0);
    EXPECT_EQ (feed.historyCount, 0);
    EXPECT_EQ (feed.history, std::vector<float> (2048, 0.0f));

    feed.generationStart.store (feed.writeIndex.load());
    feed.generation.fetch_add (1);
    EXPECT_TRUE (followTunerPreparation (feed));
    EXPECT_DOUBLE_EQ (feed.sampleRate, 6300.0);
    EXPECT_FALSE (followTunerPreparation (feed));
}

TEST (TunerFeed, PushesEveryDecimatedFilteredSample)
{
    TunerFeed feed;
    TunerFilters filters, reference;
    prepareTunerFeed (feed, filters, 48000.0);
    // Copied after the preparation, so the reference has the same coefficients and cleared state.
    reference = filters;

    std::vector<float> block (100);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (float) ((i % 13) - 6) * 0.1f;

    pushTunerSamples (feed, filters, block.data(), (int) block.size());
    // 100 samples at decimation 8 give 12 pushes, with 4 samples counted towards the next.
    EXPECT_EQ (feed.writeIndex.load(), 12);
    EXPECT_EQ (feed.decimationCounter, 4);

    int pushed = 0;
    for (size_t i = 0; i < block.size(); ++i)
    {
        const float y = reference[1].processSample (reference[0].processSample (block[i]));
        // Both filters run on every input sample, but only each eighth output is stored, the first
        // at i = 7.
        if ((i + 1) % 8 == 0)
            EXPECT_EQ (feed.ring[(size_t) pushed++], y) << i;
    }
    EXPECT_EQ (filters[1].s1, reference[1].s1);
}

TEST (TunerFeed, FullRingDropsNewSamplesAndWrapsAfterARead)
{
    TunerFeed feed;
    TunerFilters filters;
    prepareTunerFeed (feed, filters, 8000.0); // decimation 1: every sample is pushed

    std::vector<float> ones (8191, 1.0f);
    pushTunerSamples (feed, filters, ones.data(), (int) ones.size());
    EXPECT_EQ (feed.writeIndex.load(), 8191);

    const float extra = 1.0f;
    pushTunerSamples (feed, filters, &extra, 1);
    EXPECT_EQ (feed.writeIndex.load(), 8191); // dropped: one slot stays empty

    // The consumer frees ten slots; the writer wraps round to the start.
    feed.readIndex.store (10);
    std::vector<float> more (12, 1.0f);
    pushTunerSamples (feed, filters, more.data(), (int) more.size());
    // Ten of the twelve fit, in slots 8191 and 0 to 8. Writing to slot 9 would bring the write
    // index to 10, equal to readIndex, which would read as empty, so the last two are dropped.
    EXPECT_EQ (feed.writeIndex.load(), 9);
}
