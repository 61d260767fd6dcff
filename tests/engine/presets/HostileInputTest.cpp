// Damaged and hostile texts and files reach the processor through host states, preset files
// and the preset a state names. Each must be refused at once and change nothing.
#include "editor/view/StandaloneSettings.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/StateBlock.h"
#include "tests/support/TempHome.h"
#include "tests/support/Watchdog.h"
#include "tests/support/WorstTexts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The search resumes behind the inserted text, so a replacement that contains the searched word is
// not replaced again. With ROOT to STATE in "<ROOT></ROOT>", the first match is at 1 and the next
// search starts at 6. The searched word must not be empty, since an empty one matches at every
// position.
std::string replaceAll (std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
        text.replace (at, from.size(), to);

    return text;
}

struct Hostile
{
    const char* what;
    std::string text; // ROOT stands for the root element's name
};

// A pipe that nobody writes to: a parser that opens it waits for ever.
std::vector<Hostile> hostileTexts (const juce::File& fifo)
{
    // Opening tags only, none of them closed: 30000 times 7 characters, so 210000 bytes that each
    // go one level deeper.
    std::string deep;

    for (int i = 0; i < 30000; ++i)
        deep += "<PARAM>";

    // Every text but the first sets comp to a plain 1, so a reader that applied the values before
    // it noticed the damage would be caught by the comparison of parameter values.
    return {
        { "self-referencing entity", "<!DOCTYPE ROOT [<!ENTITY a \"&a;\">]><ROOT value=\"&a;\"><PARAM id=\"comp\" value=\"&a;\"/></ROOT>" },
        { "external id naming a pipe", "<!DOCTYPE ROOT SYSTEM \"" + fifo.getFullPathName().toStdString() + "\"><ROOT><PARAM id=\"comp\" value=\"1\"/></ROOT>" },
        { "external id, relative", "<!DOCTYPE ROOT SYSTEM \"x.dtd\"><ROOT><PARAM id=\"comp\" value=\"1\"/></ROOT>" },
        { "processing instruction before text", "<ROOT><?x?>a<PARAM id=\"comp\" value=\"1\"/></ROOT>" },
        { "processing instruction after a slash", "<ROOT><PARAM id=\"comp\" value=\"1\"/<?x?>></ROOT>" },
        { "cut UTF-8 sequence", "<ROOT><PARAM id=\"comp\" value=\"1\"/>x\xf8" },
        { "30000 levels", "<ROOT><PARAM id=\"comp\" value=\"1\"/>" + deep },
    };
}

class HostileInput : public ::testing::Test
{
protected:
    // Gives the processor values, a program and an editor scale of its own, so that a refused
    // input has something to disturb. The pipe is checked with EXPECT because the fatal ASSERT
    // macros return from the function and cannot be used in a constructor.
    HostileInput()
    {
        home.presetFolder().createDirectory();
        fifo = home.root.getChildFile ("pipe");
        EXPECT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        processor.setPlainValue ("comp", 3.0);
        processor.setCurrentProgram (2);
        processor.setPlainValue ("grind", 1.0);
        processor.editorScale = 1.5f;
    }

    // What a refused input must leave alone. The floats are compared exactly, which works because
    // both sides are read the same way from parameters nobody touched. The preset snapshot takes
    // part through its size alone.
    struct Observed
    {
        std::map<juce::String, float> values;
        int program;
        float scale;
        juce::String preset;
        int snapshotSize;

        bool operator== (const Observed& o) const
        {
            return values == o.values && program == o.program && scale == o.scale && preset == o.preset
                   && snapshotSize == o.snapshotSize;
        }
    };

