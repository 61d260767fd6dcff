/*
 * Exercises saving, listing and loading of user presets through a real processor, on real files
 * under a temporary home. The tests compare what lies on disk, the parameter values in their own
 * units, and what the processor reports: preset name, snapshot of the values read, and modified
 * mark. Files a save would not produce are written directly, so that loading and listing meet odd
 * names, broken text and values out of range. Failed saves are provoked with blocked paths and
 * with a child process under a file size limit. Input and output gain are checked throughout to
 * stay outside presets.
 */
#include "engine/QuorvelProcessor.h"
#include "tests/support/TempHome.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// GoogleTest builds a new fixture for each test, so each one starts with its own home and with a
// processor at its default values.
class UserPresets : public ::testing::Test
{
protected:
    // Turns the normalised 0 to 1 value into the parameter's own units. The id must name an
    // existing parameter, since the pointer is used unchecked.
    float plain (const char* id)
    {
        auto* param = processor.apvts.getParameter (id);
        return param->convertFrom0to1 (param->getValue());
    }

    // Goes around saveUserPreset, so a file can hold text or a name that a save would not write.
    // The ASSERT leaves only this helper: a failed write is reported, but the calling test runs
    // on.
    void writePreset (const juce::String& fileName, const juce::String& text)
    {
        home.presetFolder().createDirectory();
        ASSERT_TRUE (home.presetFolder().getChildFile (fileName).replaceWithText (text));
    }

    // Folders and stray files are included, so a temporary file left by a save shows up. Sorted,
    // because a directory gives its entries in no fixed order.
    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;
        for (const auto& f : home.presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    // Keyed by id so that two calls can be compared whole, which shows a change in any parameter,
    // including the ones a test did not expect to move.
    std::map<juce::String, float> allValues()
    {
        std::map<juce::String, float> values;
        for (const char* id : ParameterIds::all)
            values[id] = plain (id);
        return values;
    }

    // Must stay above the processor: members are built in this order and destroyed in reverse, so
    // the temporary home is there for the processor's whole life.
    TempHome home;
    QuorvelProcessor processor;
};
} // namespace

// The count is in characters, not bytes: a two-byte character repeated 118 times makes 236 bytes.
juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), times);
}

