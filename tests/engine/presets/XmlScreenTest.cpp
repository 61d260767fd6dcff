/*
 * Checks a strict screen for XML text, first on what the processor and the framework write
 * themselves, then on tables of accepted and refused examples. For the tables, accepts and parse
 * have to agree: a passed text gives an element and a refused one gives null. The last test builds
 * binary state blocks by hand, to check how the header's magic number and length are treated
 * before the text is parsed.
 */
#include "engine/QuorvelProcessor.h"
#include "engine/presets/XmlScreen.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace
{
bool accepts (const std::string& text)
{
    // Passes the size along, so zero bytes inside the text reach the screen.
    return XmlScreen::accepts (text.data(), text.size());
}

// Builds balanced elements inside each other: a depth of 2 gives <a><a></a></a>.
std::string nested (int depth)
{
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += "<a>";

    for (int i = 0; i < depth; ++i)
        text += "</a>";

    return text;
}
} // namespace

TEST (XmlScreen, AcceptsWhatTheProductAndTheFrameworkWrite)
{
    TempHome home;
    QuorvelProcessor processor;
    processor.setPlainValue ("comp", 5.84);
    // The name brings accents, quotes, an ampersand, angle brackets, a tab and a four-byte
    // character.
    ASSERT_TRUE (processor.saveUserPreset (juce::CharPointer_UTF8 ("Bass \xc3\xa9 \"1\" & <2>\t\xf0\x9f\x8e\xb8")));

    juce::MemoryBlock preset;
    // Saving cleans the name, so the file is looked up under the name the processor reports.
    ASSERT_TRUE (home.presetFolder().getChildFile (processor.getUserPresetName() + ".quorvel").loadFileAsData (preset));
    EXPECT_TRUE (XmlScreen::accepts (static_cast<const char*> (preset.getData()), preset.getSize()));

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_NE (XmlScreen::parseBinary (state.getData(), (int) state.getSize()), nullptr);

    // The standalone's settings: the framework's properties file with a device setup inside.
    juce::PropertiesFile::Options options;
    options.applicationName = "Screened";
    options.filenameSuffix = ".settings";
    // An absolute path keeps the settings file inside the temporary home.
    options.folderName = home.root.getFullPathName();
    juce::PropertiesFile settings (options);
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    setup.setAttribute ("audioOutputDeviceName", juce::CharPointer_UTF8 ("Caf\xc3\xa9 \"out\""));
    setup.createNewChildElement ("MIDIINPUT")->setAttribute ("name", "x");
    settings.setValue ("audioSetup", &setup);
    settings.setValue ("filterState", state.toBase64Encoding());
    settings.setValue ("windowX", 12);
    ASSERT_TRUE (settings.save());

    juce::MemoryBlock written;
    ASSERT_TRUE (settings.getFile().loadFileAsData (written));
    EXPECT_TRUE (XmlScreen::accepts (static_cast<const char*> (written.getData()), written.getSize()));
}

TEST (XmlScreen, AcceptsWhatAPersonMightAddByHand)
{
    // The text with a zero byte gives its length, since a string built from a plain literal would
    // stop at that byte. The last entry is the deepest nesting allowed; one level more is refused
    // in the next test.
    const std::string cases[] = {
        "<QUORVEL_PRESET/>",
        "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' ?>\n<a/>",
        "<!-- mine --><a b = 'x' c=\"y\">\r\n\t<!-- a - b --><p id=\"comp\"\nvalue=\"1\" /></a >\n<!-- end -->\n",
        "<a v=\"&amp;&lt;&gt;&quot;&apos;&#233;&#x1F3B8;&#9;\"/>",
        "<a v=\"caf\xc3\xa9 \xe9\x9f\xb3 \xf0\x9f\x8e\xb8\"/>",
        "<a:b x.y-z_1=\"\"/>",
        std::string ("<a/>\0<!DOCTYPE ignored after the end>", 38), // the text ends at a zero byte
        nested (XmlScreen::maxDepth),
    };

    for (const auto& text : cases)
    {
        EXPECT_TRUE (accepts (text)) << text;
        EXPECT_NE (XmlScreen::parse (text.data(), text.size()), nullptr) << text;
    }
}

