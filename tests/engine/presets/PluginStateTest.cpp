/*
 * Saves a processor's state to a memory block, restores blocks both sound and damaged, and
 * compares what comes out with expected values, names and bytes. Most tests build a short STATE
 * text, pass it through the fixture's restore helpers and read the parameters back in plain units.
 * Others save from one processor and restore into a second one, which shows that the block carries
 * the values, the program, the preset name and the editor scale. User presets live in a temporary
 * home that both processors share, so a restored name can find its file again. Where a restore
 * must change something, the processor is first moved away from the expected result.
 */
#include "engine/QuorvelProcessor.h"
#include "engine/presets/XmlScreen.h"
#include "tests/support/StateBlock.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace
{
// Returns the whole saved block, header included. Comparing two of these checks size and every
// byte, a stricter test than comparing parameter values.
juce::MemoryBlock stateOf (QuorvelProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

class PluginState : public ::testing::Test
{
protected:
    // Converts the normalised 0 to 1 value into the parameter's own range, so 0.6 on a 0 to 10
    // knob reads 6. The id must name an existing parameter, since the pointer is used unchecked.
    float plain (QuorvelProcessor& p, const char* id)
    {
        auto* param = p.apvts.getParameter (id);
        return param->convertFrom0to1 (param->getValue());
    }

    // Collects the readings into a map, so one comparison covers all parameters and a test can
    // copy the map and overwrite just the entries it expects to change.
    std::map<juce::String, float> allValues (QuorvelProcessor& p)
    {
        std::map<juce::String, float> values;
        for (const char* id : ParameterIds::all)
            values[id] = plain (p, id);
        return values;
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    // Takes only the XML text; blockFor adds the binary header and the trailing zero that a
    // restore expects around it.
    void restoreText (const juce::String& text) { restore (blockFor (text)); }

    // Members are constructed in this order and destroyed in reverse, so the temporary home exists
    // before the processor and outlives it.
    TempHome home;
    QuorvelProcessor processor;
};
} // namespace

TEST_F (PluginState, RoundTripRestoresEverything)
{
    // One entry for each of the twelve parameters, with both ends of a range (0.0 and 10.0), both
    // switch positions and fractions that must survive being written as text.
    const std::pair<const char*, double> values[] = {
        { "comp", 1.23 },  { "ampDrive", 2.5 }, { "ampPresence", 9.99 }, { "ampBass", 0.0 },
        { "ampTreble", 10.0 }, { "grind", 4.44 }, { "scoop", 6.2 },  { "cab", 1.0 },
        { "grindOn", 0.0 }, { "input", -17.3 }, { "output", 11.9 }, { "grindBoost", 3.33 },
    };
    // Selecting a program sets parameter values itself, so it has to come before the loop that
    // sets the individual ones.
    processor.setCurrentProgram (4);
    for (const auto& [id, v] : values)
        processor.setPlainValue (id, v);
    ASSERT_TRUE (processor.saveUserPreset ("Saved"));
    // The file keeps comp at 1.23 while the live value moves to 1.5. The state therefore describes
    // a modified preset, and the restored processor must report that too.
    processor.setPlainValue ("comp", 1.5);
    processor.editorScale = 1.37f;

    const auto block = stateOf (processor);

    QuorvelProcessor fresh;
    fresh.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (allValues (fresh), allValues (processor));
    EXPECT_EQ (fresh.getCurrentProgram(), 4);
    EXPECT_EQ (fresh.getUserPresetName(), "Saved");
    EXPECT_EQ (fresh.editorScale.load(), 1.37f);
    EXPECT_TRUE (fresh.getPresetSnapshot() == processor.getPresetSnapshot());
    EXPECT_TRUE (fresh.isPresetModified());

    // Saving again gives the same bytes, so repeated save and restore cycles do not drift.
    EXPECT_EQ (stateOf (fresh), block);
}

TEST_F (PluginState, ByteLayout)
{
    processor.setCurrentProgram (2);
    processor.editorScale = 0.75f;
    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    const auto size = block.getSize();

    // Four bytes of magic, four of length and one closing zero make nine. The check has to stop
    // the test, because size - 9 is unsigned and would wrap on a shorter block.
    ASSERT_GT (size, 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The length field counts the text alone, without the eight header bytes or the closing zero.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), size - 9);
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) size - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE ")) << text;

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // The fallback "missing" tells an absent attribute from an empty one: without a user preset
    // the attribute is still written, with no text in it.
    EXPECT_EQ (xml->getStringAttribute ("userPreset", "missing"), "");
    EXPECT_EQ (xml->getStringAttribute ("factoryPreset"), "2");
    EXPECT_EQ (xml->getStringAttribute ("uiScale"), "0.75");
    EXPECT_EQ (xml->getNumChildElements(), 12);

    juce::StringArray ids;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        ids.add (child->getStringAttribute ("id"));
    }
    // Both lists are sorted, so the test fixes which ids are written but not their order.
    ids.sort (false);
    juce::StringArray expected (ParameterIds::all, ParameterIds::count);
    expected.sort (false);
    EXPECT_EQ (ids, expected);
    // Values are stored in plain units, not normalised: 8.0 for a knob and 1.0 for a switch that
    // is on.
    EXPECT_EQ (xml->getChildByAttribute ("id", "comp")->getStringAttribute ("value"), "8.0");
    EXPECT_EQ (xml->getChildByAttribute ("id", "grindOn")->getStringAttribute ("value"), "1.0");
}