// Each name is saved from a clean start and the result compared in four places: the folder, the
// current name, the list and a load by the cleaned name.
TEST_F (UserPresets, SaveCleansTheNameIntoTheFileName)
{
    struct Case
    {
        juce::String name;
        juce::String expected; // empty: refused
    };
    const juce::String letters200 = juce::String::repeatedString ("b", 200);
    // Trimming comes before the removal of forbidden characters, so "? Bass" keeps the space that
    // followed the question mark. Separators go but dots stay, which turns "../up" into "..up".
    // Plain letters stop at 128 characters; wider ones meet the limit of 235 bytes first, and a
    // character is not split: 78 of three bytes make 234, and 79 would make 237. With a leading
    // "a", 58 of four bytes make 233.
    const Case cases[] = {
        { " Low End ", "Low End" },
        { "Bass/Mid?", "BassMid" },
        { "???", "" },
        { "   ", "" },
        { "", "" },
        { "? Bass", " Bass" },
        { letters200, letters200.substring (0, 128) },
        { "a.b", "a.b" },
        { "../up", "..up" },
        { "~home", "~home" },
        // A file name holds 255 bytes: the name keeps 8 for ".quorvel" and 12 for the suffix
        // of the temporary file a save writes first, so at most 235 bytes of UTF-8.
        { repeated ("\xc3\xa9", 118), repeated ("\xc3\xa9", 117) },         // 2 bytes each
        { repeated ("\xe9\x9f\xb3", 100), repeated ("\xe9\x9f\xb3", 78) }, // 3 bytes each
        { repeated ("\xf0\x9f\x8e\xb8", 61), repeated ("\xf0\x9f\x8e\xb8", 58) }, // 4 bytes each
        { "a" + repeated ("\xf0\x9f\x8e\xb8", 60), "a" + repeated ("\xf0\x9f\x8e\xb8", 58) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        // Without the folder from the case before, its existence afterwards tells whether this
        // case created it.
        home.presetFolder().deleteRecursively();
        // Choosing a program clears the user preset name, so the empty name expected after a
        // refusal is not left to chance by an earlier save.
        processor.setCurrentProgram (0);

        const bool saved = processor.saveUserPreset (c.name);
        EXPECT_EQ (saved, c.expected.isNotEmpty());

        if (saved)
        {
            // The whole folder is compared, so a second file or a leftover temporary one fails the
            // case too.
            EXPECT_EQ (filesInFolder(), juce::StringArray (c.expected + ".quorvel"));
            EXPECT_EQ (processor.getUserPresetName(), c.expected);
            EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray (c.expected));
            EXPECT_FALSE (processor.isPresetModified());
            EXPECT_TRUE (processor.loadUserPreset (c.expected));
        }
        else
        {
            // A name with nothing left must be refused before the folder is created.
            EXPECT_FALSE (home.presetFolder().exists());
            EXPECT_EQ (processor.getUserPresetName(), "");
        }
    }

    // Nothing was written outside the preset folder.
    EXPECT_EQ (home.presetFolder().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    // The last case is one that saves, so the folders down to the presets exist here and the count
    // is one, not zero.
    EXPECT_EQ (home.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

namespace
{
// Takes the character as a number, since a lone surrogate or a noncharacter such as 0xfffe is
// awkward or impossible to write in a literal.
juce::String withCharacter (const char* before, juce::juce_wchar c, const char* after)
{
    return juce::String (before) + juce::String::charToString (c) + after;
}

// The block is what a host would store with its project; handing it to a second processor plays
// the reopening of that project.
juce::MemoryBlock stateOf (QuorvelProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

TEST_F (UserPresets, NamesWithCharactersXmlCannotHoldAreSavedWithoutThem)
{
    struct Case
    {
        juce::String name;
        juce::String expected; // empty: refused
    };
    // U+FFFE, U+FFFF and lone surrogates go, whether given as a number or as raw bytes. "bytes" is
    // joined on separately because a "b" straight after \x80 would be read as one more hex digit.
    // A name made only of such characters ends up empty and is refused.
    const Case cases[] = {
        { "Ba\fss", "Bass" },
        { "Esc\x1b[1m", "Esc[1m" },
        { "\x01Unit", "Unit" },
        { "Tab\tand\nline", "Tab\tand\nline" }, // XML holds these
        { withCharacter ("Non", 0xfffe, "char"), "Nonchar" },
        { withCharacter ("Non", 0xffff, "char"), "Nonchar" },
        { withCharacter ("Sur", 0xd800, "rogate"), "Surrogate" },
        { juce::String (juce::CharPointer_UTF8 ("Lone \xed\xb0\x80")) + "bytes", "Lone bytes" },
        { juce::String ("\x02\x03") + juce::String::charToString (0xfffe), "" },
        { "Bass \x02", "Bass " }, // trimmed before the removal, as for the removed file characters
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        home.presetFolder().deleteRecursively();
        processor.setCurrentProgram (0);
        // Saved as 3.5 and moved to 1.0 before the load, so the 3.5 found afterwards can only come
        // from the file.
        processor.setPlainValue ("comp", 3.5);

        const bool saved = processor.saveUserPreset (c.name);
        ASSERT_EQ (saved, c.expected.isNotEmpty());

        if (! saved)
            continue;

        EXPECT_EQ (processor.getUserPresetName(), c.expected);
        EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray (c.expected));
        processor.setPlainValue ("comp", 1.0);
        ASSERT_TRUE (processor.loadUserPreset (c.expected));
        EXPECT_FLOAT_EQ (plain ("comp"), 3.5f);

        // The state that names it is read back, by a host as by the standalone.
        const auto block = stateOf (processor);
        // A new processor holds the nine values of the default program. Ten in the snapshot, one
        // for each stored parameter, show that the state replaced them.
        QuorvelProcessor fresh;
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (fresh.getUserPresetName(), c.expected);
        EXPECT_EQ (fresh.getPresetSnapshot().size(), 10);
        EXPECT_FALSE (fresh.isPresetModified());
    }
}

// A listed name may differ from the name on disk, because characters XML cannot hold are left out.
// Loading has to find its way back from the listed name to the file with the original bytes.
TEST_F (UserPresets, EveryListedNameLoads)
{
    // Names put there by other programs, as bytes. Removed by name before the folder is: the
    // framework's own listing, which deletes it, copies such names past the end of its buffer.
    struct RawFiles
    {
        // Local to the test body, so it runs before the fixture's temporary home is destroyed, and
        // also when an ASSERT ends the test early.
        ~RawFiles()
        {
            for (const auto& path : paths)
                ::unlink (path.c_str());
        }

        std::vector<std::string> paths;
    } files;

    // Uses stdio because the names must reach the disk byte for byte. Each file carries its own
    // comp value, which later tells which file a name led to. The path is recorded before the file
    // is opened; unlinking one that was never created just fails.
    const auto write = [&] (const std::string& name, float comp)
    {
        home.presetFolder().createDirectory();
        const auto path = home.presetFolder().getFullPathName().toStdString() + "/" + name + ".quorvel";
        files.paths.push_back (path);
        const auto text = "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"" + std::to_string (comp) + "\"/></QUORVEL_PRESET>";
        auto* f = std::fopen (path.c_str(), "wb");
        ASSERT_NE (f, nullptr);
        std::fwrite (text.data(), 1, text.size(), f);
        std::fclose (f);
    };

    write ("Bass\f", 1.0f);
    write ("Sur\xed\xa0\x80", 2.0f); // a lone surrogate
    write ("Non\xef\xbf\xbe", 3.0f); // U+FFFE
    // Both this file and the next come out as "Twin" when cleaned. A comp of 4 after the load
    // means the exact name was taken, 5 would mean the other.
    write ("Twin", 4.0f); // listed once: the exact name wins
    write ("Twin\x01", 5.0f);
    write ("\x01\x02", 6.0f); // nothing left to list
    // Not UTF-8: overlong forms (one of them for U+0000), cut and stray bytes.
    write ("Over\xc0\xaf", 7.0f);
    // The name takes 4 + 2 + 200 + 8 = 214 bytes with its extension, still below the 255 a file
    // name may have.
    write ("Zero\xc0\x80" + std::string (200, 't'), 7.0f);
    // \xe9 opens a sequence of three bytes, which the "x" cuts short.
    write ("Cut\xe9x", 7.0f);
    write ("Stray\x80", 7.0f);

    const auto names = processor.getUserPresetNames();
    // The names that are not UTF-8 are left out altogether rather than repaired, and so is the one
    // that cleans to nothing.
    EXPECT_EQ (names, juce::StringArray ({ "Bass", "Non", "Sur", "Twin" }));

    const std::map<juce::String, float> values { { "Bass", 1.0f }, { "Sur", 2.0f }, { "Non", 3.0f }, { "Twin", 4.0f } };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        ASSERT_TRUE (processor.loadUserPreset (name));
        EXPECT_FLOAT_EQ (plain ("comp"), values.at (name));
        // The file holds comp alone, and the snapshot holds what was in the file, not a full set
        // filled up from the current values.
        EXPECT_EQ (processor.getPresetSnapshot().size(), 1);

        const auto block = stateOf (processor);
        QuorvelProcessor fresh;
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (fresh.getUserPresetName(), name);
        // The value must travel with the state as well as the name, so it is read from the new
        // processor's snapshot.
        EXPECT_EQ ((double) fresh.getPresetSnapshot()["comp"], (double) values.at (name));
    }

    // A name loaded as it is on disk is recorded in the state as it is listed.
    ASSERT_TRUE (processor.loadUserPreset ("Bass\f"));
    const auto block = stateOf (processor);
    QuorvelProcessor fresh;
    fresh.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (fresh.getUserPresetName(), "Bass");
}

// Pins the file format byte for byte: the order of the parameters, the indentation, the number
// format and the line ends. A change here changes the files users exchange.
TEST_F (UserPresets, SavedFileText)
{
    processor.setPlainValue ("comp", 7.25);
    processor.setPlainValue ("ampPresence", 3.0);
    processor.setPlainValue ("cab", 1.0);
    processor.setPlainValue ("grindOn", 0.0);
    // Input and output are moved off their defaults on purpose: neither may appear in the text
    // below.
    processor.setPlainValue ("input", -6.0);
    processor.setPlainValue ("output", 3.0);
    processor.setPlainValue ("grindBoost", 10.0);
    ASSERT_TRUE (processor.saveUserPreset ("Fixture"));

    // Parameters the test leaves alone are written too, with their current value, such as 8.5 for
    // ampBass. A saved preset is therefore complete and does not rely on later defaults.
    const char* expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "\r\n"
                           "<QUORVEL_PRESET name=\"Fixture\">\r\n"
                           "  <PARAM id=\"comp\" value=\"7.25\"/>\r\n"
                           "  <PARAM id=\"ampDrive\" value=\"5.0\"/>\r\n"
                           "  <PARAM id=\"ampPresence\" value=\"3.0\"/>\r\n"
                           "  <PARAM id=\"ampBass\" value=\"8.5\"/>\r\n"
                           "  <PARAM id=\"ampTreble\" value=\"5.0\"/>\r\n"
                           "  <PARAM id=\"grind\" value=\"5.0\"/>\r\n"
                           "  <PARAM id=\"scoop\" value=\"2.0\"/>\r\n"
                           "  <PARAM id=\"cab\" value=\"1.0\"/>\r\n"
                           "  <PARAM id=\"grindOn\" value=\"0.0\"/>\r\n"
                           "  <PARAM id=\"grindBoost\" value=\"10.0\"/>\r\n"
                           "</QUORVEL_PRESET>\r\n";

    const auto file = home.presetFolder().getChildFile ("Fixture.quorvel");
    // Read as raw data, so the carriage returns count in the comparison.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), juce::String (expected));
}

// 5.84 has no exact float; the nearest lies just below it, hence the digits 5.8399. Text rounded
// to "5.84" would read back as a different double than the parameter holds.
TEST_F (UserPresets, ValuesCarryAllDigitsOfTheFloat)
{
    processor.setPlainValue ("ampDrive", 5.84);
    ASSERT_TRUE (processor.saveUserPreset ("Digits"));

    const auto xml = juce::parseXML (home.presetFolder().getChildFile ("Digits.quorvel"));
    ASSERT_NE (xml, nullptr);
    const auto text = xml->getChildByAttribute ("id", "ampDrive")->getStringAttribute ("value");
    EXPECT_EQ (text.getDoubleValue(), (double) plain ("ampDrive"));
    EXPECT_TRUE (text.startsWith ("5.8399")) << text;
}

TEST_F (UserPresets, SaveOverwritesAndLoadRestores)
{
    processor.setPlainValue ("comp", 2.0);
    ASSERT_TRUE (processor.saveUserPreset ("Round"));
    // The second save goes to the same name without complaint, and the 3.0 expected after the load
    // proves that it replaced the 2.0.
    processor.setPlainValue ("comp", 3.0);
    ASSERT_TRUE (processor.saveUserPreset ("Round"));

    // Moves the processor away from the saved values, so that the load has something to restore.
    processor.setCurrentProgram (5);
    processor.setPlainValue ("input", 5.0);
    processor.setPlainValue ("output", -5.0);
    ASSERT_TRUE (processor.loadUserPreset ("Round"));

    EXPECT_FLOAT_EQ (plain ("comp"), 3.0f);
    // Never set in this test, so the preset was saved with its default of 5.0.
    EXPECT_FLOAT_EQ (plain ("ampDrive"), 5.0f);
    // Input and output keep what was set after the save, because a preset does not carry them.
    EXPECT_FLOAT_EQ (plain ("input"), 5.0f);
    EXPECT_FLOAT_EQ (plain ("output"), -5.0f);
    EXPECT_EQ (processor.getUserPresetName(), "Round");
    // Loading a user preset changes the values but not the number of the selected program.
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_FALSE (processor.isPresetModified());
}

TEST_F (UserPresets, LoadAcceptsAnyLetterCaseAndReadsOnlyWhatIsThere)
{
    // Besides comp, the file holds an unknown element, the two gains, an unknown id and a PARAM
    // without an id. All of these are passed over without failing the load.
    writePreset ("lower.quorvel",
                 "<quorvel_preset><param id=\"comp\" value=\"1.5\" extra=\"x\"/><other/>"
                 "<PARAM id=\"input\" value=\"9\"/><PARAM id=\"output\" value=\"9\"/>"
                 "<PARAM id=\"unknown\" value=\"9\"/><PARAM value=\"9\"/></quorvel_preset>");
    const auto before = allValues();

    ASSERT_TRUE (processor.loadUserPreset ("lower"));
    auto after = allValues();
    EXPECT_FLOAT_EQ (after["comp"], 1.5f);
    // With comp put back, one comparison covers all the other parameters: those absent from the
    // file must keep their values, not return to defaults.
    after["comp"] = before.at ("comp");
    EXPECT_EQ (after, before);
    EXPECT_EQ (processor.getUserPresetName(), "lower");
    // Parameters the file does not mention have nothing to be compared with, so they cannot set
    // the mark.
    EXPECT_FALSE (processor.isPresetModified());
}

// Five ways to fail: a wrong root element, text cut in the middle, no text, a folder with a
// preset's name, and no file. A refused load must change nothing.
TEST_F (UserPresets, LoadRefusesMissingMalformedAndForeignFiles)
{
    writePreset ("foreign.quorvel", "<OTHER_PRESET><PARAM id=\"comp\" value=\"1\"/></OTHER_PRESET>");
    writePreset ("broken.quorvel", "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"1\"");
    writePreset ("empty.quorvel", "");
    home.presetFolder().getChildFile ("folder.quorvel").createDirectory();

    processor.setCurrentProgram (2);
    const auto before = allValues();
    // Taken besides the values, since a failed load could leave the parameters alone and still
    // replace the snapshot behind the modified mark.
    const auto snapshot = processor.getPresetSnapshot();

    for (const char* name : { "foreign", "broken", "empty", "folder", "missing" })
    {
        EXPECT_FALSE (processor.loadUserPreset (name)) << name;
        EXPECT_EQ (allValues(), before) << name;
        EXPECT_EQ (processor.getUserPresetName(), "") << name;
        EXPECT_TRUE (processor.getPresetSnapshot() == snapshot) << name;
    }
}

// 25 is held at the top of the range, 10, and -3 at the bottom, 0. 4.567 goes to the nearest step
// of 0.01, and 0.7 on the cab switch becomes 1. Text that is no number counts as 0, not as absent.
TEST_F (UserPresets, OutOfRangeValuesAreClampedAndShowAsModified)
{
    writePreset ("wild.quorvel",
                 "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"25\"/><PARAM id=\"grind\" value=\"-3\"/>"
                 "<PARAM id=\"scoop\" value=\"4.567\"/><PARAM id=\"cab\" value=\"0.7\"/>"
                 "<PARAM id=\"ampBass\" value=\"abc\"/></QUORVEL_PRESET>");

    ASSERT_TRUE (processor.loadUserPreset ("wild"));
    EXPECT_FLOAT_EQ (plain ("comp"), 10.0f);
    EXPECT_FLOAT_EQ (plain ("grind"), 0.0f);
    EXPECT_FLOAT_EQ (plain ("scoop"), 4.57f);
    EXPECT_EQ (plain ("cab"), 1.0f);
    EXPECT_EQ (plain ("ampBass"), 0.0f);
    // The snapshot still says 25 while the parameter stands at 10, so the preset shows as modified
    // straight after loading.
    EXPECT_TRUE (processor.isPresetModified());
    EXPECT_DOUBLE_EQ ((double) processor.getPresetSnapshot()["comp"], 25.0);
}

// Text that reads as NaN is treated as if the entry were not there. An infinity is a value out of
// range like others, and 1e999 is one as well because it overflows a double.
TEST_F (UserPresets, NanCountsAsAbsentAndInfinitiesClampToTheRange)
{
    writePreset ("nan.quorvel",
                 "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"nan\"/><PARAM id=\"ampDrive\" value=\"inf\"/>"
                 "<PARAM id=\"grind\" value=\"1e999\"/><PARAM id=\"scoop\" value=\"-inf\"/>"
                 "<PARAM id=\"ampTreble\" value=\"-NaN\"/><PARAM id=\"ampBass\" value=\"3\"/></QUORVEL_PRESET>");
    processor.setPlainValue ("comp", 4.0);
    // Starts from the current values, so comp at 4.0 and ampTreble must come through the load
    // untouched.
    auto expected = allValues();
    expected["ampBass"] = 3.0f;
    expected["ampDrive"] = 10.0f;
    expected["grind"] = 10.0f;
    expected["scoop"] = 0.0f;

    ASSERT_TRUE (processor.loadUserPreset ("nan"));
    EXPECT_EQ (allValues(), expected);

    // The snapshot keeps the file's values, as for any value out of range, so the preset
    // shows as modified; only the NaN entries are missing.
    const auto snapshot = processor.getPresetSnapshot();
    // Six entries in the file less the two NaN ones.
    EXPECT_EQ (snapshot.size(), 4);
    EXPECT_FALSE (snapshot.contains ("comp"));
    EXPECT_FALSE (snapshot.contains ("ampTreble"));
    EXPECT_EQ ((double) snapshot["ampDrive"], std::numeric_limits<double>::infinity());
    EXPECT_EQ ((double) snapshot["scoop"], -std::numeric_limits<double>::infinity());
    EXPECT_TRUE (processor.isPresetModified());

    // Setting a value directly follows the same rules: NaN is ignored and an infinity stops at the
    // end of the range.
    processor.setPlainValue ("comp", std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ (plain ("comp"), 4.0f);
    processor.setPlainValue ("comp", std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ (plain ("comp"), 10.0f);
    processor.setPlainValue ("input", -std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ (plain ("input"), -24.0f);
}

TEST_F (UserPresets, NamesOutsideTheFolderAreNeverRead)
{
    // Bait files one level up and elsewhere, which a path in the name would reach.
    const char* bait = "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"1\"/></QUORVEL_PRESET>";
    home.presetFolder().createDirectory();
    home.presetFolder().getSiblingFile ("up.quorvel").replaceWithText (bait);
    home.presetFolder().getChildFile ("sub").createDirectory();
    home.presetFolder().getChildFile ("sub/inner.quorvel").replaceWithText (bait);
    home.root.getChildFile ("abs.quorvel").replaceWithText (bait);

    // A relative step up in both slash styles, a subfolder, an absolute path and a home path.
    // File::getChildFile follows absolute and home paths wherever they lead, so a name has to be
    // refused before it is used as one.
    const juce::String names[] = { "../up", "..\\up", "sub/inner", home.root.getChildFile ("abs").getFullPathName(),
                                   "~/abs" };

    for (const auto& name : names)
    {
        EXPECT_FALSE (processor.loadUserPreset (name)) << name;
        // 8.0 is the default; the bait files hold 1, so reading any of them would show here.
        EXPECT_FLOAT_EQ (plain ("comp"), 8.0f) << name;
        EXPECT_EQ (processor.getUserPresetName(), "") << name;
    }

    // The preset folder now contains only a subfolder, and the preset inside it is not listed.
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
}

TEST_F (UserPresets, ListingSkipsFoldersAndOtherFilesAndSortsNaturally)
{
    // Listing with no folder gives an empty list and does not create the folder.
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
    EXPECT_FALSE (home.presetFolder().exists());

    const char* body = "<QUORVEL_PRESET/>";
    for (const char* file : { "Preset 10.quorvel", "preset 2.quorvel", "alpha.quorvel", "Beta.quorvel",
                              "notes.txt", "old.quorvel.bak", "v1.2.quorvel" })
        writePreset (file, body);
    home.presetFolder().getChildFile ("Folder.quorvel").createDirectory();
    home.presetFolder().getChildFile ("Deep").createDirectory();
    home.presetFolder().getChildFile ("Deep/inner.quorvel").replaceWithText (body);

    // Letter case is ignored and numbers compare by value, so "preset 2" comes before "Preset 10".
    // Only the last extension is taken off, which keeps the dot in "v1.2". Folders, their contents
    // and other extensions are absent.
    EXPECT_EQ (processor.getUserPresetNames().joinIntoString ("|"), "alpha|Beta|preset 2|Preset 10|v1.2");

    for (const auto& name : processor.getUserPresetNames())
        EXPECT_TRUE (processor.loadUserPreset (name)) << name;
}

TEST_F (UserPresets, ABigFolderIsListedInOnePass)
{
    // A listing that checked each name against all before it took seconds over this many.
    constexpr int count = 60000;
    const auto folder = home.presetFolder().getFullPathName().toStdString();
    home.presetFolder().createDirectory();
    const std::string body = "<QUORVEL_PRESET/>";
    // Kept so that the files can be removed by path at the end.
    std::vector<std::string> paths;

    for (int i = 0; i < count; ++i)
    {
        paths.push_back (folder + "/Preset " + std::to_string (i) + ".quorvel");
        auto* f = std::fopen (paths.back().c_str(), "wb");
        ASSERT_NE (f, nullptr);
        std::fwrite (body.data(), 1, body.size(), f);
        std::fclose (f);
    }

    {
        // Lives in its own block, so the 20 seconds cover the listing and one load but not the
        // writing or removal of the files.
        Watchdog watchdog ("listing 60000 presets", std::chrono::seconds (20));
        const auto names = processor.getUserPresetNames();
        ASSERT_EQ (names.size(), count);
        EXPECT_EQ (names[0], "Preset 0");
        // Sorted as plain text, the last name would be "Preset 9999".
        EXPECT_EQ (names[count - 1], "Preset 59999");
        EXPECT_TRUE (processor.loadUserPreset (names[12345]));
    }

    for (const auto& path : paths)
        ::unlink (path.c_str());
}

TEST_F (UserPresets, ListingTakesOnlyTheExactExtensionAfterAName)
{
    const char* body = "<QUORVEL_PRESET/>";

    // The framework's wildcard search ignores letter case on Linux too.
    for (const char* file : { "x.quorvel", "x.QUORVEL", "y.Quorvel", ".quorvel", "z.quorvel.QUORVEL", "Demo.quorvel.tmp1a2b3c4d" })
        writePreset (file, body);

    // Accepting "x.QUORVEL" would give two files one listed name. ".quorvel" has no name before
    // the extension, and the last file has the form of a temporary one, whose 12 added characters
    // follow the extension.
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("x"));
    EXPECT_TRUE (processor.loadUserPreset ("x"));
}

TEST_F (UserPresets, ListingAndLoadingNeverCreateTheFolder)
{
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
    EXPECT_FALSE (processor.loadUserPreset ("x"));
    EXPECT_FALSE (processor.getPresetFolder().exists());
    EXPECT_EQ (processor.getPresetFolder(), home.presetFolder());
    // Not even the folder above the preset folder may appear: only a save has a reason to create
    // them.
    EXPECT_FALSE (home.appData().exists());
}

TEST_F (UserPresets, OldFolderMovesOnceWhenTheNewOneIsMissing)
{
    home.oldPresetFolder().createDirectory();
    home.oldPresetFolder().getChildFile ("Vintage.quorvel").replaceWithText ("<QUORVEL_PRESET/>");

    // Asking for the list is enough to trigger the move; no save or load is needed first.
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("Vintage"));
    EXPECT_FALSE (home.oldPresetFolder().exists());
    EXPECT_TRUE (home.presetFolder().getChildFile ("Vintage.quorvel").existsAsFile());
}

// An existing new folder wins as it is. The two are not merged, so the old preset stays on disk
// and unlisted.
TEST_F (UserPresets, NothingMovesWhenBothFoldersExist)
{
    home.oldPresetFolder().createDirectory();
    home.oldPresetFolder().getChildFile ("Vintage.quorvel").replaceWithText ("<QUORVEL_PRESET/>");
    writePreset ("Current.quorvel", "<QUORVEL_PRESET/>");

    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("Current"));
    EXPECT_TRUE (home.oldPresetFolder().getChildFile ("Vintage.quorvel").existsAsFile());
    EXPECT_FALSE (home.presetFolder().getChildFile ("Vintage.quorvel").exists());
}

TEST_F (UserPresets, FailedWritesReportFalseAndKeepWhatWasThere)
{
    ASSERT_TRUE (processor.saveUserPreset ("Kept"));
    // Makes the values differ from "Kept", so a failed save that still updated the name or the
    // snapshot would clear the modified mark checked below.
    processor.setPlainValue ("comp", 1.0);

    // A folder stands where the file should go.
    const auto blocker = home.presetFolder().getChildFile ("Blocked.quorvel");
    blocker.createDirectory();
    EXPECT_FALSE (processor.saveUserPreset ("Blocked"));
    EXPECT_TRUE (blocker.isDirectory());
    EXPECT_EQ (processor.getUserPresetName(), "Kept");
    EXPECT_TRUE (processor.isPresetModified());

    // A file stands where the preset folder should be.
    const auto keptText = home.presetFolder().getChildFile ("Kept.quorvel").loadFileAsString();
    const auto moved = home.root.getChildFile ("moved");
    // Moving the folder away frees its path for a plain file, and keeps the saved preset where it
    // can still be compared.
    ASSERT_TRUE (home.presetFolder().moveFileTo (moved));
    ASSERT_TRUE (home.presetFolder().replaceWithText ("not a folder"));
    EXPECT_FALSE (processor.saveUserPreset ("Kept"));
    EXPECT_EQ (home.presetFolder().loadFileAsString(), "not a folder");
    EXPECT_EQ (moved.getChildFile ("Kept.quorvel").loadFileAsString(), keptText);
    EXPECT_EQ (processor.getUserPresetName(), "Kept");
    // A file in the folder's place gives an empty list, not an error.
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
}

namespace
{
// Saves in a child process whose files may grow to at most limit bytes: 1 when the save
// reported success, 0 when it reported failure, -1 when the child was killed (a write
// beyond the limit raises SIGXFSZ unless it is ignored).
int saveWithFileSizeLimit (QuorvelProcessor& processor, const juce::String& name, rlim_t limit, bool ignoreSignal)
{
    // The child works on a copy of the processor, and the limit holds for that process alone. Only
    // the files it leaves behind reach the parent.
    const auto pid = ::fork();

    if (pid == 0)
    {
        // With the signal ignored, a write beyond the limit returns an error instead of ending the
        // process, so the save gets the chance to report failure.
        if (ignoreSignal)
            ::signal (SIGXFSZ, SIG_IGN);

        // Soft and hard limit are both lowered. The child then leaves through _exit, which runs no
        // destructors or exit handlers, so it neither tears down the fixture nor repeats the test
        // program's output.
        const rlimit small { limit, limit };
        ::setrlimit (RLIMIT_FSIZE, &small);
        ::_exit (processor.saveUserPreset (name) ? 1 : 0);
    }

    int status = 0;
    ::waitpid (pid, &status, 0);
    // WEXITSTATUS means something only after a normal exit, so a death by signal is told apart
    // first.
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace

TEST_F (UserPresets, ASaveThatCannotBeCompletedKeepsTheOldFile)
{
    ASSERT_TRUE (processor.saveUserPreset ("Demo"));
    const auto file = home.presetFolder().getChildFile ("Demo.quorvel");
    const auto original = file.loadFileAsString();
    // Both limits below must fall inside the text; with a file of 300 bytes or less, the larger
    // one would let the save succeed.
    ASSERT_GT (original.getNumBytesAsUTF8(), 300u);
    // The new save would write a different comp, so a replaced file could not pass for the
    // original.
    processor.setPlainValue ("comp", 1.0);

    for (const rlim_t limit : { (rlim_t) 100, (rlim_t) 300 })
    {
        SCOPED_TRACE ((int) limit);
        EXPECT_EQ (saveWithFileSizeLimit (processor, "Demo", limit, true), 0);
        EXPECT_EQ (file.loadFileAsString(), original);
        // After a failure that is reported, the temporary file has to be gone as well.
        EXPECT_EQ (filesInFolder(), juce::StringArray ("Demo.quorvel"));
    }

    // Killed halfway through a save: the half-written temporary file is left, but never
    // listed, and the preset it was to replace is whole.
    EXPECT_EQ (saveWithFileSizeLimit (processor, "Demo", 300, false), -1);
    EXPECT_EQ (file.loadFileAsString(), original);
    // The preset and the temporary file that the killed child had no chance to remove.
    EXPECT_EQ (filesInFolder().size(), 2);
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("Demo"));
    ASSERT_TRUE (processor.loadUserPreset ("Demo"));
    // The original was saved at the default 8.0, before comp was set to 1.0.
    EXPECT_FLOAT_EQ (plain ("comp"), 8.0f);
}

TEST_F (UserPresets, ModifiedMarkFollowsPlainValues)
{
    ASSERT_TRUE (processor.saveUserPreset ("Mark"));
    EXPECT_FALSE (processor.isPresetModified());

    // Both gains go to the ends of their range without setting the mark, as they are not part of a
    // preset.
    processor.setPlainValue ("input", 24.0);
    processor.setPlainValue ("output", -24.0);
    EXPECT_FALSE (processor.isPresetModified());

    // One step of 0.01 away from the saved 8.0 is enough.
    processor.setPlainValue ("comp", 8.01);
    EXPECT_TRUE (processor.isPresetModified());

    ASSERT_TRUE (processor.loadUserPreset ("Mark"));
    EXPECT_FALSE (processor.isPresetModified());

    processor.setPlainValue ("grindOn", 0.0);
    EXPECT_TRUE (processor.isPresetModified());

    // Selecting a program drops the user preset name, and the mark is then measured against that
    // program's values.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getUserPresetName(), "");
    EXPECT_FALSE (processor.isPresetModified());
}

// For an id given twice the last value wins, so comp is 3. The unknown "ghost" stays in the
// snapshot while input is left out, which makes two entries.
TEST_F (UserPresets, SnapshotKeepsWhatWasReadAndIgnoresTheRootName)
{
    writePreset ("Odd.quorvel", "<QUORVEL_PRESET><PARAM id=\"comp\" value=\"2\"/><PARAM id=\"comp\" value=\"3\"/>"
                                "<PARAM id=\"ghost\" value=\"1\"/><PARAM id=\"input\" value=\"4\"/></QUORVEL_PRESET>");
    ASSERT_TRUE (processor.loadUserPreset ("Odd"));
    EXPECT_FLOAT_EQ (plain ("comp"), 3.0f);

    const auto snapshot = processor.getPresetSnapshot();
    EXPECT_EQ (snapshot.size(), 2);
    EXPECT_DOUBLE_EQ ((double) snapshot["comp"], 3.0);
    EXPECT_DOUBLE_EQ ((double) snapshot["ghost"], 1.0);
    // "ghost" has no parameter to differ from, so it does not count as a modification.
    EXPECT_FALSE (processor.isPresetModified());

    // Deleting the file leaves the snapshot as it was read.
    home.presetFolder().getChildFile ("Odd.quorvel").deleteFile();
    processor.setPlainValue ("comp", 5.0);
    EXPECT_TRUE (processor.isPresetModified());
}

TEST_F (UserPresets, IsStoredParameterAndSetPlainValue)
{
    for (const char* id : ParameterIds::all)
        EXPECT_EQ (QuorvelProcessor::isStoredParameter (id), juce::String (id) != "input" && juce::String (id) != "output");
    // The comparison is exact in letter case: "Input" is not the input gain, and anything other
    // than the two excluded ids counts as stored.
    EXPECT_TRUE (QuorvelProcessor::isStoredParameter ("Input"));

    processor.setPlainValue ("comp", 3.456);
    // 3.456 goes to the nearest step, 3.46, and 100 below stops at the top of the input range, 24.
    EXPECT_FLOAT_EQ (plain ("comp"), 3.46f);
    processor.setPlainValue ("input", 100.0);
    EXPECT_FLOAT_EQ (plain ("input"), 24.0f);
    const auto before = allValues();
    // Unknown ids do nothing, and "Comp" is unknown because of its capital letter.
    processor.setPlainValue ("nothing", 1.0);
    processor.setPlainValue ("Comp", 1.0);
    EXPECT_EQ (allValues(), before);
}

TEST_F (UserPresets, FreshProcessorSnapshotIsTheDefaultProgram)
{
    const auto snapshot = processor.getPresetSnapshot();
    // A program supplies nine values, one fewer than a saved preset writes.
    EXPECT_EQ (snapshot.size(), 9);
    EXPECT_DOUBLE_EQ ((double) snapshot["comp"], 8.0);
    EXPECT_DOUBLE_EQ ((double) snapshot["ampBass"], 8.5);
    EXPECT_DOUBLE_EQ ((double) snapshot["grindOn"], 1.0);
    EXPECT_DOUBLE_EQ ((double) snapshot["cab"], 0.0);
    EXPECT_FALSE (processor.isPresetModified());
}
