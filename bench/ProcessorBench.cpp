#include "engine/QuorvelProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// Real-time factor of processBlock: seconds of audio processed per second of CPU time, mono in
// and stereo out.
void processBlockBench (benchmark::State& state, bool heavy)
{
    const double fs = (double) state.range (0);
    const int blockSize = (int) state.range (1);

    QuorvelProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);

    if (heavy)
    {
        setParameter (processor, "grind", 10.0f);
        setParameter (processor, "grindBoost", 10.0f);
        setParameter (processor, "ampDrive", 10.0f);
        setParameter (processor, "cab", 1.0f);
    }

    processor.prepareToPlay (fs, blockSize);

    const auto input = bassLine (fs);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    size_t position = 0;
    long blocks = 0;

    for (auto _ : state)
    {
        if (position + (size_t) blockSize > input.size())
            position = 0;
        buffer.copyFrom (0, 0, input.data() + position, blockSize);
        buffer.clear (1, 0, blockSize);
        position += (size_t) blockSize;

        if (heavy) // the presence knob sweeps up and down about every 2 s
        {
            const float phase = (float) (blocks * blockSize) / (float) fs;
            setParameter (processor, "ampPresence", 5.0f + 5.0f * std::sin (3.0f * phase));
        }

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[blockSize - 1]);
        ++blocks;
    }

    state.counters["realtime"] = benchmark::Counter ((double) blocks * blockSize / fs, benchmark::Counter::kIsRate);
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