TEST_F (PluginState, InvalidBlocksAreIgnored)
{
    // Program, input and scale are all moved off their defaults, so a rejected block that still
    // reset something would be noticed.
    processor.setCurrentProgram (3);
    processor.setPlainValue ("input", -2.0);
    processor.editorScale = 1.5f;
    const auto good = stateOf (processor);

    // Copies the good block and replaces only the four length bytes at offset 4. The swap puts
    // them in little-endian order on any machine.
    const auto withLength = [&] (uint32_t length)
    {
        auto block = good;
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        block.copyFrom (&le, 4, 4);
        return block;
    };
    auto otherMagic = good;
    static_cast<char*> (otherMagic.getData())[0] = 'W';

    // Well formed, and different from the present state in comp, program and scale. The
    // replacements below change the opening and closing tags alike, so those blocks can be refused
    // only for their root name.
    const juce::String changed = "<STATE userPreset=\"\" factoryPreset=\"0\" uiScale=\"1.0\">"
                                 "<PARAM id=\"comp\" value=\"1.0\"/></STATE>";
    // The cases run from a bare header, through a wrong magic and lengths that are zero or
    // negative as a signed int, to text that is not XML, foreign roots and an element that repeats
    // an attribute.
    const juce::MemoryBlock blocks[] = {
        juce::MemoryBlock (good.getData(), 8),
        otherMagic,
        withLength (0),
        withLength (0x80000000u),
        withLength (0xffffffffu),
        withLength (12), // cuts the text inside the declaration
        blockFor ("this is not XML"),
        blockFor (changed.replace ("STATE", "STATE2")),
        blockFor (changed.replace ("STATE", "OTHER")),
        blockFor ("<STATE><PARAM id=\"comp\" value=\"2\" value=\"nan\" value=\"9\"/></STATE>"),
    };

    const auto before = allValues (processor);
    // One processor takes all the blocks in turn, so a partial effect of one would also fail the
    // later rounds. The index in the message names the block.
    for (size_t i = 0; i < std::size (blocks); ++i)
    {
        restore (blocks[i]);
        EXPECT_EQ (allValues (processor), before) << i;
        EXPECT_EQ (processor.getCurrentProgram(), 3) << i;
        EXPECT_EQ (processor.editorScale.load(), 1.5f) << i;
        EXPECT_EQ (stateOf (processor), good) << i;
    }

    // A null pointer with a positive size, and valid data with a zero or negative size, must
    // return without touching the state.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (good.getData(), 0);
    processor.setStateInformation (good.getData(), -5);
    EXPECT_EQ (stateOf (processor), good);
}

TEST_F (PluginState, LengthBeyondTheDataReadsWhatIsThere)
{
    // Unlike the huge lengths that are refused above, a positive length that merely exceeds the
    // data is accepted, and reading ends where the block ends.
    auto block = blockFor ("<STATE factoryPreset=\"2\"><PARAM id=\"comp\" value=\"1.0\"/></STATE>");
    const uint32_t length = juce::ByteOrder::swapIfBigEndian ((uint32_t) 100000);
    block.copyFrom (&length, 4, 4);
    block.setSize (block.getSize() - 1); // no trailing zero either

    restore (block);
    EXPECT_FLOAT_EQ (plain (processor, "comp"), 1.0f);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
}

