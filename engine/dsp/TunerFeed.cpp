#include "engine/dsp/TunerFeed.h"

#include "engine/dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

void prepareTunerFeed (TunerFeed& feed, TunerFilters& filters, double sampleRate) noexcept
{
    // Halves round away from zero: 3000 Hz gives 1, not 0.
    feed.decimation = std::max (1, (int) std::lround (sampleRate / 6000.0));

    designLowpass (filters[0], sampleRate, 1000.0, 0.54);
    designLowpass (filters[1], sampleRate, 1000.0, 1.31);
    filters[0].clearState();
    filters[1].clearState();

    feed.decimationCounter = 0;
    feed.preparedRate.store (sampleRate / feed.decimation);
    feed.generationStart.store (feed.writeIndex.load());
    feed.generation.fetch_add (1); // publishes the two above
}

void pushTunerSamples (TunerFeed& feed, TunerFilters& filters, const float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float y = filters[1].processSample (filters[0].processSample (samples[i]));

        if (++feed.decimationCounter < feed.decimation)
            continue;

        feed.decimationCounter = 0;

        const int read = feed.readIndex.load();
        const int write = feed.writeIndex.load (std::memory_order_relaxed);
        const int freeSpace = write >= read ? feed.capacity - (write - read) : read - write;

        if (freeSpace - 1 < 1)
            continue;

        feed.ring[(std::size_t) write] = y;
        const int next = write + 1;
        feed.writeIndex.store (next == feed.capacity ? 0 : next);
    }
}

bool followTunerPreparation (TunerFeed& feed)
{
    const unsigned generation = feed.generation.load();

    if (generation == feed.consumedGeneration)
        return false;

    // Read after the count, so they are at least as new as it; a newer preparation shows as
    // another change of the count on the next call.
    feed.consumedGeneration = generation;
    feed.sampleRate = feed.preparedRate.load();
    const int start = feed.generationStart.load();
    const int read = feed.readIndex.load();
    const int write = feed.writeIndex.load();

    // Only ever forward within the unread span, so no slot the producer may fill is read again.
    const int ready = (write - read + feed.capacity) % feed.capacity;
    const int skip = (start - read + feed.capacity) % feed.capacity;
    if (skip <= ready)
        feed.readIndex.store (start);

    feed.history.assign ((std::size_t) TunerFeed::historySize, 0.0f);
    feed.historyCount = 0;
    return true;
}
