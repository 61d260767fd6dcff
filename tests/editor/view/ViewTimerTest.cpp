/*
 * Steps the editor view's timer callback by hand and checks what it leaves in the preset box, the
 * gain reduction readout, the meters and the grind boost glow. A test changes the processor
 * through its parameters, presets, program or published levels, runs a number of ticks, then reads
 * the view's members through probe. The view carries its readout, meter and glow state from one
 * tick to the next, so the order and number of ticks are part of what each test expects.
 */
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
class ViewTimerTest : public ::testing::Test
{
protected:
    // The order of these three members matters: the reference binds to the fixture's processor and
    // the view is built on it. Destruction runs in reverse, so the view goes before the processor.
    EditorTest::ProcessorFixture fixture;
    QuorvelProcessor& processor = fixture.processor;
    QuorvelView view { processor };

    // The mark is a property on the box component. Before it is first set the lookup gives a void
    // var, which converts to false.
    bool marked() const { return (bool) probe (view).presetBox.getProperties()["modified"]; }

    // Calls the callback directly, so a test runs an exact number of timer steps however long it
    // takes.
    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
            probe (view).timerCallback();
    }

    // Saves and loads a user preset whose grind boost is stored as the given value.
    void loadPresetWithGrindBoost (double storedValue)
    {
        ASSERT_TRUE (processor.saveUserPreset ("Edge"));
        const auto file = fixture.home.presetFolder().getChildFile ("Edge.quorvel");
        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);

        // Editing the file gets a value into the preset that the knob's own step would not allow.
        for (auto* param : xml->getChildIterator())
            if (param->getStringAttribute ("id") == "grindBoost")
                param->setAttribute ("value", storedValue);

        ASSERT_TRUE (xml->writeTo (file));
        ASSERT_TRUE (processor.loadUserPreset ("Edge"));
    }
};

TEST_F (ViewTimerTest, ModifiedMarkNeedsMoreThanTheTolerance)
{
    ticks (1);
    EXPECT_FALSE (marked());

    // The stored value sits off the parameter's step, so the knob can be put exactly 0.006 and
    // 0.007 away from it.
    loadPresetWithGrindBoost (0.006);
    // The knob is now 0.006 from the stored value, which still counts as unmodified; 0.007 below
    // does not.
    fixture.setParameter ("grindBoost", 0.0f);
    ticks (1);
    EXPECT_FALSE (marked());

    loadPresetWithGrindBoost (0.007);
    fixture.setParameter ("grindBoost", 0.0f);
    ticks (1);
    EXPECT_TRUE (marked());

    // 0.01 is only 0.003 from the stored 0.007, so the mark clears without a reload: it reflects
    // the present distance, not whether an edit was made.
    fixture.setParameter ("grindBoost", 0.01f);
    ticks (1);
    EXPECT_FALSE (marked());
}

TEST_F (ViewTimerTest, MovingAKnobMarksAndMovingItBackClears)
{
    processor.setCurrentProgram (1);
    ticks (1);
    EXPECT_FALSE (marked());

    const auto stored = fixture.getParameter ("ampDrive");
    fixture.setParameter ("ampDrive", stored + 1.0f);
    ticks (1);
    EXPECT_TRUE (marked());

    fixture.setParameter ("ampDrive", stored);
    ticks (1);
    EXPECT_FALSE (marked());

    // Input and output are not part of a preset.
    fixture.setParameter ("input", 6.0f);
    ticks (1);
    EXPECT_FALSE (marked());
}

struct ReadoutRow
{
    float gainReductionDb;
    const char* text;
    juce::uint32 colour;
};

TEST_F (ViewTimerTest, ReadoutRoundsHalvesToEvenAndColoursNonZero)
{
    // The halves show the rounding: 0.5 gives 0 and 2.5 gives 2. The colour goes with the rounded
    // number, as 0.5 keeps the colour of zero although the reduction is above 0.
    const ReadoutRow rows[] = {
        { 0.4f, "0 dB", 0xff8a8d95 },
        { 0.5f, "0 dB", 0xff8a8d95 },
        { 0.6f, "1 dB", 0xffffb547 },
        { 2.5f, "2 dB", 0xffffb547 },
        { 3.0f, "3 dB", 0xffffb547 },
    };

    for (const auto& row : rows)
    {
        // A new view for each row keeps the reading held from the row before out of the result.
        QuorvelView fresh (processor);
        processor.gainReductionDb = row.gainReductionDb;
        probe (fresh).timerCallback();

        SCOPED_TRACE (row.gainReductionDb);
        EXPECT_EQ (probe (fresh).grValueLabel.getText(), row.text);
        EXPECT_EQ (probe (fresh).grValueLabel.findColour (juce::Label::textColourId), juce::Colour (row.colour));
    }
}

