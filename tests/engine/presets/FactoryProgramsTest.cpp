/*
 * Checks the table of factory programs and how the processor applies them, against a second copy
 * of the values written out in the tests. Each test gets its own processor, selects programs
 * through the host's program interface and reads the result back through the parameters, the
 * preset snapshot and the modified flag. Selecting a program sets nine controls and takes a new
 * snapshot of them; a later change to one of the nine marks the preset as modified. The trims lie
 * outside that set, so they neither move with a program nor count as a modification.
 */
#include "engine/presets/FactoryPresets.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace
{
// The parameter holds its value as 0 to 1, and convertFrom0to1 maps that to the control's own
// range, so the tests can compare with the printed numbers: 0.6 reads as 6.0 on a 0 to 10 knob.
float plain (QuorvelProcessor& p, const char* id)
{
    auto* param = p.apvts.getParameter (id);
    return param->convertFrom0to1 (param->getValue());
}

// Records every host-notified parameter change, in order.
struct ChangeRecorder final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float) override
    {
        // The listener receives a position in getParameters(), not a name. The cast reaches the
        // string ID, which relies on the parameter at that position carrying one.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p->getParameters()[index]);
        ids.add (withId->getParameterID());
    }
    // The listener interface requires this override. Leaving it empty keeps program and other
    // general changes out of the recorded list.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::StringArray ids;
};

class FactoryPrograms : public ::testing::Test
{
protected:
    // Declared before the processor, so it is set up first and torn down last, and the processor
    // spends its whole life inside it.
    TempHome home;
    QuorvelProcessor processor;
};
} // namespace

TEST_F (FactoryPrograms, NamesAndRange)
{
    const char* names[] = { "Default", "Articulate Rock", "Big Grind", "2000s Pop Punk", "Grind God", "Scooper" };
    EXPECT_EQ (processor.getNumPrograms(), 6);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (processor.getProgramName (i), names[i]);

    // 6 is the first index past the end and -1 the last before the start; both must give an empty
    // name rather than read outside the table.
    for (int bad : { 6, -1, 100, std::numeric_limits<int>::min() })
        EXPECT_EQ (processor.getProgramName (bad), "") << bad;
}

TEST_F (FactoryPrograms, DefaultProgramMatchesTheParameterDefaults)
{
    // The defaults are stated twice, in the first program and in the parameter definitions. This
    // test fails when one is changed without the other.
    const auto& row = factoryPresets[0];
    const std::pair<const char*, float> expected[] = {
        { "comp", row.comp }, { "ampDrive", row.ampDrive }, { "ampBass", row.ampBass },
        { "ampTreble", row.ampTreble }, { "ampPresence", row.ampPresence }, { "grind", row.grind },
        { "scoop", row.scoop }, { "grindOn", row.grindOn ? 1.0f : 0.0f }, { "cab", row.cab ? 1.0f : 0.0f },
    };

    for (const auto& [id, value] : expected)
    {
        // getDefaultValue is also on the 0 to 1 scale and needs the same conversion before it can
        // be compared with the table.
        auto* param = processor.apvts.getParameter (id);
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getDefaultValue()), value) << id;
    }

    for (const auto& program : factoryPresets)
        EXPECT_FALSE (program.cab) << program.name;
}

