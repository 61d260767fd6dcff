/*
 * Tests the screen that looks at raw bytes and decides whether they may be parsed as XML. Text is
 * put to it directly and through the parsing functions, which must return null for whatever it
 * refuses. The tests run from files the product really writes, over hand-written variants and a
 * long list of refusals, to the binary block of a host state and the exact limits on size,
 * elements and attributes.
 */
#include "engine/presets/XmlScreen.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/TempHome.h"
#include "tests/support/WorstTexts.h"

#include <gtest/gtest.h>

namespace
{
// Passes the full size of the string, so text with a zero byte inside reaches the screen whole.
bool accepts (const std::string& text, const XmlScreen::Bounds& bounds = XmlScreen::presetBounds)
{
    return XmlScreen::accepts (text.data(), text.size(), bounds);
}

// A depth of 2 gives "<a><a></a></a>": as many closing tags as opening ones, so depth is the only
// thing that can be refused.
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

// Guards against a screen so strict that it locks out the product's own presets, states and
// settings.
TEST (XmlScreen, AcceptsWhatTheProductAndTheFrameworkWrite)
{
    TempHome home;
    QuorvelProcessor processor;
    processor.setPlainValue ("comp", 5.84);
    // Quotes, an ampersand, angle brackets, a tab and characters of two and four bytes: what the
    // name keeps of these must be escaped in the file and still pass.
    ASSERT_TRUE (processor.saveUserPreset (juce::CharPointer_UTF8 ("Bass \xc3\xa9 \"1\" & <2>\t\xf0\x9f\x8e\xb8")));

    juce::MemoryBlock preset;
    // The file is looked up by the name the processor reports, because saving removes characters a
    // file name cannot have.
    ASSERT_TRUE (home.presetFolder().getChildFile (processor.getUserPresetName() + ".quorvel").loadFileAsData (preset));
    EXPECT_TRUE (XmlScreen::accepts (static_cast<const char*> (preset.getData()), preset.getSize(), XmlScreen::presetBounds));

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_NE (XmlScreen::parseBinary (state.getData(), (int) state.getSize()), nullptr);

    // The standalone's settings: the framework's properties file with a device setup inside.
    juce::PropertiesFile::Options options;
    options.applicationName = "Screened";
    options.filenameSuffix = ".settings";
    options.folderName = home.root.getFullPathName();
    juce::PropertiesFile settings (options);
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    setup.setAttribute ("audioOutputDeviceName", juce::CharPointer_UTF8 ("Caf\xc3\xa9 \"out\" SN-10203040506"));
    // The control character is written as a numeric reference, which the screen has to let through
    // although it refuses the raw byte.
    setup.setAttribute ("audioInputDeviceName", juce::CharPointer_UTF8 ("Interface\x01 In"));
    setup.setAttribute ("audioDeviceRate", 48000.0);
    setup.setAttribute ("audioDeviceBufferSize", 128);
    setup.setAttribute ("audioDeviceInChans", "11");
    setup.setAttribute ("audioDeviceOutChans", "11");

    // A studio's worth of MIDI inputs.
    for (int i = 0; i < 64; ++i)
    {
        auto* input = setup.createNewChildElement ("MIDIINPUT");
        input->setAttribute ("name", "Controller " + juce::String (i));
        input->setAttribute ("identifier", "hw:" + juce::String (i) + ",0,0");
    }

    // The device setup is stored as an element inside the settings, so its elements and attributes
    // count towards the bounds of the whole file.
    settings.setValue ("audioSetup", &setup);
    settings.setValue ("shouldMuteInput", true);
    // The complete state as base64 makes one very long attribute value.
    settings.setValue ("filterState", state.toBase64Encoding());
    settings.setValue ("windowX", 12);
    settings.setValue ("windowY", -40);
    ASSERT_TRUE (settings.save());

    juce::MemoryBlock written;
    ASSERT_TRUE (settings.getFile().loadFileAsData (written));
    EXPECT_TRUE (XmlScreen::accepts (static_cast<const char*> (written.getData()), written.getSize(), XmlScreen::settingsBounds));
}

TEST (XmlScreen, AcceptsWhatAPersonMightAddByHand)
{
    // Covers a byte order mark, both quote styles, spaces around "=", comments between elements,
    // and references to characters that could not stand there raw. The text with the zero byte
    // needs its length spelled out, as the string would otherwise end at that byte. The deepest
    // nesting allowed is the last case.
    const std::string cases[] = {
        "<QUORVEL_PRESET/>",
        "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' ?>\n<a/>",
        "<!-- mine --><a b = 'x' c=\"y\">\r\n\t<!-- a - b --><p id=\"comp\"\nvalue=\"1\" /></a >\n<!-- end -->\n",
        "<a v=\"&amp;&lt;&gt;&quot;&apos;&#233;&#x1F3B8;&#9;\"/>",
        "<a v=\"caf\xc3\xa9 \xe9\x9f\xb3 \xf0\x9f\x8e\xb8\"/>",
        "<a:b x.y-z_1=\"\"/>",
        // The framework writes every character outside a small plain set as a reference.
        "<a v=\"&#12;&#27;&#1;&#65534;&#65535;&#55296;&#x10FFFF;&#31;\"/>",
        "<?xml version=\"1.0\"?>\n<!-- my live sound -->\n<QUORVEL_PRESET name='Live' author=\"me\">\n"
        "  <param id=\"comp\" value=\"6\"/>   <!-- less squash -->\n"
        "  <PARAM value=\"3.5\" id=\"ampDrive\" note='a=b, c&lt;d' />\n</QUORVEL_PRESET>\n",
        std::string ("<a/>\0<!DOCTYPE ignored after the end>", 38), // the text ends at a zero byte
        nested (XmlScreen::maxDepth),
    };

    for (const auto& text : cases)
    {
        EXPECT_TRUE (accepts (text)) << text;
        // What passes the screen must also parse, otherwise the two would disagree on what XML is.
        EXPECT_NE (XmlScreen::parse (text.data(), text.size(), XmlScreen::presetBounds), nullptr) << text;
    }
}

TEST (XmlScreen, RefusesEverythingElse)
{
    // Part of this is well-formed XML that a preset has no use for: document types, processing
    // instructions, CDATA and text between tags. The rest is malformed: bad UTF-8, references to
    // no valid character, a repeated attribute, mismatched tags or a second root. The last text
    // exceeds the size bound by the nine bytes of markup around its value.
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
        "<a v=\"\xf8\"/>", // not UTF-8
        "<a v=\"\xc3\"/>", // cut sequence
        "<a v=\"\xc0\xaf\"/>", // overlong
        "<a v=\"\xe0\x9f\xbf\"/>", // overlong, three bytes for U+07FF
        "<a v=\"\xe0\x82\x80\"/>", // overlong, three bytes for U+0080
        "<a v=\"\xf0\x8f\xbf\xbf\"/>", // overlong, four bytes for U+FFFF
        "<a v=\"\xed\xa0\x80\"/>", // surrogate
        "<a v=\"\xf4\x90\x80\x80\"/>", // above U+10FFFF
        "<a v=\"\x01\"/>", // control character
        "<a>text</a>",
        "<a><![CDATA[x]]></a>",
        "<a v=\"&unknown;\"/>",
        "<a v=\"&#0;\"/>",
        "<a v=\"&#x110000;\"/>",
        "<a v=\"&#12345678;\"/>",
        "<a v=\"&amp\"/>",
        "<a v=\"<\"/>",
        "<a v=x/>",
        "<a v=\"1\"w=\"2\"/>",
        "<PARAM id=\"comp\" value=\"2\" value=\"nan\" value=\"9\"/>",
        "<a b=\"1\"><c d=\"1\" e=\"2\" d='3'/></a>",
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
        "<a v=\"" + std::string (XmlScreen::presetBounds.maxBytes, 'x') + "\"/>",
    };

