/*
 * Puts sound, damaged and unreadable settings files where the application looks for them, and
 * checks both the verdict and what becomes of the file. A sound or absent file is reported
 * readable and left alone. A damaged one is renamed within its folder to a name ending in ".bad",
 * and one that cannot be renamed stays untouched while the session runs on defaults. The first
 * tests call isSafeToRead and setAsideIfDamaged directly; the last two go through
 * ApplicationSettings, which reports the same outcomes and hands out the properties. Every test
 * works in a temporary home of its own.
 */
#include "editor/view/StandaloneSettings.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/StateBlock.h"
#include "tests/support/TempHome.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <tuple>

#include <sys/stat.h>

namespace
{
// The values go in as they stand, so a caller must pass finished XML with its quotes and brackets
// already escaped.
std::string settingsText (const std::string& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n" + values + "</PROPERTIES>\r\n";
}

std::string filterState (const std::string& value)
{
    return "  <VALUE name=\"filterState\" val=\"" + value + "\"/>\r\n";
}

using State = StandaloneSettings::Outcome::State;

// Fails whatever rights the process has; folder permissions would not stop a test run as root.
bool failingRename (const juce::File&, const juce::File&)
{
    return false;
}

class StandaloneSettingsTest : public ::testing::Test
{
protected:
    // The tests write straight into this folder, so it has to exist first.
    StandaloneSettingsTest() { home.appData().createDirectory(); }

    juce::PropertiesFile::Options options() const
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Quorvel";
        options.filenameSuffix = ".settings";
        // An absolute folder name is taken as it is, so the default file lands in the temporary
        // home. Name and suffix together must give the same path as the settings member, which
        // writeSoundSettings asserts.
        options.folderName = home.appData().getFullPathName();
        return options;
    }

    // What the framework writes for the application: the processor's state, a device setup.
    void writeSoundSettings (const juce::String& deviceName = juce::CharPointer_UTF8 ("Caf\xc3\xa9 <out>"))
    {
        juce::PropertiesFile file (options());

        QuorvelProcessor processor;
        processor.setPlainValue ("comp", 5.84);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        // This is the framework's own text form and not standard base64: the byte count, a dot,
        // then the characters, from an alphabet without a slash. Several damaged cases below spoil
        // one of these parts.
        file.setValue ("filterState", state.toBase64Encoding());

        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "ALSA");
        setup.setAttribute ("audioOutputDeviceName", deviceName);
        setup.setAttribute ("audioInputDeviceName", deviceName);
        setup.setAttribute ("audioDeviceRate", 48000.0);
        setup.setAttribute ("audioDeviceBufferSize", 256);
        setup.createNewChildElement ("MIDIINPUT")->setAttribute ("name", deviceName);
        // Held as XML text, but save() writes it as a child element of its VALUE. The same setup
        // may also stand escaped in the val attribute, so the damaged cases use both forms.
        file.setValue ("audioSetup", &setup);
        file.setValue ("lastStateFile", "/home/bass/" + deviceName + ".xml");
        file.setValue ("shouldMuteInput", true);
        file.setValue ("windowX", 40);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE (file.save());
        ASSERT_EQ (file.getFile(), settings);
    }

    // Must be declared before settings, whose initial value is taken from it.
    TempHome home;
    juce::File settings = home.appData().getChildFile ("Quorvel.settings");
};
} // namespace

TEST_F (StandaloneSettingsTest, WhatTheFrameworkWritesAndNoFileAtAllAreLeftAlone)
{
    EXPECT_TRUE (StandaloneSettings::isSafeToRead (settings));
    EXPECT_EQ (StandaloneSettings::setAsideIfDamaged (settings).state, State::readable);
    // Checking an absent file must not create one.
    EXPECT_FALSE (settings.exists());

    // Device names and paths are free text: digits, dashes and brackets in them are no numbers
    // and no XML to check.
    for (const auto* deviceName : { "Caf\xc3\xa9 <out>", "Interface SN-10203040506", "Interface1234567", "USB-1e999999999 -2147483648" })
    {
        SCOPED_TRACE (deviceName);
        writeSoundSettings (juce::CharPointer_UTF8 (deviceName));
        const auto text = settings.loadFileAsString();
        // Read back through the framework first: a name lost in writing would leave the check
        // nothing to stumble over.
        ASSERT_TRUE (juce::PropertiesFile (options()).getValue ("lastStateFile").contains (juce::CharPointer_UTF8 (deviceName)));
        EXPECT_TRUE (StandaloneSettings::isSafeToRead (settings));
        EXPECT_EQ (StandaloneSettings::setAsideIfDamaged (settings).state, State::readable);
        EXPECT_EQ (settings.loadFileAsString(), text);
    }
}

