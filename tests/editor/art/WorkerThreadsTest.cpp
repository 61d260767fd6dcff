#include "editor/art/WorkerThreads.h"
#include "editor/art/ArtMemory.h"

#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Every item is done once, by several threads; a job may share its own work out the same way
// (the shared threads then help themselves), and waiting for the jobs returns once all are done.
TEST (WorkerThreads, ItemsAreDoneOnceAndJobsCanShareTheirWork)
{
    const Watchdog watchdog ("the shared threads");

    std::vector<std::atomic<int>> done (20000);
    std::atomic<int> next { 0 };
    runOnWorkerThreads ([&]
                        {
                            for (int i = next++; i < (int) done.size(); i = next++)
                                ++done[(size_t) i]; });
    for (auto& count : done)
        ASSERT_EQ (count.load(), 1);

    // Work that cannot end before a second thread has joined it (the watchdog ends a hang).
    if (std::thread::hardware_concurrency() > 1)
    {
        std::atomic<int> inside { 0 };
        runOnWorkerThreads ([&]
                            {
                                ++inside;
                                while (inside.load() < 2)
                                    std::this_thread::yield(); });
        EXPECT_GE (inside.load(), 2);
    }

    // More jobs than threads, each sharing out work of its own.
    std::atomic<int> total { 0 };
    for (int job = 0; job < 24; ++job)
        runInBackground ([&total]
                         {
                             std::atomic<int> item { 0 };
                             runOnWorkerThreads ([&]
                                                 {
                                                     while (item++ < 1000)
                                                         ++total; }); });
    waitForBackgroundJobs();
    EXPECT_EQ (total.load(), 24 * 1000);
}

// Art memory behaves as the framework's own: images start cleared and draw, copy and convert
// the same, small or large; vectors keep what is put in them.
TEST (ArtMemory, ImagesAndBuffersBehaveAsOrdinaryOnes)
{
    for (auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
        for (auto size : { juce::Point<int> (31, 7), juce::Point<int> (701, 333) })
        {
            auto art = makeArtImage (format, size.x, size.y);
            juce::Image plain (format, size.x, size.y, true);
            ASSERT_EQ (art.getFormat(), format);
            ASSERT_EQ (art.getBounds(), plain.getBounds());

            for (auto* image : { &art, &plain })
            {
                juce::Graphics g (*image);
                g.setColour (juce::Colour (0xc08040f0));
                g.fillEllipse (2.5f, 1.5f, (float) size.x * 0.7f, (float) size.y * 0.8f);
            }

            const auto copy = art.createCopy();
            const auto converted = art.convertedToFormat (juce::Image::ARGB);
            const auto plainConverted = plain.convertedToFormat (juce::Image::ARGB);
            int differing = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    differing += (art.getPixelAt (x, y) != plain.getPixelAt (x, y)) + (copy.getPixelAt (x, y) != plain.getPixelAt (x, y))
                                 + (converted.getPixelAt (x, y) != plainConverted.getPixelAt (x, y));
            EXPECT_EQ (differing, 0) << format << " " << size.x;
        }

    std::vector<int, ArtAllocator<int>> numbers;
    for (int i = 0; i < 300000; ++i)
        numbers.push_back (i);
    EXPECT_EQ (numbers[123456], 123456);
    EXPECT_EQ (numbers.back(), 299999);
}