TEST_F (PluginState, RootNameIgnoresLetterCase)
{
    // Only the root is in lower case; the PARAM element and the attributes keep their usual
    // spelling.
    restoreText ("<state factoryPreset=\"1\"><PARAM id=\"comp\" value=\"2.0\"/></state>");
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_FLOAT_EQ (plain (processor, "comp"), 2.0f);

    // The restored tree stays usable for the next round trip.
    const auto block = stateOf (processor);
    QuorvelProcessor fresh;
    fresh.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (allValues (fresh), allValues (processor));
    EXPECT_EQ (fresh.getCurrentProgram(), 1);
}

TEST_F (PluginState, ProgramAndScaleAreClamped)
{
    struct Case
    {
        const char* attributes;
        int program;
        float scale;
    };
    // Programs are held to 0 to 5 and the scale to 0.7 to 2.0, so "9" gives 5 and "0.2" gives 0.7.
    // A missing or NaN attribute gives program 0 and scale 1.0, while infinities, including 1e999
    // which overflows to one, go to the nearer end.
    const Case cases[] = {
        { "factoryPreset=\"9\" uiScale=\"3\"", 5, 2.0f },
        { "factoryPreset=\"-3\" uiScale=\"0.2\"", 0, 0.7f },
        { "", 0, 1.0f },
        { "factoryPreset=\"4\" uiScale=\"1.25\"", 4, 1.25f },
        { "factoryPreset=\"nan\" uiScale=\"nan\"", 0, 1.0f },
        { "uiScale=\"inf\"", 0, 2.0f },
        { "uiScale=\"-inf\"", 0, 0.7f },
        { "uiScale=\"1e999\"", 0, 2.0f },
        { "uiScale=\"-1e999\"", 0, 0.7f },
    };

    for (const auto& c : cases)
    {
        // No case expects program 2 or scale 1.1, so a restore that left either in place would
        // fail. This matters most for the empty attributes, which must reset both.
        processor.setCurrentProgram (2);
        processor.editorScale = 1.1f;
        restoreText (juce::String ("<STATE ") + c.attributes + "/>");
        EXPECT_EQ (processor.getCurrentProgram(), c.program) << c.attributes;
        EXPECT_EQ (processor.editorScale.load(), c.scale) << c.attributes;
    }
}

TEST_F (PluginState, RestoreRecordsNamesWithoutLoadingThem)
{
    // The file is saved with comp at its default of 8.0, so the 4.0 set next exists only in the
    // block.
    ASSERT_TRUE (processor.saveUserPreset ("Gone"));
    processor.setPlainValue ("comp", 4.0);
    const auto block = stateOf (processor);

    // The restore takes the values from the block, not from the file.
    processor.setPlainValue ("comp", 9.0);
    restore (block);
    EXPECT_FLOAT_EQ (plain (processor, "comp"), 4.0f);
    EXPECT_EQ (processor.getUserPresetName(), "Gone");
    // The snapshot comes from the file and holds 8.0 against the live 4.0, hence modified.
    EXPECT_TRUE (processor.isPresetModified());

    // With the file gone the name is still recorded, but the snapshot is empty. There is then
    // nothing to differ from, so the preset counts as unmodified.
    ASSERT_TRUE (home.presetFolder().getChildFile ("Gone.quorvel").deleteFile());
    restore (block);
    EXPECT_EQ (processor.getUserPresetName(), "Gone");
    EXPECT_EQ (processor.getPresetSnapshot().size(), 0);
    EXPECT_FALSE (processor.isPresetModified());
}

TEST_F (PluginState, NamesOutsideTheFolderAreRecordedButNeverRead)
{
    home.presetFolder().createDirectory();
    // Placed beside the preset folder, exactly where "../x" would lead. Had it been read, the
    // snapshot would not be empty.
    home.presetFolder().getSiblingFile ("x.quorvel").replaceWithText ("<QUORVEL_PRESET><PARAM id=\"comp\" value=\"1\"/></QUORVEL_PRESET>");

    for (const char* name : { "../x", "..\\x", "/etc/x" })
    {
        restoreText (juce::String ("<STATE userPreset=\"") + name + "\"/>");
        EXPECT_EQ (processor.getUserPresetName(), name);
        EXPECT_EQ (processor.getPresetSnapshot().size(), 0) << name;
        // The texts hold no PARAM, so comp stays at its default of 8.0 and not at the 1 from the
        // planted file.
        EXPECT_FLOAT_EQ (plain (processor, "comp"), 8.0f);
    }
}