    Observed observe()
    {
        Observed o;

        for (const char* id : ParameterIds::all)
        {
            // The lookup gives null for an unknown id, so each entry of ParameterIds::all has to
            // exist in the processor's parameter tree.
            auto* param = processor.apvts.getParameter (id);
            o.values[id] = param->convertFrom0to1 (param->getValue());
        }

        o.program = processor.getCurrentProgram();
        o.scale = processor.editorScale.load();
        o.preset = processor.getUserPresetName();
        o.snapshotSize = processor.getPresetSnapshot().size();
        return o;
    }

    // setStateInformation returns nothing, so callers learn whether the text was taken only by
    // looking at the processor afterwards.
    void restore (const std::string& text)
    {
        const auto block = blockFor (text);
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    // Replaces a preset of the same name, which lets the loops reuse one file. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void writePreset (const juce::String& name, const std::string& text)
    {
        ASSERT_TRUE (home.presetFolder().getChildFile (name + ".quorvel").replaceWithData (text.data(), text.size()));
    }

    // Declared before the processor, so the temporary home is in place before the processor is
    // built and outlasts its destruction.
    TempHome home;
    juce::File fifo;
    QuorvelProcessor processor;
};
} // namespace

TEST_F (HostileInput, StatesAreRefusedAndChangeNothing)
{
    // Taken once for all the texts: none may change anything, so the same reading holds to the end
    // of the loop.
    const auto before = observe();

    for (const auto& c : hostileTexts (fifo))
    {
        Watchdog watchdog (std::string ("setStateInformation: ") + c.what);
        restore (replaceAll (c.text, "ROOT", "STATE"));
        EXPECT_TRUE (observe() == before) << c.what;
    }
}

TEST_F (HostileInput, PresetFilesAreRefusedAndChangeNothing)
{
    const auto before = observe();

    for (const auto& c : hostileTexts (fifo))
    {
        Watchdog watchdog (std::string ("loadUserPreset: ") + c.what);
        writePreset ("Hostile", replaceAll (c.text, "ROOT", "QUORVEL_PRESET"));
        // Unlike a state, a preset load reports its refusal, so both the result and the untouched
        // processor are checked.
        EXPECT_FALSE (processor.loadUserPreset ("Hostile")) << c.what;
        EXPECT_TRUE (observe() == before) << c.what;
    }
}

TEST_F (HostileInput, AStateNamingAHostilePresetRestoresWithAnEmptySnapshot)
{
    for (const auto& c : hostileTexts (fifo))
    {
        Watchdog watchdog (std::string ("capturePresetSnapshot: ") + c.what);
        writePreset ("Hostile", replaceAll (c.text, "ROOT", "QUORVEL_PRESET"));
        restore ("<STATE userPreset=\"Hostile\"><PARAM id=\"comp\" value=\"6.0\"/></STATE>");

        // The state itself is sound and applies; only the file it names is refused.
        EXPECT_EQ (processor.getUserPresetName(), "Hostile") << c.what;
        EXPECT_EQ (processor.getPresetSnapshot().size(), 0) << c.what;
        // With an empty snapshot there is nothing to differ from, so the preset must not show as
        // modified although comp was just set to 6.
        EXPECT_FALSE (processor.isPresetModified()) << c.what;
        auto* comp = processor.apvts.getParameter ("comp");
        EXPECT_FLOAT_EQ (comp->convertFrom0to1 (comp->getValue()), 6.0f) << c.what;
    }
}

