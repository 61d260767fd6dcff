#pragma once

#include <juce_core/juce_core.h>

#include <thread>
#include <vector>

// Runs work on this thread and on up to seven more at once, returning when all are done. The
// work takes its items from a shared counter, so the result must not depend on who does which.
template <typename Work>
void runOnWorkerThreads (Work&& work)
{
    const int threadCount = juce::jlimit (1, 8, (int) std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (int i = 1; i < threadCount; ++i)
        helpers.emplace_back ([&work] { work(); });
    work();
    for (auto& helper : helpers)
        helper.join();
}
