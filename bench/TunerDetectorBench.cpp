#include "editor/tuner/TunerDetector.h"
#include "editor/tuner/TunerReadout.h"
#include "engine/dsp/TunerFeed.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// One 33 ms tick of the tuner: 200 new samples at the tuner rate, a full
// history, the detector run to its answer (the worst case is a low note, whose
// dip is found late, or a signal with no dip at all).
void runTick (benchmark::State& state, double frequency, double rate)
{
    TunerFeed feed;
    feed.sampleRate = rate;
    feed.history.assign (2048, 0.0f);
    TunerReadout readout;
    juce::Random noise (3);

    const int perTick = (int) std::lround (rate * 0.033);
    long long n = 0;

    auto produce = [&]
    {
        for (int i = 0; i < perTick; ++i, ++n)
        {
            const int write = feed.writeIndex.load();
            feed.ring[(size_t) write] = frequency > 0.0
                                            ? 0.5f * (float) std::sin (2.0 * 3.141592653589793 * frequency * (double) n / rate)
                                            : noise.nextFloat() - 0.5f;
            feed.writeIndex.store (write + 1 == feed.capacity ? 0 : write + 1);
        }
    };

    for (int i = 0; i < 12; ++i)
    {
        produce();
        runTunerStep (feed, readout);
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        produce();
        state.ResumeTiming();
        runTunerStep (feed, readout);
        benchmark::DoNotOptimize (readout.frequency);
    }
}
} // namespace

static void BM_TunerTick_LowB_6000Hz (benchmark::State& state) { runTick (state, 30.87, 6000.0); }
static void BM_TunerTick_A110_6000Hz (benchmark::State& state) { runTick (state, 110.0, 6000.0); }
static void BM_TunerTick_Noise_6000Hz (benchmark::State& state) { runTick (state, 0.0, 6000.0); }
static void BM_TunerTick_LowB_6300Hz (benchmark::State& state) { runTick (state, 30.87, 6300.0); }

BENCHMARK (BM_TunerTick_LowB_6000Hz)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_TunerTick_A110_6000Hz)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_TunerTick_Noise_6000Hz)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_TunerTick_LowB_6300Hz)->Unit (benchmark::kMicrosecond);
