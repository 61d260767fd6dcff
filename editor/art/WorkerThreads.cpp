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
        const int count = juce::jlimit (1, 8, (int) std::thread::hardware_concurrency()) - 1;
        for (int i = 0; i < juce::jmax (1, count); ++i)
            threads.emplace_back ([this]
                                  { serve(); });
        helperCount = count;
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
        clearSingletonInstance();
    }

    // One call of runOnWorkerThreads: how many of its copies are running.
    struct Call
    {
        const std::function<void()>* work = nullptr;
        int running = 0;
    };

    void runEverywhere (const std::function<void()>& work, int maximumHelpers)
    {
        auto call = std::make_shared<Call>();
        call->work = &work;
        {
            const std::lock_guard<std::mutex> guard (lock);
            for (int i = 0; i < juce::jmin (helperCount, maximumHelpers); ++i)
                helpers.push_back (call);
        }
        wake.notify_all();

        work();

        // Copies not started yet are no longer needed; those running finish their items.
        std::unique_lock<std::mutex> guard (lock);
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
        wake.notify_one();
    }

    void waitForJobs()
    {
        std::unique_lock<std::mutex> guard (lock);
        finished.wait (guard, [this]
                       { return unfinishedJobs == 0; });
    }

    JUCE_DECLARE_SINGLETON (SharedThreads, false)

private:
    void serve()
    {
        std::unique_lock<std::mutex> guard (lock);
        for (;;)
        {
            wake.wait (guard, [this]
                       { return stopping || ! helpers.empty() || ! jobs.empty(); });
            if (stopping && helpers.empty() && jobs.empty())
                return;

            // Helping with work under way comes before starting another job.
            if (! helpers.empty())
            {
                auto call = helpers.front();
                helpers.pop_front();
                ++call->running;
                guard.unlock();
                (*call->work)();
                guard.lock();
                --call->running;
                finished.notify_all();
            }
            else
            {
                auto job = std::move (jobs.front());
                jobs.pop_front();
                guard.unlock();
                job();
                job = nullptr;
                guard.lock();
                --unfinishedJobs;
                finished.notify_all();
            }
        }
    }

    std::mutex lock;
    std::condition_variable wake, finished;
    std::deque<std::shared_ptr<Call>> helpers;
    std::deque<std::function<void()>> jobs;
    int unfinishedJobs = 0, helperCount = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

JUCE_IMPLEMENT_SINGLETON (SharedThreads)
} // namespace

void runOnWorkerThreads (const std::function<void()>& work, int helpers)
{
    SharedThreads::getInstance()->runEverywhere (work, helpers);
}

void runInBackground (std::function<void()> job)
{
    SharedThreads::getInstance()->queue (std::move (job));
}

void waitForBackgroundJobs()
{
    if (auto* threads = SharedThreads::getInstanceWithoutCreating())
        threads->waitForJobs();
}
