#include "engine/QuorvelProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace
{
void setParameter (QuorvelProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// One second of a plucked bass line with some noise, looped as the input.
std::vector<float> bassLine (double fs)
{
    std::vector<float> out ((size_t) fs);
    juce::Random random (5);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / fs;
        const double f = 41.2 * (1.0 + std::floor (t / 0.25) * 0.33);
        phase += 6.283185307179586 * f / fs;
        const double env = std::exp (-4.0 * std::fmod (t, 0.25));
        out[i] = (float) (0.6 * env * (std::sin (phase) + 0.4 * std::sin (2.0 * phase)) + 0.001 * (random.nextDouble() - 0.5));
    }
    return out;
}

double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// A processor with mono in and stereo out, prepared, playing the bass line; heavy is grind 10,
// boost 10, drive 10 and the cabinet on, with the presence knob sweeping about every 2 s.
struct Player
{
    QuorvelProcessor processor;
    std::vector<float> input;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double fs;
    int blockSize;
    bool heavy;
    size_t position = 0;
    long blocks = 0;

    Player (double rate, int size, bool heavySettings, KernelLevel level)
        : input (bassLine (rate)), buffer (2, size), fs (rate), blockSize (size), heavy (heavySettings)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);
        processor.setKernelLevel (level);

        if (heavy)
        {
            setParameter (processor, "grind", 10.0f);
            setParameter (processor, "grindBoost", 10.0f);
            setParameter (processor, "ampDrive", 10.0f);
            setParameter (processor, "cab", 1.0f);
        }

        processor.prepareToPlay (fs, blockSize);
    }

    void playBlock()
    {
        if (position + (size_t) blockSize > input.size())
            position = 0;
        buffer.copyFrom (0, 0, input.data() + position, blockSize);
        buffer.clear (1, 0, blockSize);
        position += (size_t) blockSize;

        if (heavy)
        {
            const float phase = (float) (blocks * blockSize) / (float) fs;
            setParameter (processor, "ampPresence", 5.0f + 5.0f * std::sin (3.0f * phase));
        }

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[blockSize - 1]);
        ++blocks;
    }

    double seconds() const { return (double) blocks * blockSize / fs; }
};

// Real-time factor of processBlock with the kernels this machine runs: seconds of audio
// processed per second of CPU time, mono in and stereo out.
void processBlockBench (benchmark::State& state, bool heavy)
{
    Player player ((double) state.range (0), (int) state.range (1), heavy, bestKernelLevel());

    for (auto _ : state)
        player.playBlock();

    state.counters["realtime"] = benchmark::Counter (player.seconds(), benchmark::Counter::kIsRate);
}

// The kernels this machine runs against the baseline x86-64 kernels, block for block in
// turns on the same thread, each timed in thread CPU time: speedup is the baseline's time over
// the new time, so the machine's load falls out of the ratio.
void sideBySideBench (benchmark::State& state, bool heavy)
{
    const double fs = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    Player baseline (fs, blockSize, heavy, KernelLevel::baseline);
    Player best (fs, blockSize, heavy, bestKernelLevel());
    double baselineTime = 0.0, bestTime = 0.0;

    for (auto _ : state)
    {
        const double t0 = threadSeconds();
        baseline.playBlock();
        const double t1 = threadSeconds();
        best.playBlock();
        const double t2 = threadSeconds();
        baselineTime += t1 - t0;
        bestTime += t2 - t1;
    }

    state.counters["baseline_x"] = baseline.seconds() / baselineTime;
    state.counters["new_x"] = best.seconds() / bestTime;
    state.counters["speedup"] = baselineTime / bestTime;
}

void cases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "rate", "block" });
    for (int rate : { 44100, 48000, 96000 })
        for (int block : { 32, 128, 512 })
            b->Args ({ rate, block });
    b->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK_CAPTURE (processBlockBench, defaults, false)->Apply (cases);
BENCHMARK_CAPTURE (processBlockBench, heavy, true)->Apply (cases);
// Block sizes from 16 to 4096 at 48 kHz for the cost per sample, and the other rates at 128.
void sideBySideCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "rate", "block" });
    for (int block : { 16, 128, 512, 4096 })
        b->Args ({ 48000, block });
    b->Args ({ 44100, 128 });
    b->Args ({ 96000, 128 });
    b->Unit (benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE (sideBySideBench, defaults, false)->Apply (sideBySideCases);
BENCHMARK_CAPTURE (sideBySideBench, heavy, true)->Apply (sideBySideCases);
