#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// Watches a rectangle of the X screen from a connection of its own, as a viewer would see it:
// the time its pixels were first all painted (none left in the colours of an unpainted window,
// after it had shown some)
// and the time they last changed. Polls a few rows of pixels every half millisecond.
class ScreenWatcher final
{
public:
    using Clock = std::chrono::steady_clock;

    ScreenWatcher();
    ~ScreenWatcher();

    // Starts watching area (screen pixels), with times counted from start.
    void watch (juce::Rectangle<int> area, Clock::time_point start);
    void stop();

    // Milliseconds since start, or a negative value while it has not happened.
    double firstPaintedMs() const { return firstPainted.load(); }
    double lastChangeMs() const { return lastChange.load(); }

    // Milliseconds since the pixels last changed (since start while they have not).
    double quietForMs() const;

    bool isAvailable() const noexcept { return display != nullptr; }

private:
    void run();
    bool sample (juce::Rectangle<int> area, juce::uint64& signature, bool& painted);

    void* display = nullptr;
    std::mutex lock;
    juce::Rectangle<int> watched;
    Clock::time_point origin;
    int generation = 0;
    std::atomic<bool> watching { false }, quit { false };
    std::atomic<double> firstPainted { -1.0 }, lastChange { -1.0 };
    std::thread thread;
};