TEST_F (FactoryPrograms, EachProgramSetsItsPrintedValuesInOrderAndNotifiesTheHost)
{
    // The programs as printed in the design: name, comp, drive, bass, treble, presence, grind,
    // scoop, grind on, cab.
    struct Row
    {
        const char* name;
        float values[7];
        bool grindOn, cab;
    };
    const Row rows[] = {
        { "Default", { 8, 5, 8.5f, 5, 5, 5, 2 }, true, false },
        { "Articulate Rock", { 10, 5.84f, 8.55f, 6.92f, 6.99f, 5.37f, 6.2f }, true, false },
        { "Big Grind", { 8, 5, 10, 6.92f, 5, 7.05f, 10 }, true, false },
        { "2000s Pop Punk", { 10, 5.84f, 8.55f, 6.92f, 6.99f, 3.13f, 6.2f }, false, false },
        { "Grind God", { 8, 10, 7.91f, 5.07f, 5.12f, 10, 7.15f }, true, false },
        { "Scooper", { 10, 10, 7.01f, 0, 0, 10, 7.15f }, true, false },
    };
    const char* ids[] = { "comp", "ampDrive", "ampBass", "ampTreble", "ampPresence", "grind", "scoop" };

    // An assertion that ends the test, because the loop below indexes both tables with the same
    // number.
    ASSERT_EQ (factoryPresets.size(), std::size (rows));
    // Start from a program that differs from every other in grind on, so each selection moves it.
    processor.setCurrentProgram (3);

    // 0 comes round again after 5, so returning to the first program from the last is covered as
    // well.
    for (int index : { 0, 1, 2, 3, 4, 5, 0 })
    {
        const auto& row = rows[index];
        const auto& stored = factoryPresets[(size_t) index];
        SCOPED_TRACE (row.name);

        EXPECT_STREQ (stored.name, row.name);
        const float storedValues[] = { stored.comp, stored.ampDrive, stored.ampBass, stored.ampTreble, stored.ampPresence, stored.grind, stored.scoop };
        // Both sides are the same float literals, so equality is exact here. The parameter values
        // further down have been through the 0 to 1 scale and back, hence their tolerance of 1e-5.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ (storedValues[i], row.values[i]) << ids[i];
        EXPECT_EQ (stored.grindOn, row.grindOn);
        EXPECT_EQ (stored.cab, row.cab);

        ChangeRecorder recorder;
        // The recorder listens only while the program is selected. Nine entries are expected even
        // where a value stays the same: going from program 1 to 2 leaves treble at 6.92 and grind
        // on, yet both are notified.
        processor.addListener (&recorder);
        processor.setCurrentProgram (index);
        processor.removeListener (&recorder);

        // Nine host-notified changes, in the order the programs store them.
        EXPECT_EQ (recorder.ids.joinIntoString (","), "comp,ampDrive,ampBass,ampTreble,ampPresence,grind,scoop,grindOn,cab");
        EXPECT_EQ (processor.getCurrentProgram(), index);
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR (plain (processor, ids[i]), row.values[i], 1e-5f) << ids[i];
        EXPECT_EQ (plain (processor, "grindOn"), row.grindOn ? 1.0f : 0.0f);
        EXPECT_EQ (plain (processor, "cab"), row.cab ? 1.0f : 0.0f);
        EXPECT_FALSE (processor.isPresetModified());
    }
}

TEST_F (FactoryPrograms, OutOfRangeIndexChangesNothing)
{
    processor.setCurrentProgram (2);
    // Program 2 stores comp as 8. With comp at 1, a bad index that fell back to selecting program
    // 2 again would show as comp returning to 8 and the modified flag clearing.
    processor.setPlainValue ("comp", 1.0);
    const auto snapshot = processor.getPresetSnapshot();

    for (int bad : { 6, -1 })
    {
        processor.setCurrentProgram (bad);
        EXPECT_EQ (processor.getCurrentProgram(), 2);
        EXPECT_FLOAT_EQ (plain (processor, "comp"), 1.0f);
        EXPECT_TRUE (processor.getPresetSnapshot() == snapshot);
        EXPECT_TRUE (processor.isPresetModified());
    }
}

TEST_F (FactoryPrograms, GrindOnFollowsTheProgramAndTrimsStay)
{
    processor.setPlainValue ("input", -6.0);
    processor.setPlainValue ("output", 3.0);
    processor.setPlainValue ("grindBoost", 4.0);

    // Program 3 is the one with grind off and program 1 has it on, so the switch has to move in
    // both directions.
    processor.setCurrentProgram (3);
    EXPECT_EQ (plain (processor, "grindOn"), 0.0f);
    processor.setCurrentProgram (1);
    EXPECT_EQ (plain (processor, "grindOn"), 1.0f);

    for (int i = 0; i < 6; ++i)
    {
        processor.setCurrentProgram (i);
        EXPECT_FLOAT_EQ (plain (processor, "input"), -6.0f);
        EXPECT_FLOAT_EQ (plain (processor, "output"), 3.0f);
        EXPECT_FLOAT_EQ (plain (processor, "grindBoost"), 4.0f);
    }
}

TEST_F (FactoryPrograms, SnapshotCoversTheNineControlsOnly)
{
    processor.setCurrentProgram (5);
    const auto snapshot = processor.getPresetSnapshot();
    EXPECT_EQ (snapshot.size(), 9);
    EXPECT_FALSE (snapshot.contains ("grindBoost"));
    EXPECT_FALSE (snapshot.contains ("input"));

    processor.setPlainValue ("grindBoost", 7.0);
    processor.setPlainValue ("input", 12.0);
    EXPECT_FALSE (processor.isPresetModified());

    // Program 5 stores scoop as 7.15, so a difference of 0.01 is already enough to count as
    // modified.
    processor.setPlainValue ("scoop", 7.16);
    EXPECT_TRUE (processor.isPresetModified());
}