TEST (XmlScreen, RefusesEverythingElse)
{
    // Document types, CDATA, text between tags, unknown entities and processing instructions other
    // than the leading declaration are refused even where they are well-formed XML. The last entry
    // is over the size limit because its tag and quotes add to maxBytes characters of value.
    const std::string cases[] = {
        "",
        "   ",
        "not xml",
        "<!DOCTYPE STATE [<!ENTITY a \"&a;\">]><STATE value=\"&a;\"/>",
        "<!DOCTYPE STATE SYSTEM \"/dev/zero\"><STATE/>",
        "<STATE><?x?>a<PARAM id=\"comp\" value=\"1\"/></STATE>",
        "<A><B/<?x?>></A>",
        "<?xml version=\"1.0\"?><?other?><a/>",
        "<?xml-stylesheet href=\"x\"?><a/>",
        "<STATE>x\xf8",
        "<a v=\"\xf8\"/>",                // not UTF-8
        "<a v=\"\xc3\"/>",                // cut sequence
        "<a v=\"\xc0\xaf\"/>",            // overlong
        "<a v=\"\xed\xa0\x80\"/>",        // surrogate
        "<a v=\"\xf4\x90\x80\x80\"/>",    // above U+10FFFF
        "<a v=\"\x01\"/>",                // control character
        "<a>text</a>",
        "<a><![CDATA[x]]></a>",
        "<a v=\"&unknown;\"/>",
        "<a v=\"&#0;\"/>",
        "<a v=\"&#xD800;\"/>",
        "<a v=\"&#x110000;\"/>",
        "<a v=\"&#12345678;\"/>",
        "<a v=\"&amp\"/>",
        "<a v=\"<\"/>",
        "<a v=x/>",
        "<a v=\"1\"w=\"2\"/>",
        "<a v/>",
        "<a></b>",
        "<a><b></a></b>",
        "<a>",
        "<a/><b/>",
        "<a/>junk",
        "<a><!-- x -- y --></a>",
        "<a><!-- open",
        "< a/>",
        "<1a/>",
        "<?xml version=\"1.0\"?>",
        "\xef\xbb\xbf",
        nested (XmlScreen::maxDepth + 1),
        nested (30000),
        "<a v=\"" + std::string (XmlScreen::maxBytes, 'x') + "\"/>",
    };

    for (const auto& text : cases)
    {
        // Shows just the first 80 bytes on failure, as some of these texts are very long.
        EXPECT_FALSE (accepts (text)) << text.substr (0, 80);
        EXPECT_EQ (XmlScreen::parse (text.data(), text.size()), nullptr) << text.substr (0, 80);
    }

    EXPECT_FALSE (XmlScreen::accepts (nullptr, 10));
}

TEST (XmlScreen, BinaryBlocksFollowTheFrameworkLayout)
{
    const std::string text = "<STATE a=\"1\"/>";
    // Lays out four bytes of magic, four of length, both in the machine's byte order, and then the
    // text. The length is passed separately so that it can disagree with the text.
    auto block = [&] (std::uint32_t magic, std::int32_t length, const std::string& body)
    {
        juce::MemoryBlock b;
        b.append (&magic, 4);
        b.append (&length, 4);
        b.append (body.data(), body.size());
        return b;
    };

    // The zero byte after the text is not counted in the length.
    const auto good = block (0x21324356, (std::int32_t) text.size(), text + '\0');
    EXPECT_NE (XmlScreen::parseBinary (good.getData(), (int) good.getSize()), nullptr);

    // A length beyond the data reads what is there.
    const auto longer = block (0x21324356, 1000, text);
    EXPECT_NE (XmlScreen::parseBinary (longer.getData(), (int) longer.getSize()), nullptr);

    // A length that cuts the text leaves something that is not XML.
    const auto cut = block (0x21324356, 5, text);
    // Five bytes of the text are "<STAT", an unfinished tag.
    EXPECT_EQ (XmlScreen::parseBinary (cut.getData(), (int) cut.getSize()), nullptr);

    // A magic number off by one, a length of zero and a negative length.
    for (const auto& bad : { block (0x21324357, (std::int32_t) text.size(), text),
                             block (0x21324356, 0, text),
                             block (0x21324356, -1, text) })
        EXPECT_EQ (XmlScreen::parseBinary (bad.getData(), (int) bad.getSize()), nullptr);

    // Eight bytes are the header alone, with no text after it.
    EXPECT_EQ (XmlScreen::parseBinary (good.getData(), 8), nullptr);
    EXPECT_EQ (XmlScreen::parseBinary (nullptr, 100), nullptr);
}
