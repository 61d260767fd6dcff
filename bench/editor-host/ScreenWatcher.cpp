/*
 * Times when a rectangle of the X screen is first fully painted and when it last changed. A
 * background thread takes the area and start time set by watch(), hashes a sparse grid of its
 * pixels and publishes the two times as atomics, which the caller polls. A generation counter
 * tells the thread that a new watch has begun, so samples of different watches are not compared.
 */
#include "ScreenWatcher.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// What the screen shows where nothing has been drawn yet: the host's black fill under the
// embedded window and the magenta backdrop behind every window.
bool isUnpainted (unsigned long pixel)
{
    const auto rgb = pixel & 0xffffff;
    return rgb == 0x000000 || rgb == 0xff00ff;
}

constexpr int sampledRows = 6;
constexpr int columnStep = 5;
} // namespace

ScreenWatcher::ScreenWatcher()
    : display (XOpenDisplay (nullptr)),
      thread ([this]
              { run(); })
{
}

// The thread uses the display until it ends, so it is joined before the connection closes.
ScreenWatcher::~ScreenWatcher()
{
    quit = true;
    thread.join();
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

void ScreenWatcher::watch (juce::Rectangle<int> area, Clock::time_point start)
{
    const std::lock_guard<std::mutex> guard (lock);
    watched = area;
    origin = start;
    firstPainted = -1.0;
    lastChange = -1.0;
    ++generation;
    watching = true;
}

void ScreenWatcher::stop()
{
    const std::lock_guard<std::mutex> guard (lock);
    watching = false;
}

double ScreenWatcher::quietForMs() const
{
    const auto now = std::chrono::duration<double, std::milli> (Clock::now() - origin).count();
    // Before any change lastChange is -1 and counts as 0: at 300 ms this gives 300, and after a
    // change at 120 ms it gives 180.
    return now - juce::jmax (0.0, lastChange.load());
}

bool ScreenWatcher::sample (juce::Rectangle<int> area, juce::uint64& signature, bool& painted)
{
    auto* x = static_cast<Display*> (display);
    const auto root = DefaultRootWindow (x);
    const auto inner = area.reduced (area.getWidth() / 40, area.getHeight() / 40);

    signature = 14695981039346656037ull;
    painted = true;

    for (int row = 0; row < sampledRows; ++row)
    {
        // Takes the middle of six equal bands: a height of 600 gives offsets 50, 150, up to 550.
        const int y = inner.getY() + (inner.getHeight() * (2 * row + 1)) / (2 * sampledRows);
        auto* image = XGetImage (x, root, inner.getX(), y, (unsigned int) inner.getWidth(), 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;

        for (int column = 0; column < inner.getWidth(); column += columnStep)
        {
            const auto pixel = XGetPixel (image, column, 0);
            // A single black or magenta sample makes the whole frame count as unpainted.
            painted = painted && ! isUnpainted (pixel);
            signature = (signature ^ (juce::uint64) pixel) * 1099511628211ull;
        }
        XDestroyImage (image);
    }
    return true;
}

void ScreenWatcher::run()
{
    if (display == nullptr)
        return;

    juce::uint64 previous = 0;
    int previousGeneration = -1;
    bool sawUnpainted = false;

    while (! quit)
    {
        juce::Rectangle<int> area;
        Clock::time_point start;
        int current;
        {
            // Copied under the lock, so that the slow screen reads happen without holding up
            // watch().
            const std::lock_guard<std::mutex> guard (lock);
            area = watched;
            start = origin;
            current = generation;
        }

        juce::uint64 signature = 0;
        bool painted = false;
        if (watching && ! area.isEmpty() && sample (area, signature, painted))
        {
            const auto now = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
            if (current != previousGeneration)
                sawUnpainted = false;
            sawUnpainted = sawUnpainted || ! painted;
            // Needs an unpainted sample from this watch first, so a picture left over from before
            // does not count as the first frame.
            if (painted && sawUnpainted && firstPainted < 0.0)
                firstPainted = lastChange = now;
            // The first sample of a watch only sets the baseline.
            if (current == previousGeneration && signature != previous)
                lastChange = now;
            previous = signature;
            previousGeneration = current;
        }

        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
}
