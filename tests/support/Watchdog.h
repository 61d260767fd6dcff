#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a message when the code under test has not returned in time, so
// that a hang fails the test at once instead of stalling the run until its time limit.
class Watchdog final
{
public:
    explicit Watchdog (std::string what, std::chrono::seconds limit = std::chrono::seconds (60))
        : description (std::move (what)),
          guard ([this, limit]
                 {
                     std::unique_lock<std::mutex> lock (mutex);

                     if (! finished.wait_for (lock, limit, [this] { return done; }))
                     {
                         std::fprintf (stderr, "\nWatchdog: no return from %s\n", description.c_str());
                         std::fflush (stderr);
                         std::_Exit (86);
                     }
                 })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        finished.notify_all();
        guard.join();
    }

    Watchdog (const Watchdog&) = delete;
    Watchdog& operator= (const Watchdog&) = delete;

private:
    std::string description;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread guard;
};