    for (const auto& text : cases)
    {
        EXPECT_FALSE (accepts (text)) << text.substr (0, 80);
        // The parsing function has to apply the screen itself, so a caller cannot get a tree from
        // refused text.
        EXPECT_EQ (XmlScreen::parse (text.data(), text.size(), XmlScreen::presetBounds), nullptr) << text.substr (0, 80);
    }

    // A null pointer is refused even when the size claims there is data.
    EXPECT_FALSE (XmlScreen::accepts (nullptr, 10, XmlScreen::settingsBounds));
}

TEST (XmlScreen, BinaryBlocksFollowTheFrameworkLayout)
{
    const std::string text = "<STATE a=\"1\"/>";
    // Four bytes of magic number, four of text length, then the text. The length is a parameter of
    // its own so that it can contradict the body.
    auto block = [&] (std::uint32_t magic, std::int32_t length, const std::string& body)
    {
        juce::MemoryBlock b;
        b.append (&magic, 4);
        b.append (&length, 4);
        b.append (body.data(), body.size());
        return b;
    };

    // The length leaves out the closing zero byte that follows the text.
    const auto good = block (0x21324356, (std::int32_t) text.size(), text + '\0');
    EXPECT_NE (XmlScreen::parseBinary (good.getData(), (int) good.getSize()), nullptr);

    // A length beyond the data reads what is there, and not a byte further.
    const auto longer = block (0x21324356, 1000, text);
    EXPECT_NE (XmlScreen::parseBinary (longer.getData(), (int) longer.getSize()), nullptr);
    const auto trailed = block (0x21324356, 1000, text + std::string (1000, '!'));
    // Only 8 + 14 = 22 bytes are handed over, with exclamation marks right behind them in memory.
    // Reading one of those would put junk after the root element and fail the parse.
    EXPECT_NE (XmlScreen::parseBinary (trailed.getData(), (int) (8 + text.size())), nullptr);

    // A length that cuts the text leaves something that is not XML.
    const auto cut = block (0x21324356, 5, text);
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

TEST (XmlScreen, EachKindIsBoundedInSizeElementsAndAttributes)
{
    // The three kinds have separate bounds, and each is tried at its limit and one step beyond.
    for (const auto* bounds : { &XmlScreen::stateBounds, &XmlScreen::presetBounds, &XmlScreen::settingsBounds })
    {
        const auto& b = *bounds;
        SCOPED_TRACE (b.maxBytes);
        // Changes one bound and keeps the others, so the text built from it goes over in a single
        // respect.
        const auto withElements = [&] (int n)
        { return XmlScreen::Bounds { b.maxBytes, n, b.maxAttributes }; };
        const auto withAttributes = [&] (int n)
        { return XmlScreen::Bounds { b.maxBytes, b.maxElements, n }; };
        // The markup takes nine bytes, six before the value and three after, so the text is
        // exactly as long as asked.
        const auto filled = [] (std::size_t bytes)
        { return "<a v=\"" + std::string (bytes - 9, 'x') + "\"/>"; };
        const auto valueOf = [] (const std::string& repeated, int times)
        {
            std::string text = "<a v=\"";
            for (int i = 0; i < times; ++i)
                text += repeated;
            return text + "\"/>";
        };

        // Exactly at each bound, every name distinct.
        EXPECT_TRUE (accepts (WorstTexts::distinctNames (b, "root"), b));
        EXPECT_TRUE (accepts (filled (b.maxBytes), b));
        // An attribute value counts as the markup it would make when parsed.
        EXPECT_TRUE (accepts (valueOf ("=", b.maxAttributes - 1), b));
        EXPECT_TRUE (accepts (valueOf ("&lt;", b.maxElements - 1), b));

        // One beyond.
        EXPECT_FALSE (accepts (WorstTexts::distinctNames (withElements (b.maxElements + 1), "root"), b));
        EXPECT_FALSE (accepts (WorstTexts::distinctNames (withAttributes (b.maxAttributes + 1), "root"), b));
        EXPECT_FALSE (accepts (filled (b.maxBytes + 1), b));
        EXPECT_FALSE (accepts (valueOf ("=", b.maxAttributes), b));
        // The numeric reference for "<" counts just like the named one.
        EXPECT_FALSE (accepts (valueOf ("&#60;", b.maxElements), b));
    }

    // The names are numbered because a repeated attribute would be refused for another reason than
    // the count.
    const auto tagWith = [] (int attributes)
    {
        std::string text = "<a";
        for (int i = 0; i < attributes; ++i)
            text += " v" + std::to_string (i) + "=\"\"";
        return text + "/>";
    };

    // A limit for a single element, apart from the total for the whole text.
    EXPECT_TRUE (accepts (tagWith (XmlScreen::maxAttributesPerElement), XmlScreen::settingsBounds));
    EXPECT_FALSE (accepts (tagWith (XmlScreen::maxAttributesPerElement + 1), XmlScreen::settingsBounds));
}
