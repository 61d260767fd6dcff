// Replays, under a watchdog, every input the fuzz targets found (and the seeds they start
// from) through the same actions as the targets: nothing may crash, hang or give
// non-finite output.
#include "tests/fuzz/FuzzActions.h"
#include "tests/support/TempHome.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

namespace
{
// Takes the files lying directly in the two folders named after the target, without descending
// into subfolders. A folder that is not there adds no files, so the caller has to check that
// something was found.
juce::Array<juce::File> inputsOf (const char* target)
{
    const juce::File source (QUORVEL_TEST_SOURCE_DIR);
    juce::Array<juce::File> files;

    for (const auto& folder : { source.getChildFile ("engine/presets/fuzz-finds").getChildFile (target),
                                source.getChildFile ("fuzz/corpus").getChildFile (target) })
        files.addArray (folder.findChildFiles (juce::File::findFiles, false));

    return files;
}

template <typename Action>
void replay (const char* target, Action&& action)
{
    const auto files = inputsOf (target);
    // Without this, a mistyped target or a moved folder would leave the loop with nothing to do
    // and the test would pass.
    ASSERT_FALSE (files.isEmpty()) << target;

    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        // Made anew for each file and after loading it, so its scope covers the action alone and
        // it carries the path of the input being run.
        Watchdog watchdog (file.getFullPathName().toStdString());
        // A failed action does not end the loop, so the files after it are still replayed.
        EXPECT_TRUE (action (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize())) << file.getFileName();
    }
}
} // namespace

TEST (FuzzFinds, StatesReplay)
{
    TempHome home;
    QuorvelProcessor processor;
    FuzzActions::prepare (processor);
    // Both processors are made once and serve every input, so a file runs on whatever the earlier
    // ones left behind.
    QuorvelProcessor reopened;
    replay ("state", [&] (const std::uint8_t* data, std::size_t size)
            { return FuzzActions::restoreStateAndReopen (processor, reopened, data, size); });
}

TEST (FuzzFinds, PresetFilesReplay)
{
    TempHome home;
    QuorvelProcessor processor;
    FuzzActions::prepare (processor);
    replay ("preset", [&] (const std::uint8_t* data, std::size_t size) { return FuzzActions::loadPresetFile (processor, data, size); });
}

TEST (FuzzFinds, StandaloneSettingsReplay)
{
    TempHome home;
    QuorvelProcessor processor;
    FuzzActions::prepare (processor);
    const auto folder = home.root.getChildFile ("settings");
    replay ("settings", [&] (const std::uint8_t* data, std::size_t size) { return FuzzActions::readSettingsFile (processor, folder, data, size); });
}

TEST (FuzzFinds, ScreenedTextsReplay)
{
    replay ("xmlscreen", [] (const std::uint8_t* data, std::size_t size) { return FuzzActions::screenThenParse (data, size); });
}