TEST_F (ViewTimerTest, ReadoutHoldsAndFallsToZeroWithinThirtyTicks)
{
    processor.gainReductionDb = 12.0f;
    ticks (1);
    EXPECT_EQ (probe (view).grValueLabel.getText(), "12 dB");
    EXPECT_EQ (probe (view).grValueLabel.findColour (juce::Label::textColourId), juce::Colour (0xffffb547));

    processor.gainReductionDb = 0.0f;
    ticks (1);
    EXPECT_EQ (probe (view).grValueLabel.getText(), "12 dB"); // 11.6 held

    // Starts at 1 because the first falling tick has already run above.
    auto ticksToZero = 1;

    // The limit of 100 ends the loop if the text never reaches zero; the count check then fails.
    while (probe (view).grValueLabel.getText() != "0 dB" && ticksToZero < 100)
    {
        ticks (1);
        ++ticksToZero;
    }

    // 0.4 dB a tick: 12 - 0.4 x 28 = 0.8 still shows 1 dB, 12 - 0.4 x 29 = 0.4 shows 0 dB.
    EXPECT_EQ (ticksToZero, 29);
    EXPECT_EQ (probe (view).grValueLabel.findColour (juce::Label::textColourId), juce::Colour (0xff8a8d95));

    // A new rise shows at once.
    processor.gainReductionDb = 5.0f;
    ticks (1);
    EXPECT_EQ (probe (view).grValueLabel.getText(), "5 dB");
}

TEST_F (ViewTimerTest, MetersFollowThePublishedLevels)
{
    processor.inputLevel = 0.5f;
    processor.outputLevel = 0.1f;
    processor.gainReductionDb = 5.0f;
    ticks (1);

    // The meters have shown nothing yet, so a single tick takes them all the way to their
    // positions: 0.5 is about -6 dB, 0.1 is -20 dB, and the reduction is already in dB.
    EXPECT_NEAR (probe (view).inMeter.getDisplayedLevel(), 0.74957f, 1.0e-4f);
    EXPECT_NEAR (probe (view).outMeter.getDisplayedLevel(), 0.45833f, 1.0e-4f);
    EXPECT_NEAR (probe (view).grMeter.getDisplayedLevel(), 0.5625f, 1.0e-4f);
}

TEST_F (ViewTimerTest, GrindBoostGlowRisesInThreeTicksAndFallsInTwelve)
{
    ticks (1);
    EXPECT_FLOAT_EQ (probe (view).grindBoostGlow, 0.0f);

    // Up by 0.34 a tick, capped at 1; down by 0.085 a tick, floored at 0.
    fixture.setParameter ("grindBoost", 0.01f);
    // The third step would reach 1.02 and is capped; the fourth entry checks that the glow stays
    // there. A boost of one hundredth is enough for the full glow.
    for (float expected : { 0.34f, 0.68f, 1.0f, 1.0f })
    {
        ticks (1);
        EXPECT_NEAR (probe (view).grindBoostGlow, expected, 1e-5f);
    }

    fixture.setParameter ("grindBoost", 0.0f);
    for (int tick = 1; tick <= 11; ++tick)
    {
        ticks (1);
        EXPECT_NEAR (probe (view).grindBoostGlow, 1.0f - 0.085f * (float) tick, 1e-5f) << "tick " << tick;
    }
    // Eleven ticks leave 1 - 0.935 = 0.065. The twelfth would go to -0.02, so the floor makes it
    // exactly 0 and an exact comparison is possible.
    ticks (1);
    EXPECT_EQ (probe (view).grindBoostGlow, 0.0f);
}

TEST_F (ViewTimerTest, BoxFollowsProgramChangesAndRestoredStatesWithinOneTick)
{
    // Item IDs of the built-in programs are the program index plus one, so program 0 is 1 and
    // program 3 is 4.
    ASSERT_EQ (probe (view).presetBox.getSelectedId(), 1);

    processor.setCurrentProgram (3);
    fixture.setParameter ("ampDrive", 1.0f); // an edit that a reload would undo
    ticks (1);
    EXPECT_EQ (probe (view).presetBox.getSelectedId(), 4);
    EXPECT_EQ (probe (view).presetBox.getText(), "2000s Pop Punk");
    // The tick only moves the selection. Had it loaded the program again, the edited drive would
    // be back at the stored value.
    EXPECT_FLOAT_EQ (fixture.getParameter ("ampDrive"), 1.0f);

    // A state naming a user preset the box already lists.
    ASSERT_TRUE (processor.saveUserPreset ("Live"));
    probe (view).rebuildPresetList();
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // Moves away from the saved state first, so that restoring it has to change the selection.
    processor.setCurrentProgram (5);
    ticks (1);
    ASSERT_EQ (probe (view).presetBox.getSelectedId(), 6);

    processor.setStateInformation (state.getData(), (int) state.getSize());
    ticks (1);
    EXPECT_EQ (probe (view).presetBox.getSelectedId(), 1001);
    EXPECT_EQ (probe (view).presetBox.getText(), "Live");
}
} // namespace