TEST_F (PluginState, NanKeepsThePresentValueAndInfinitiesClampToTheRange)
{
    processor.setPlainValue ("comp", 3.0);
    processor.setPlainValue ("grindBoost", 2.0);
    processor.setPlainValue ("input", -4.0);
    processor.setPlainValue ("output", 5.0);
    // Starts from the present values and overwrites what the block should change. comp is left out
    // on purpose: its NaN must keep the 3.0 set above, not fall back to the default of 8.0.
    auto expected = allValues (processor);
    expected["ampBass"] = 1.0f;
    expected["grindBoost"] = 10.0f; // 0 to 10
    expected["input"] = -24.0f;     // -24 to 24
    expected["output"] = 12.0f;     // -24 to 12
    expected["scoop"] = 0.0f;

    // -1e999 overflows to minus infinity when read, and 1e300 is finite as a double but beyond a
    // float, so both kinds of excess are covered. ampBass is an ordinary entry that must still
    // apply among the odd ones.
    restoreText ("<STATE><PARAM id=\"comp\" value=\"nan\"/><PARAM id=\"grindBoost\" value=\"inf\"/>"
                 "<PARAM id=\"input\" value=\"-1e999\"/><PARAM id=\"output\" value=\"1e300\"/>"
                 "<PARAM id=\"scoop\" value=\"-inf\"/><PARAM id=\"ampBass\" value=\"1.0\"/></STATE>");
    EXPECT_EQ (allValues (processor), expected);

    // What comes back out is finite.
    const auto block = stateOf (processor);
    // Read with JUCE's own function, so the check does not rely on the processor's reader to judge
    // its own output.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE (std::isfinite (child->getDoubleAttribute ("value"))) << child->getStringAttribute ("id");
    EXPECT_DOUBLE_EQ (xml->getChildByAttribute ("id", "comp")->getDoubleAttribute ("value"), 3.0);
    EXPECT_DOUBLE_EQ (xml->getChildByAttribute ("id", "grindBoost")->getDoubleAttribute ("value"), 10.0);
}

TEST_F (PluginState, SnapshotAfterRestoreFollowsTheRecordedProgram)
{
    restoreText ("<STATE factoryPreset=\"5\"><PARAM id=\"comp\" value=\"10.0\"/></STATE>");
    // No user preset is named, so the snapshot is that of factory program 5. It covers nine of the
    // twelve parameters.
    EXPECT_EQ (processor.getPresetSnapshot().size(), 9);
    EXPECT_DOUBLE_EQ ((double) processor.getPresetSnapshot()["ampTreble"], 0.0);
    EXPECT_TRUE (processor.isPresetModified()); // the other controls are still at their defaults
}

// Compares the normalised values, not the rounded plain ones. A restore that skipped parameters
// whose plain reading already matches would leave cab at 0.4035 instead of 0.
TEST_F (PluginState, RestoreSetsEveryValueExactlyWhateverItHeldBefore)
{
    // Values that round to the block's own: a switch at 0.4 reads off, a knob at 5.003 reads 5.0.
    struct Case
    {
        const char* id;
        float hostValue;
        const char* blockValue;
        float expected;
    };
    const Case cases[] = {
        { "cab", 0.4035f, "0.0", 0.0f },
        { "grindOn", 0.7f, "1.0", 1.0f },
        { "ampDrive", 0.5003f, "5.0", 0.5f },
    };

    juce::String text = "<STATE>";
    for (const auto& c : cases)
    {
        // Sets the normalised value directly, as a host does, which allows positions between the
        // steps that the plain reading shows.
        processor.apvts.getParameter (c.id)->setValueNotifyingHost (c.hostValue);
        text << "<PARAM id=\"" << c.id << "\" value=\"" << c.blockValue << "\"/>";
    }
    restoreText (text + "</STATE>");

    for (const auto& c : cases)
        EXPECT_EQ (processor.apvts.getParameter (c.id)->getValue(), c.expected) << c.id;
}

