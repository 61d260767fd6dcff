#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// Plays a sine (amplitude 0.5) into a processor's first channel, 256 samples a block, on a thread
// of its own, as a host's audio thread would while the editor is opened and closed.
class AudioThread final
{
public:
    explicit AudioThread (juce::AudioProcessor& processor, std::chrono::microseconds pause = {})
        : thread ([this, &processor, pause]
                  {
                      juce::AudioBuffer<float> buffer (2, 256);
                      juce::MidiBuffer midi;
                      auto phase = 0.0f;

                      while (running)
                      {
                          for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.0144f)
                              buffer.setSample (0, i, 0.5f * std::sin (phase));

                          processor.processBlock (buffer, midi);
                          ++blocks;

                          if (pause.count() > 0)
                              std::this_thread::sleep_for (pause);
                          else
                              std::this_thread::yield();
                      } })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> running { true };
    std::thread thread;
};
