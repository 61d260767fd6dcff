#include "tests/host/Vst3Fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The largest sample-to-sample step and the peak of a run of output.
struct Figures
{
    float step = 0.0f;
    float peak = 0.0f;
};

// A 110 Hz tone at -18 dBFS through the plug-in at its defaults, 256 samples a block at 48 kHz,
// as a bass track plays it; keeps the first output channel.
class TonePlayer
{
public:
    explicit TonePlayer (juce::AudioProcessor& pluginToUse) : plugin (pluginToUse) {}

    std::vector<float> run (int blocks)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        const double amplitude = std::pow (10.0, -18.0 / 20.0);

        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            for (int i = 0; i < 256; ++i, ++sample)
                buffer.setSample (0, i, (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * (double) sample / 48000.0)));

            plugin.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
        }
        return out;
    }

private:
    juce::AudioProcessor& plugin;
    long sample = 0;
};

// Figures of out[from, to), counting the step into the first sample from the one before it.
Figures figuresOf (const std::vector<float>& out, size_t from, size_t to)
{
    Figures f;
    for (size_t i = std::max<size_t> (from, 1); i < to; ++i)
    {
        f.step = std::max (f.step, std::abs (out[i] - out[i - 1]));
        f.peak = std::max (f.peak, std::abs (out[i]));
    }
    return f;
}
} // namespace

// Switching the host's bypass either way is no louder a step than twice the steady sound's
// largest step, and no peak is over 0.5 dB above the steady peak, in the first four blocks.
TEST_F (Vst3Hosting, BypassSwitchesWithoutAClick)
{
    instance->prepareToPlay (48000.0, 256);
    auto* bypass = findParameter ("Bypass");
    ASSERT_NE (bypass, nullptr);

    constexpr int second = 188; // blocks
    TonePlayer player (*instance);
    std::vector<float> out = player.run (second);
    const size_t off = out.size();
    bypass->setValueNotifyingHost (1.0f);
    const auto bypassed = player.run (second);
    out.insert (out.end(), bypassed.begin(), bypassed.end());
    const size_t on = out.size();
    bypass->setValueNotifyingHost (0.0f);
    const auto back = player.run (second);
    out.insert (out.end(), back.begin(), back.end());
    instance->releaseResources();

    const size_t blockSize = 256, half = (size_t) second / 2 * blockSize;
    const auto processedSteady = figuresOf (out, off - half, off);
    const auto bypassedSteady = figuresOf (out, on - half, on);
    const auto processedAgain = figuresOf (out, out.size() - half, out.size());

    // The figures only mean something if the two sounds differ as a bass player hears them.
    ASSERT_GT (processedSteady.peak, 2.0f * bypassedSteady.peak);
    EXPECT_NEAR (processedAgain.peak, processedSteady.peak, 0.01f * processedSteady.peak);
    EXPECT_NEAR (bypassedSteady.peak, (float) std::pow (10.0, -18.0 / 20.0), 1.0e-4f);

    struct Switch
    {
        const char* name;
        size_t at;
        Figures before, after;
    };
    const Switch switches[] = { { "off", off, processedSteady, bypassedSteady },
                                { "on", on, bypassedSteady, processedAgain } };

    for (const auto& s : switches)
    {
        const auto first = figuresOf (out, s.at, s.at + 4 * blockSize);
        const auto steadyStep = std::max (s.before.step, s.after.step);
        const auto steadyPeak = std::max (s.before.peak, s.after.peak);

        EXPECT_LE (first.step, 2.0f * steadyStep) << s.name;
        EXPECT_LE (20.0f * std::log10 (first.peak / steadyPeak), 0.5f) << s.name;
    }
}
