#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// The framework's own single-message dispatch; the test binary runs no message loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace EditorTest
{
// Delivers queued messages (async calls, timers, modal callbacks) until the condition holds
// or the time is up. Returns whether the condition held.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

inline void pumpFor (int milliseconds)
{
    pumpUntil ([]
               { return false; },
               milliseconds);
}
} // namespace EditorTest

// Runs the queued messages (callAsync, posted clicks) for about the given time.
inline void pumpMessages (int milliseconds = 20)
{
    EditorTest::pumpFor (milliseconds);
}
