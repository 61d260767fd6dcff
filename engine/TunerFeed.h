#pragma once

#include <atomic>
#include <vector>

// Stand-in for the feed until the signal chain lands with the real one.
struct TunerFeed
{
    int capacity = 8192;
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::vector<float> ring = std::vector<float> (8192, 0.0f);
    std::vector<float> history;
    std::vector<float> yinBuffer;
    int historyCount = 0;
    int decimation = 8;
    int decimationCounter = 0;
    double sampleRate = 6000.0;
};
