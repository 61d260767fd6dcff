/*
 * Opens and closes the VST3's editor six times while a second thread keeps processing audio
 * through the same instance. JUCE finds the plug-in by its bundle folder, and the instance is
 * prepared before the audio thread starts.
 */
#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/support/AudioThread.h"

#include <gtest/gtest.h>

namespace
{
juce::File vst3Bundle()
{
    return juce::File (QUORVEL_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}
} // namespace

// The plug-in's own editor opens at its design size and can be opened and closed again and
// again while the host keeps processing.
TEST (Vst3Editor, OpensAndClosesRepeatedlyWhileAudioRuns)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3Bundle().getFullPathName());
    ASSERT_EQ (found.size(), 1);

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    ASSERT_NE (instance, nullptr) << error;
    instance->prepareToPlay (48000.0, 256);

    AudioThread audio (*instance, std::chrono::milliseconds (1));

    for (int i = 0; i < 6; ++i)
    {
        // Owned by this pass alone, so each editor is destroyed before the next one is created.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        if (editor == nullptr)
        {
            ADD_FAILURE() << "no editor";
            continue;
        }

        EXPECT_EQ (editor->getWidth(), 690);
        EXPECT_EQ (editor->getHeight(), 596);
        juce::Thread::sleep (20);
    }

    // Joins the thread, so no block is still running when the resources are released.
    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
    instance->releaseResources();
}