TEST_F (PluginState, LaterEntriesAndMissingValuesFollowTheTreesReading)
{
    // All three start away from their defaults, so the entries without a value have something to
    // reset: scoop goes from 7 to 2 and grindBoost from 2 to 0.
    processor.setPlainValue ("comp", 3.0);
    processor.setPlainValue ("scoop", 7.0);
    processor.setPlainValue ("grindBoost", 2.0);

    // The last child of an id wins; a child without a value means the default.
    restoreText ("<STATE><PARAM id=\"comp\" value=\"1.0\"/><PARAM id=\"comp\" value=\"6.0\"/>"
                 "<PARAM id=\"scoop\"/><PARAM id=\"grindBoost\"/></STATE>");
    // These are normalised readings on 0 to 10 ranges: the last comp entry, 6.0, reads 0.6, and
    // scoop's default of 2.0 reads 0.2.
    EXPECT_EQ (processor.apvts.getParameter ("comp")->getValue(), 0.6f);
    EXPECT_EQ (processor.apvts.getParameter ("scoop")->getValue(), 0.2f);
    EXPECT_EQ (processor.apvts.getParameter ("grindBoost")->getValue(), 0.0f);
}

TEST_F (PluginState, PartialRestoreGivesDefaultsAndTheNextStateIsComplete)
{
    // The host leaves cab at 0.4 (reads off, the default), two others away from their defaults.
    processor.apvts.getParameter ("cab")->setValueNotifyingHost (0.4f);
    processor.setPlainValue ("ampBass", 3.0);
    processor.setPlainValue ("output", -6.0);

    // Only comp and an unknown entry: every other parameter takes its default.
    restoreText ("<STATE factoryPreset=\"1\"><PARAM id=\"comp\" value=\"4.0\"/>"
                 "<PARAM id=\"elsewhere\" value=\"2.0\"/></STATE>");
    const std::map<juce::String, float> expected {
        { "comp", 4.0f },  { "ampDrive", 5.0f }, { "ampPresence", 5.0f }, { "ampBass", 8.5f }, { "ampTreble", 5.0f }, { "grind", 5.0f },
        { "scoop", 2.0f }, { "cab", 0.0f },      { "grindOn", 1.0f },     { "input", 0.0f },  { "output", 0.0f },    { "grindBoost", 0.0f },
    };
    EXPECT_EQ (allValues (processor), expected);
    // The map above would pass with the raw value still at 0.4, since that reads off as well; this
    // asks for an exact 0.
    EXPECT_EQ (processor.apvts.getParameter ("cab")->getValue(), 0.0f);

    // The second round saves again from the same processor, which shows that writing a state does
    // not alter what the next one contains.
    for (int round = 0; round < 2; ++round)
    {
        const auto block = stateOf (processor);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        ASSERT_NE (xml, nullptr);

        for (const char* id : ParameterIds::all)
        {
            const auto* child = xml->getChildByAttribute ("id", id);
            ASSERT_NE (child, nullptr) << id;
            // Parameters the restored text never mentioned must be written with an explicit value,
            // even when it equals their default.
            ASSERT_TRUE (child->hasAttribute ("value")) << id << " in round " << round;
            EXPECT_EQ ((float) child->getDoubleAttribute ("value"), expected.at (id)) << id;
        }
        // The entry with an unknown id is carried along unchanged.
        EXPECT_EQ (xml->getChildByAttribute ("id", "elsewhere")->getStringAttribute ("value"), "2.0");

        // A processor with other values gets everything back from the written state.
        QuorvelProcessor fresh;
        // The block must bring grindBoost back to 0, although this processor holds 9.
        fresh.setPlainValue ("grindBoost", 9.0);
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (allValues (fresh), expected);
    }
}

namespace
{
// Appends the text whole each time, so a character of several bytes is never split. Zero times
// gives an empty string.
std::string repeated (const std::string& text, int times)
{
    std::string result;

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}
} // namespace