TEST_F (StandaloneSettingsTest, DamagedFilesAreMovedAsideWhole)
{
    // The entity names itself, so a parser that expanded it would never come to an end.
    const auto hostileState = blockFor ("<!DOCTYPE STATE [<!ENTITY a \"&a;\">]><STATE value=\"&a;\"/>").toBase64Encoding().toStdString();
    // Eleven bytes, without the terminating zero. The text encoding is sound here and only the
    // content is wrong.
    const auto foreignBlock = juce::MemoryBlock ("not a state", 11).toBase64Encoding().toStdString();
    const auto goodState = blockFor ("<STATE/>").toBase64Encoding().toStdString();

    // Each case spoils one layer: the encoded size or characters, the state inside, the device
    // setup, a number, or the file itself. The slash replaces the last character, so the length
    // still agrees and only the alphabet is broken. -2147483648 fits an int, but a reader that
    // gathers the digits before applying the sign passes 2147483647 on the way. The binary case
    // gives its length of 8 because a plain C string would end at the first zero byte.
    const std::pair<const char*, std::string> cases[] = {
        { "negative size", settingsText (filterState ("-1.ABCD")) },
        { "size above 32 bits", settingsText (filterState ("3000000000.ABCD")) },
        { "size with a blank", settingsText (filterState (" " + goodState)) },
        { "size and characters disagree", settingsText (filterState (goodState + "AB")) },
        { "character outside the alphabet", settingsText (filterState (goodState.substr (0, goodState.size() - 1) + "/")) },
        { "hostile state inside", settingsText (filterState (hostileState)) },
        { "not a state", settingsText (filterState (foreignBlock)) },
        { "hostile device setup", settingsText ("  <VALUE name=\"audioSetup\" val=\"&lt;!DOCTYPE a [&lt;!ENTITY b &quot;&amp;b;&quot;&gt;]&gt;&lt;a v=&quot;&amp;b;&quot;/&gt;\"/>\r\n") },
        { "window position the framework's reader overflows on", settingsText ("  <VALUE name=\"windowX\" val=\"-2147483648\"/>\r\n") },
        { "input mute with an endless exponent", settingsText ("  <VALUE name=\"shouldMuteInput\" val=\"1e30121871621\"/>\r\n") },
        { "sample rate with an endless exponent", settingsText ("  <VALUE name=\"audioSetup\">\r\n    <DEVICESETUP audioDeviceRate=\"1e30121871621\"/>\r\n  </VALUE>\r\n") },
        { "buffer size the framework's reader overflows on, as text", settingsText ("  <VALUE name=\"audioSetup\" val=\"&lt;DEVICESETUP audioDeviceBufferSize=&quot;-2147483648&quot;/&gt;\"/>\r\n") },
        { "hostile file", "<!DOCTYPE PROPERTIES [<!ENTITY a \"&a;\">]><PROPERTIES><VALUE name=\"&a;\"/></PROPERTIES>" },
        { "cut UTF-8", "<PROPERTIES><VALUE name=\"x\" val=\"\xf8" },
        { "other root", "<SETTINGS/>" },
        { "binary properties", std::string ("PROP\x01\x00\x00\x00", 8) },
    };

    for (const auto& [what, text] : cases)
    {
        SCOPED_TRACE (what);
        Watchdog watchdog (std::string ("settings: ") + what);
        ASSERT_TRUE (settings.replaceWithData (text.data(), text.size()));
        // The verdict alone must leave the file in place, since the next call still has to find
        // and move it.
        EXPECT_FALSE (StandaloneSettings::isSafeToRead (settings));

        const auto outcome = StandaloneSettings::setAsideIfDamaged (settings);
        EXPECT_EQ (outcome.state, State::setAside);
        const auto aside = outcome.aside;
        EXPECT_EQ (aside.getParentDirectory(), settings.getParentDirectory());
        // Only the start and end of the name are fixed; what lies between may vary, as the cases
        // share one folder and each needs a name not yet taken.
        EXPECT_TRUE (aside.getFileName().startsWith ("Quorvel.settings"));
        EXPECT_TRUE (aside.getFileName().endsWith (".bad"));
        EXPECT_FALSE (settings.exists());

        juce::MemoryBlock kept;
        EXPECT_TRUE (aside.loadFileAsData (kept));
        EXPECT_EQ (kept, juce::MemoryBlock (text.data(), text.size()));
    }

    // Every damaged file is still there, none written over another.
    EXPECT_EQ (home.appData().getNumberOfChildFiles (juce::File::findFiles, "*.bad"), (int) std::size (cases));
}

