#include "engine/QuorvelProcessor.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

// Hosts make program and state calls on threads of their own while the editor reads the same
// members on the message thread and the audio thread keeps processing. Built with
// -fsanitize=thread this also shows any data race on those members.
TEST (PresetThreading, HostCallsEditorReadsAndAudioTogether)
{
    // Declared before the processor, so it is destroyed after it.
    TempHome home;
    QuorvelProcessor processor;
    processor.setPlayConfigDetails (1, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    processor.setPlainValue ("comp", 3.0);
    ASSERT_TRUE (processor.saveUserPreset ("A"));
    processor.setPlainValue ("comp", 6.0);
    ASSERT_TRUE (processor.saveUserPreset ("B"));

    // Atomic because the audio thread and the test thread share them; the plain bools below stay
    // on the test thread.
    std::atomic<bool> stop { false };
    std::atomic<bool> audioFinite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        int phase = 0;

        while (! stop.load())
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (0, i, 0.3f * std::sin (0.03f * (float) phase++));
            // The buffer is reused and still holds the last block's output, so the second channel
            // is emptied.
            buffer.clear (1, 0, buffer.getNumSamples());

            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        audioFinite = false;
            ++blocks;
        }
    });

    std::thread host ([&]
    {
        juce::MemoryBlock state;
        for (int i = 0; i < 400; ++i)
        {
            processor.setCurrentProgram (i % 6);
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());
            if (i % 3 == 0)
                processor.loadUserPreset ("A");
            // Rewrites B eight times (i = 0, 50 up to 350) while the test thread may be loading
            // it.
            if (i % 50 == 0)
                processor.saveUserPreset ("B");
        }
    });

    const juce::StringArray knownNames { "", "A", "B" };
    bool namesValid = true, programsValid = true, scalesValid = true;

    for (int i = 0; i < 400; ++i)
    {
        processor.editorScale = (i % 2 == 0) ? 1.25f : 1.5f;
        const auto scale = processor.editorScale.load();
        scalesValid = scalesValid && (scale == 1.0f || scale == 1.25f || scale == 1.5f);

        namesValid = namesValid && knownNames.contains (processor.getUserPresetName());
        const auto program = processor.getCurrentProgram();
        programsValid = programsValid && processor.getProgramName (program).isNotEmpty();

        processor.isPresetModified();
        processor.getPresetSnapshot();
        processor.getUserPresetNames();

        if (i % 7 == 0)
            processor.loadUserPreset ("B");
        if (i % 11 == 0)
            processor.setCurrentProgram (i % 6);
    }

    host.join();
    // The other loops may end early, so this waits until at least ten blocks back the finite
    // check.
    while (blocks.load() < 10)
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_TRUE (namesValid);
    EXPECT_TRUE (programsValid);
    EXPECT_TRUE (scalesValid);
    EXPECT_TRUE (audioFinite.load());

    // Whatever came last, the members agree with each other again.
    const auto name = processor.getUserPresetName();
    // A program's snapshot has 9 entries and a saved preset's has 10, so the size must fit the
    // name.
    EXPECT_EQ (processor.getPresetSnapshot().size(), name.isEmpty() ? 9 : 10) << name;

    juce::MemoryBlock first, second;
    processor.getStateInformation (first);
    QuorvelProcessor fresh;
    fresh.setStateInformation (first.getData(), (int) first.getSize());
    fresh.getStateInformation (second);
    EXPECT_EQ (first, second);
    // Just the files of A and B remain, with no temporary file beside them.
    EXPECT_EQ (home.presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

namespace
{
// A host that serves each reported edit under a lock of its own, while another of its threads
// asks for the state and waits for it under that lock. Had the processor held a lock of its own
// while reporting, the state would not come within the wait.
struct LockingHost final : public juce::AudioProcessorListener
{
    explicit LockingHost (QuorvelProcessor& p) : processor (p) { processor.addListener (this); }
    ~LockingHost() override
    {
        processor.removeListener (this);
        others.clear();
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        ++edits;

        if (stateWaitedFor > 0) // one wait shows it; the rest would only take as long
            return;

        const std::lock_guard<std::mutex> hostLock (mutex);
        // Kept beyond this call: a thread still waiting for the processor is joined at the end.
        const auto askForState = [this]
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
        };
        others.push_back (std::async (std::launch::async, askForState));

        if (others.back().wait_for (std::chrono::seconds (5)) != std::future_status::ready)
            ++stateWaitedFor;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    QuorvelProcessor& processor;
    std::mutex mutex;
    std::vector<std::future<void>> others;
    int edits = 0;
    int stateWaitedFor = 0;
};
} // namespace

TEST (PresetThreading, EditsReachTheHostWithNoLockOfTheProcessorHeld)
{
    TempHome home;
    QuorvelProcessor processor;
    processor.setPlainValue ("comp", 3.0);
    ASSERT_TRUE (processor.saveUserPreset ("Held"));
    processor.setCurrentProgram (4);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    LockingHost host (processor);

    processor.setCurrentProgram (2);
    EXPECT_EQ (host.edits, 9);
    ASSERT_TRUE (processor.loadUserPreset ("Held"));
    EXPECT_EQ (host.edits, 19);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_GT (host.edits, 19);

    EXPECT_EQ (host.stateWaitedFor, 0);
}