TEST_F (PluginState, RestoredNamesAreRecordedAsTheyWouldBeListed)
{
    struct Case
    {
        std::string attribute; // as the framework writes it
        juce::String expected;
    };
    // Characters that XML does not allow, here a form feed, U+FFFE, a lone surrogate and U+0001,
    // are dropped, while a tab inside the name stays. The long name consists of two-byte
    // characters: 123 of them take 246 bytes and one more would make 248, so the cut falls on a
    // whole character below the limit.
    const Case cases[] = {
        { "Bass&#12;", "Bass" }, // written so by earlier versions
        { "&#65534;x&#55296;y&#1;", "xy" },
        { repeated ("\xc3\xa9", 10000), juce::String (juce::CharPointer_UTF8 (repeated ("\xc3\xa9", 123).c_str())) }, // cut to 247 bytes
        { "Tab&#9;kept", "Tab\tkept" },
    };

    for (const auto& c : cases)
    {
        // Shortened because one attribute is 20000 bytes long.
        SCOPED_TRACE (c.attribute.substr (0, 40));
        // The explicit UTF-8 pointer is needed because juce::String expects plain ASCII from a
        // bare char pointer.
        restoreText (juce::String (juce::CharPointer_UTF8 (("<STATE userPreset=\"" + c.attribute + "\" factoryPreset=\"3\"><PARAM id=\"comp\" value=\"2.5\"/></STATE>").c_str())));
        EXPECT_EQ (processor.getUserPresetName(), c.expected);

        const auto block = stateOf (processor);
        // The cleaned name must leave a state that the screening parser accepts, and the second
        // processor must then read the same name without trimming it further.
        EXPECT_NE (XmlScreen::parseBinary (block.getData(), (int) block.getSize()), nullptr);
        QuorvelProcessor fresh;
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (fresh.getUserPresetName(), c.expected);
        EXPECT_EQ (fresh.getCurrentProgram(), 3);
        EXPECT_FLOAT_EQ (plain (fresh, "comp"), 2.5f);
    }
}

TEST_F (PluginState, EachParameterIsWrittenBackOnce)
{
    // The last entry of a parameter is the one read, whatever its element's name.
    std::string text = "<STATE>";
    // The values cycle from 1.5 through 9.5 to 0.5. The last one, for i = 500, has 500 % 10 = 0
    // and so gives the 0.5 expected below.
    for (int i = 1; i <= 500; ++i)
        text += "<PARAM id=\"comp\" value=\"" + std::to_string (i % 10) + ".5\"/>";
    restoreText (juce::String (text + "<OTHER id=\"grind\" value=\"1\"/><PARAM id=\"grind\" value=\"7\"/></STATE>"));

    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FLOAT_EQ (plain (processor, "comp"), 0.5f);
        EXPECT_FLOAT_EQ (plain (processor, "grind"), 7.0f);

        const auto block = stateOf (processor);
        const auto xml = XmlScreen::parseBinary (block.getData(), (int) block.getSize());
        ASSERT_NE (xml, nullptr);
        // 502 elements went in and twelve come out: the repeats and the OTHER element for grind
        // are folded into one entry per parameter.
        EXPECT_EQ (xml->getNumChildElements(), ParameterIds::count);
        // Feeds the written state back, so the second round checks the same values and count on
        // the processor's own output.
        restore (block);
    }
}

TEST_F (PluginState, ForeignAdditionsThatWouldNotReadBackAreLeftOut)
{
    // Small ones stay; tabs come out as four characters each, past what a state may hold.
    for (const auto& [foreign, kept] : { std::pair (std::string ("extra=\"&#9;\""), true),
                                         std::pair ("extra=\"" + std::string (30000, '\t') + "\"", false) })
    {
        restoreText (juce::String ("<STATE ") + foreign + " userPreset=\"Mine\" factoryPreset=\"4\" uiScale=\"1.5\">"
                     + "<PARAM id=\"comp\" value=\"6.5\"/><MORE id=\"x\"/></STATE>");
        const auto block = stateOf (processor);
        const auto xml = XmlScreen::parseBinary (block.getData(), (int) block.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->hasAttribute ("extra"), kept);
        // The small MORE element goes together with the oversized attribute: foreign content is
        // kept or left out as a whole, while the processor's own entries survive in both cases.
        EXPECT_EQ (xml->getChildByName ("MORE") != nullptr, kept);

        QuorvelProcessor fresh;
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (allValues (fresh), allValues (processor));
        EXPECT_FLOAT_EQ (plain (fresh, "comp"), 6.5f);
        EXPECT_EQ (fresh.getUserPresetName(), "Mine");
        EXPECT_EQ (fresh.getCurrentProgram(), 4);
        EXPECT_EQ (fresh.editorScale.load(), 1.5f);
        EXPECT_EQ (stateOf (fresh), block);
    }
}