TEST_F (HostileInput, PipesDevicesAndHugeFilesAreNeitherListedNorRead)
{
    const auto folder = home.presetFolder();
    const std::string sound = "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"1\"/></QUORVEL_PRESET>";
    writePreset ("Good", sound);

    // Opening a pipe for reading waits for a writer, and reading /dev/zero to its end never
    // finishes, so either would hang a loader that went by the file's name alone.
    ASSERT_EQ (::mkfifo (folder.getChildFile ("Pipe.quorvel").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (folder.getChildFile ("Zero.quorvel"), false));
    ASSERT_TRUE (folder.getChildFile ("Good.quorvel").createSymbolicLink (folder.getChildFile ("Linked.quorvel"), false));

    // Sound XML, padded past any size a preset has with a comment.
    writePreset ("Huge", "<QUORVEL_PRESET><!--" + std::string (20 * 1024 * 1024, ' ') + "--><PARAM id=\"comp\" value=\"1\"/></QUORVEL_PRESET>");

    {
        Watchdog watchdog ("listing presets beside a pipe and a device");
        // The order counts in this comparison too. Huge is missing from the list although it is a
        // regular file with sound XML, so the size already matters when listing.
        EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "Good", "Linked" }));
    }

    for (const char* name : { "Pipe", "Zero", "Huge" })
    {
        Watchdog watchdog (std::string ("loading ") + name);
        // Read again for each name, because the restore at the end of a pass is accepted and
        // changes the processor.
        const auto before = observe();
        EXPECT_FALSE (processor.loadUserPreset (name)) << name;
        EXPECT_TRUE (observe() == before) << name;

        restore (std::string ("<STATE userPreset=\"") + name + "\"/>");
        EXPECT_EQ (processor.getPresetSnapshot().size(), 0) << name;
    }

    // A link to a regular preset is followed.
    EXPECT_TRUE (processor.loadUserPreset ("Linked"));
}

TEST_F (HostileInput, TheSlowestTextsOfEachKindAreReadAndAnythingBeyondIsRefused)
{
    // Well beyond what these reads take, well within what the framework took over texts like
    // those refused here (seconds each).
    constexpr std::chrono::seconds limit (10);
    const auto settingsFile = home.root.getChildFile ("Quorvel.settings");

    // One set of inputs for the three readers. Settings hold several texts because two shapes are
    // tried: many names and many values.
    struct Texts
    {
        std::string state, preset;
        std::vector<std::string> settings;
    };
    const Texts atTheBounds {
        WorstTexts::distinctNames (XmlScreen::stateBounds, "STATE"),
        WorstTexts::distinctNames (XmlScreen::presetBounds, "QUORVEL_PRESET"),
        { WorstTexts::distinctNames (XmlScreen::settingsBounds, "PROPERTIES"), WorstTexts::manyValues() },
    };
    // These counts are fixed numbers, while the set above follows the XmlScreen bounds. If those
    // bounds are raised past them, the counts must grow as well or the texts will be accepted.
    const Texts beyond {
        WorstTexts::shortNames (170000, 0, "STATE"),
        WorstTexts::shortNames (0, 140000, "QUORVEL_PRESET"),
        { WorstTexts::shortNames (170000, 0, "PROPERTIES"), WorstTexts::manyValues ("x", 37500) },
    };

    for (const auto* texts : { &atTheBounds, &beyond })
    {
        // The loop runs over pointers, which spares copying the large texts and lets the address
        // tell which set this is.
        const bool accepted = texts == &atTheBounds;
        SCOPED_TRACE (accepted ? "at the bounds" : "beyond them");
        // Has to be read inside the loop: the first set is accepted and changes the processor, so
        // the second needs a fresh starting point.
        const auto before = observe();

        {
            Watchdog watchdog ("restoring a state of many names", limit);
            restore (texts->state);
            // Checks both ways: an accepted state must make a difference, a refused one must make
            // none.
            EXPECT_EQ (observe() == before, ! accepted); // a state without values gives the defaults
        }

        {
            Watchdog watchdog ("loading a preset of many names", limit);
            writePreset ("Names", texts->preset);
            EXPECT_EQ (processor.loadUserPreset ("Names"), accepted);
        }

        for (const auto& text : texts->settings)
        {
            Watchdog watchdog ("checking a settings file", limit);
            ASSERT_TRUE (settingsFile.replaceWithData (text.data(), text.size()));
            // Only the verdict on the file is asked for; the processor takes no part in this
            // check.
            EXPECT_EQ (StandaloneSettings::isSafeToRead (settingsFile), accepted);
        }
    }
}
