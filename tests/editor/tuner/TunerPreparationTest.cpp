#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr double noteFrequency = 110.0; // A2
constexpr int blockSize = 256;

// A 110 Hz sine at whatever rate the processor was last prepared for, played under the
// framework's callback lock as its clients do around processBlock and prepareToPlay.
struct SinePlayer
{
    QuorvelProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    double phase = 0.0;

    void playBlock()
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        const double step = 2.0 * juce::MathConstants<double>::pi * noteFrequency / processor.getSampleRate();
        buffer.clear();
        auto* in = buffer.getWritePointer (0);
        for (int i = 0; i < blockSize; ++i)
        {
            phase = std::fmod (phase + step, 2.0 * juce::MathConstants<double>::pi);
            in[i] = 0.5f * (float) std::sin (phase);
        }
        processor.processBlock (buffer, midi);
    }
};

void prepareAt (QuorvelProcessor& processor, double rate)
{
    const juce::ScopedLock lock (processor.getCallbackLock());
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
}

bool readsTheNote (const TunerReadout& r)
{
    return r.noteName == "A" && r.octave == 2 && std::abs (r.frequency - (float) noteFrequency) < 1.0f;
}
} // namespace

// The host re-prepares on a thread of its own while the audio thread plays and the view's timer
// drains the tuner feed; every reading on the way and the one after it name the played note.
TEST (TunerPreparation, HostThreadReprepareWhileTheViewDrains)
{
    EditorTest::ensureDisplay();
    TempHome home;
    QuorvelProcessor processor;
    prepareAt (processor, 48000.0);
    processor.tunerEnabled = true;
    QuorvelView view (processor);

    constexpr int preparations = 150;
    std::atomic<bool> stop { false };
    std::atomic<int> ticks { 0 };
    std::atomic<int> prepared { 0 };

    std::thread audio ([&]
                       {
                           SinePlayer player { processor };
                           while (! stop.load())
                               player.playBlock(); });

    std::thread host ([&]
                      {
                          for (int i = 0; i < preparations; ++i)
                          {
                              prepareAt (processor, i % 2 == 0 ? 44100.0 : 48000.0);
                              prepared = i + 1;

                              // Let the view tick in between, so that drains meet fresh preparations.
                              const int seen = ticks.load();
                              while (ticks.load() < seen + 2 && ! stop.load())
                                  std::this_thread::yield();
                          } });

    int freshReadings = 0;
    int wrongReadings = 0;
    while (prepared.load() < preparations)
    {
        probe (view).timerCallback();
        ++ticks;

        if (probe (view).tunerReadout.holdTicks == 30) // an estimate from this tick
        {
            ++freshReadings;
            wrongReadings += readsTheNote (probe (view).tunerReadout) ? 0 : 1;
        }
        std::this_thread::yield();
    }

    stop = true;
    host.join();
    audio.join();
    EXPECT_EQ (wrongReadings, 0) << "of " << freshReadings;

    // Settled at the last rate, the tuner reads the note within its first full history.
    SinePlayer player { processor };
    bool reading = false;
    for (int tick = 0; tick < 40 && ! reading; ++tick)
    {
        for (int i = 0; i < 7; ++i) // about 33 ms at 48 kHz
            player.playBlock();
        probe (view).timerCallback();
        reading = probe (view).tunerReadout.holdTicks == 30 && readsTheNote (probe (view).tunerReadout);
    }
    EXPECT_TRUE (reading) << probe (view).tunerReadout.noteName << probe (view).tunerReadout.octave << " " << probe (view).tunerReadout.frequency;
}
