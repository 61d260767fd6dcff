/*
 * Keeps one process-wide set of threads that serve two queues under a single lock: copies of a
 * caller's work, and background jobs. A caller queues copies of its work, runs it itself,
 * withdraws the copies nobody took and waits for those running. Jobs are taken only by the drawing
 * threads, and only when there is no copy they can help with. Shutdown drains both queues before
 * the threads are joined.
 */
#include "editor/art/WorkerThreads.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class SharedThreads final : private juce::DeletedAtShutdown
{
public:
    SharedThreads()
    {
        // One thread is left out for the caller: 4 hardware threads give 3 helpers, 2 of which
        // draw. With 1 (or an unknown count of 0) there are no helpers, yet one drawing thread is
        // still started so that queued jobs can run.
        const int count = juce::jlimit (1, 8, (int) std::thread::hardware_concurrency()) - 1;
        const int drawing = juce::jlimit (1, 2, count);
        for (int i = 0; i < juce::jmax (drawing, count); ++i)
        {
            const bool draws = i < drawing;
            threads.emplace_back ([this, draws]
                                  { serve (draws); });
        }
        helperCount = count;
        drawingHelperCount = juce::jmin (drawing, count);
    }

    ~SharedThreads() override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            stopping = true;
        }
        wake.notify_all();
        for (auto& thread : threads)
            thread.join();
        // Cleared only after the joins, so a job still being drained finds this same object
        // through getInstance.
        clearSingletonInstance();
    }

    // One call of runOnWorkerThreads: how many of its copies are running.
    struct Call
    {
        // Points at the caller's function, which stays valid because runEverywhere returns only
        // when no copy is queued or running.
        const std::function<void()>* work = nullptr;
        bool draws = false;
        int running = 0;
    };

    void runEverywhere (const std::function<void()>& work, Sharing sharing)
    {
        auto call = std::make_shared<Call>();
        call->work = &work;
        call->draws = sharing == Sharing::drawingThreads;
        {
            const std::lock_guard<std::mutex> guard (lock);
            for (int i = 0; i < (call->draws ? drawingHelperCount : helperCount); ++i)
                helpers.push_back (call);
        }
        wake.notify_all();

        work();

        // Copies not started yet are no longer needed; those running finish their items.
        std::unique_lock<std::mutex> guard (lock);
        // Withdrawing the copies avoids waiting for busy threads to reach them, which could
        // deadlock when the caller is itself a shared thread.
        for (auto it = helpers.begin(); it != helpers.end();)
            it = *it == call ? helpers.erase (it) : it + 1;
        finished.wait (guard, [&]
                       { return call->running == 0; });
    }

    void queue (std::function<void()> job)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            jobs.push_back (std::move (job));
            ++unfinishedJobs;
        }
        wake.notify_all(); // only the drawing threads take jobs
    }

    // Must not be called from within a job: that job counts as unfinished until it returns.
    void waitForJobs()
    {
        std::unique_lock<std::mutex> guard (lock);
        finished.wait (guard, [this]
                       { return unfinishedJobs == 0; });
    }

    JUCE_DECLARE_SINGLETON (SharedThreads, false)

private:
    void serve (bool draws)
    {
        // The first copy this thread may help with.
        auto helpable = [this, draws]
        {
            // The iterator returned is valid only while the lock is held.
            for (auto it = helpers.begin(); it != helpers.end(); ++it)
                if (draws || ! (*it)->draws)
                    return it;
            return helpers.end();
        };

        std::unique_lock<std::mutex> guard (lock);
        for (;;)
        {
            wake.wait (guard, [&]
                       { return stopping || helpable() != helpers.end() || (draws && ! jobs.empty()); });
            if (stopping && helpable() == helpers.end() && (! draws || jobs.empty()))
                return;

            // Helping with work under way comes before starting another job.
            if (auto it = helpable(); it != helpers.end())
            {
                auto call = *it;
                helpers.erase (it);
                // Counted under the same lock that took it off the queue, so the caller cannot
                // find the copy in neither place and return too early.
                ++call->running;
                guard.unlock();
                (*call->work)();
                guard.lock();
                --call->running;
                finished.notify_all();
            }
            else if (draws && ! jobs.empty())
            {
                auto job = std::move (jobs.front());
                jobs.pop_front();
                guard.unlock();
                job();
                // Destroys what the job captured before it counts as finished, and outside the
                // lock.
                job = nullptr;
                guard.lock();
                --unfinishedJobs;
                // Callers and job waiters share this condition with different tests, so all must
                // be woken.
                finished.notify_all();
            }
        }
    }

    std::mutex lock;
    std::condition_variable wake, finished;
    std::deque<std::shared_ptr<Call>> helpers;
    std::deque<std::function<void()>> jobs;
    int unfinishedJobs = 0, helperCount = 0, drawingHelperCount = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

JUCE_IMPLEMENT_SINGLETON (SharedThreads)
} // namespace

void runOnWorkerThreads (const std::function<void()>& work, Sharing sharing)
{
    SharedThreads::getInstance()->runEverywhere (work, sharing);
}

void runInBackground (std::function<void()> job)
{
    SharedThreads::getInstance()->queue (std::move (job));
}

void waitForBackgroundJobs()
{
    // Without an instance no job was ever queued, so no threads are started just to wait.
    if (auto* threads = SharedThreads::getInstanceWithoutCreating())
        threads->waitForJobs();
}