TEST_F (StandaloneSettingsTest, PipesDevicesAndHugeFilesAreMovedAsideUnread)
{
    Watchdog watchdog ("settings that are not small regular files");

    // Opening a pipe for reading blocks until a writer appears, so the check has to look at the
    // kind of file before opening it.
    ASSERT_EQ (::mkfifo (settings.getFullPathName().toRawUTF8(), 0600), 0);
    auto aside = StandaloneSettings::setAsideIfDamaged (settings).aside;
    EXPECT_FALSE (settings.exists());
    struct stat info {};
    // stat asks about the pipe without opening it, so the test does not block either.
    ASSERT_EQ (::stat (aside.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));

    // Reading through this link would never reach an end. The link itself must be moved, not the
    // device it points to.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (settings, false));
    aside = StandaloneSettings::setAsideIfDamaged (settings).aside;
    EXPECT_FALSE (settings.isSymbolicLink());
    EXPECT_EQ (aside.getLinkedTarget(), juce::File ("/dev/zero"));

    // The padding is an XML comment, so the file is well formed and only its size of over 5 MiB
    // counts against it.
    const auto huge = settingsText ("<!--" + std::string (5 * 1024 * 1024, ' ') + "-->");
    ASSERT_TRUE (settings.replaceWithData (huge.data(), huge.size()));
    aside = StandaloneSettings::setAsideIfDamaged (settings).aside;
    EXPECT_FALSE (settings.exists());
    EXPECT_EQ (aside.getSize(), (juce::int64) huge.size());
}

TEST_F (StandaloneSettingsTest, TheApplicationReadsASoundFileAndStartsAfreshBesideADamagedOne)
{
    writeSoundSettings();
    {
        // The inner scope ends these settings before the file is replaced below; a PropertiesFile
        // still open could write its own values over it.
        StandaloneSettings::ApplicationSettings application (options());
        EXPECT_EQ (application.outcome().state, State::readable);
        // An empty description means there is nothing to tell the user.
        EXPECT_TRUE (application.outcome().describe (settings).isEmpty());
        EXPECT_EQ (application.get().getIntValue ("windowX"), 40);
    }

    const auto damaged = settingsText (filterState ("-1.ABCD"));
    ASSERT_TRUE (settings.replaceWithText (damaged));
    {
        StandaloneSettings::ApplicationSettings application (options());
        EXPECT_EQ (application.outcome().state, State::setAside);
        EXPECT_TRUE (application.outcome().describe (settings).contains (application.outcome().aside.getFullPathName()));
        EXPECT_EQ (application.outcome().aside.loadFileAsString(), juce::String (damaged));
        // Nothing from the damaged file is carried over, not even the entry that condemned it.
        EXPECT_FALSE (application.get().containsKey ("filterState"));
        application.get().setValue ("windowX", 12);
        application.saveIfNeeded();
    }
    // The new file takes the original name, which the move has freed.
    EXPECT_TRUE (settings.loadFileAsString().contains ("windowX"));
}

TEST_F (StandaloneSettingsTest, ADamagedFileThatCannotBeMovedIsNeitherReadNorWrittenOver)
{
    // The framework's parser runs out of stack on this one; nothing may hand it over.
    std::string nested = "<PROPERTIES>";
    for (int i = 0; i < 100000; ++i)
        nested += "<VALUE>";

    // A rename that fails as in a folder the process cannot write to, and a real one that fails
    // because the name with ".bad" added is longer than any file name can be.
    auto longName = options();
    // Common file systems allow 255 bytes in a name. With the 9 characters of ".settings", 246
    // letters fill that exactly, so even one more character makes the rename fail.
    longName.applicationName = juce::String::repeatedString ("q", 255 - longName.filenameSuffix.length());

    // The short text with a processing instruction shows that deep nesting is not the only ground
    // for refusal.
    const std::tuple<const char*, juce::PropertiesFile::Options, StandaloneSettings::Rename, std::string> cases[] = {
        { "folder not writable", options(), failingRename, nested },
        { "folder not writable, processing instruction", options(), failingRename, "<PROPERTIES><?a b?>text</PROPERTIES>" },
        { "name too long to take a suffix", longName, StandaloneSettings::renameEntry, nested },
    };

    for (const auto& [what, settingsOptions, rename, text] : cases)
    {
        SCOPED_TRACE (what);
        Watchdog watchdog (std::string ("settings left in place: ") + what);
        const auto file = settingsOptions.getDefaultFile();
        // Emptied for each case, so that the count at the end sees only what this case left.
        ASSERT_TRUE (home.appData().deleteRecursively() && home.appData().createDirectory());
        // Written in place: a temporary file beside it would need a longer name still.
        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk() && out.write (text.data(), text.size()));
        }
        {
            StandaloneSettings::ApplicationSettings application (settingsOptions, rename);
            EXPECT_EQ (application.outcome().state, State::leftInPlace);

            const auto note = application.outcome().describe (file);
            EXPECT_TRUE (note.contains (file.getFullPathName())) << note;
            EXPECT_TRUE (note.contains ("default settings")) << note;

            // Defaults for this session, never the file's, and nothing written back at quit.
            EXPECT_EQ (application.get().getAllProperties().size(), 0);
            // The change gives saveIfNeeded something to write; without it the file would stay as
            // it was in any event.
            application.get().setValue ("windowX", 12);
            application.saveIfNeeded();
        }

        juce::MemoryBlock kept;
        EXPECT_TRUE (file.loadFileAsData (kept));
        EXPECT_EQ (kept, juce::MemoryBlock (text.data(), text.size()));
        // One entry means no copy, no temporary file and no ".bad" file beside the original.
        EXPECT_EQ (home.appData().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }
}
