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

    // An odd count while the two are written; the even count after them publishes them.
    feed.generation.fetch_add (1);
    feed.preparedRate.store (sampleRate / feed.decimation);
    feed.generationStart.store (feed.writeIndex.load());
    feed.generation.fetch_add (1);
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

    // The rate and the start belong together only when an even count is the same before and
    // after reading them; otherwise a preparation is still being written, and the next call
    // takes it once it is published.
    const double rate = feed.preparedRate.load();
    const int start = feed.generationStart.load();

    if ((generation & 1u) == 0 && feed.generation.load() == generation)
    {
        feed.consumedGeneration = generation;
        feed.sampleRate = rate;

        // Only ever forward within the unread span, so no slot the producer may fill is read again.
        const int read = feed.readIndex.load();
        const int write = feed.writeIndex.load();
        const int ready = (write - read + feed.capacity) % feed.capacity;
        const int skip = (start - read + feed.capacity) % feed.capacity;
        if (skip <= ready)
            feed.readIndex.store (start);
    }

    // Either way the history may hold samples of the rate before.
    feed.history.assign ((std::size_t) TunerFeed::historySize, 0.0f);
    feed.historyCount = 0;
    return true;
}
