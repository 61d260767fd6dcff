/*
 * Puts good, damaged and unusual files at the settings path and checks what StandaloneSettings
 * does with them. A sound or missing file has to stay as it is; a damaged one has to move to a
 * name ending in .bad in the same folder, contents unchanged. The fixture makes the folder and
 * holds the path the tests share. A move frees that path, so one test can try many files in turn.
 */
#include "editor/view/StandaloneSettings.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/StateBlock.h"
#include "tests/support/TempHome.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// The values go in as they stand, so callers do any XML escaping themselves.
std::string settingsText (const std::string& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n" + values + "</PROPERTIES>\r\n";
}

// The value is the text form of a juce::MemoryBlock: the byte count, a dot, then six bits per
// character. Eleven bytes are 88 bits, which gives "11", a dot and 15 characters.
std::string filterState (const std::string& value)
{
    return "  <VALUE name=\"filterState\" val=\"" + value + "\"/>\r\n";
}

class StandaloneSettingsTest : public ::testing::Test
{
protected:
    StandaloneSettingsTest() { home.appData().createDirectory(); }

    // What the framework writes for the application: the processor's state, a device setup.
    void writeSoundSettings()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Quorvel";
        options.filenameSuffix = ".settings";
        options.folderName = home.appData().getFullPathName();
        juce::PropertiesFile file (options);

        QuorvelProcessor processor;
        processor.setPlainValue ("comp", 5.84);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        file.setValue ("filterState", state.toBase64Encoding());

        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "ALSA");
        // The accented letter and angle brackets make sure that properly encoded text is not taken
        // for damage.
        setup.setAttribute ("audioOutputDeviceName", juce::CharPointer_UTF8 ("Caf\xc3\xa9 <out>"));
        file.setValue ("audioSetup", &setup);
        file.setValue ("shouldMuteInput", true);
        file.setValue ("windowX", 40);
        ASSERT_TRUE (file.save());
        // The framework builds its path from the options; this makes sure it is the file the tests
        // look at.
        ASSERT_EQ (file.getFile(), settings);
    }

    TempHome home;
    // Initialised from home, so it has to stay declared after it.
    juce::File settings = home.appData().getChildFile ("Quorvel.settings");
};
} // namespace

TEST_F (StandaloneSettingsTest, WhatTheFrameworkWritesAndNoFileAtAllAreLeftAlone)
{
    EXPECT_TRUE (StandaloneSettings::isSafeToRead (settings));
    // An empty File means that nothing was moved.
    EXPECT_EQ (StandaloneSettings::setAsideIfDamaged (settings), juce::File());
    EXPECT_FALSE (settings.exists());

    writeSoundSettings();
    const auto text = settings.loadFileAsString();
    EXPECT_TRUE (StandaloneSettings::isSafeToRead (settings));
    EXPECT_EQ (StandaloneSettings::setAsideIfDamaged (settings), juce::File());
    EXPECT_EQ (settings.loadFileAsString(), text);
}

TEST_F (StandaloneSettingsTest, DamagedFilesAreMovedAsideWhole)
{
    // The entity is defined by itself, so expanding it would never end. The block's encoding is
    // sound, which leaves the text inside as the reason to refuse it.
    const auto hostileState = blockFor ("<!DOCTYPE STATE [<!ENTITY a \"&a;\">]><STATE value=\"&a;\"/>").toBase64Encoding().toStdString();
    const auto foreignBlock = juce::MemoryBlock ("not a state", 11).toBase64Encoding().toStdString();
    // Several cases start from this good state and spoil one thing: a leading blank, two
    // characters too many, or a last character outside the alphabet with the length kept.
    const auto goodState = blockFor ("<STATE/>").toBase64Encoding().toStdString();

    // 3000000000 is above 2147483647, the largest signed 32-bit number. The binary case states its
    // length of 8 because the string would otherwise end at the first zero byte.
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
        { "sample rate with an endless exponent", settingsText ("  <VALUE name=\"audioSetup\">\r\n    <DEVICESETUP audioDeviceRate=\"1e30121871621\"/>\r\n  </VALUE>\r\n") },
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
        EXPECT_FALSE (StandaloneSettings::isSafeToRead (settings));

        const auto aside = StandaloneSettings::setAsideIfDamaged (settings);
        EXPECT_EQ (aside.getParentDirectory(), settings.getParentDirectory());
        // Only the start and end of the name are fixed, because files set aside earlier are still
        // in the folder and each needs a name of its own.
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

    // Opening a pipe that has no writer blocks, so a check that read the file would hang here.
    ASSERT_EQ (::mkfifo (settings.getFullPathName().toRawUTF8(), 0600), 0);
    auto aside = StandaloneSettings::setAsideIfDamaged (settings);
    EXPECT_FALSE (settings.exists());
    struct stat info {};
    ASSERT_EQ (::stat (aside.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));

    // The link can be made without overwriting because the pipe has left this path. Reading
    // /dev/zero never reaches an end.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (settings, false));
    aside = StandaloneSettings::setAsideIfDamaged (settings);
    EXPECT_FALSE (settings.isSymbolicLink());
    EXPECT_EQ (aside.getLinkedTarget(), juce::File ("/dev/zero"));

    // 5242880 blanks in a comment keep the XML well formed, so the size is the reason to move this
    // file.
    const auto huge = settingsText ("<!--" + std::string (5 * 1024 * 1024, ' ') + "-->");
    ASSERT_TRUE (settings.replaceWithData (huge.data(), huge.size()));
    aside = StandaloneSettings::setAsideIfDamaged (settings);
    EXPECT_FALSE (settings.exists());
    EXPECT_EQ (aside.getSize(), (juce::int64) huge.size());
}
