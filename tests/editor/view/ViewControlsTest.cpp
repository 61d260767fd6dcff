/*
 * Drives one QuorvelView on a real processor and checks both directions of the link: controls must
 * change the processor's flags and parameters, and changes made on the processor must show in the
 * controls. Tests reach the view's members through QuorvelViewProbe and act through click() and
 * doubleClick(), which deliver their events synchronously, so each expectation can follow its
 * action directly. Two things live outside the view and outlast it: the lightModeActive flag and
 * JUCE's default LookAndFeel. Tests that touch them depend on the view's constructor, applyTheme()
 * and destructor to keep them consistent.
 */
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
class ViewControlsTest : public ::testing::Test
{
protected:
    // Declaration order matters: the view is built from the processor, which belongs to the
    // fixture, and members are destroyed in reverse, so the view goes first. The view sits in a
    // unique_ptr so that a test can replace it or destroy it early.
    EditorTest::ProcessorFixture fixture;
    QuorvelProcessor& processor = fixture.processor;
    std::unique_ptr<QuorvelView> view = std::make_unique<QuorvelView> (processor);

    // Listeners run before setToggleState returns, so no message loop is needed between a click
    // and its checks.
    static void click (juce::Button& button)
    {
        // What a click on a toggling button does: flip the state and tell everyone listening.
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }

    // Calls the slider's handler directly, so neither a window on screen nor real mouse input is
    // involved.
    static void doubleClick (juce::Slider& slider)
    {
        // The empty braces mean no modifier keys, the zeros are pressure, orientation, rotation
        // and tilt, 2 is the click count, and false says the mouse was not dragged since the
        // press.
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 2, false);
        slider.mouseDoubleClick (event);
    }
};

// One knob's expected drawing properties. The flags are positional in the table below, so a new
// one must be added in the same place in each row.
struct KnobPropertiesRow
{
    // A pointer to member names the knob without needing a view, so the same table entry works on
    // whichever instance it is applied to.
    KnobGroup QuorvelView::*group;
    const char* parameterID;
    juce::uint32 accent;
    // ticks covers more than the scale marks: the test also expects it as the "ink" property on
    // the name label and on the value box.
    bool ticks, bipolar, flat, barTop, worn;
};

TEST_F (ViewControlsTest, KnobsCarryTheirDrawingProperties)
{
    const KnobPropertiesRow rows[] = {
        { QuorvelViewProbe::inputKnobMember, "input", 0xffd8dae0, false, true, true, false, false },
        { QuorvelViewProbe::compKnobMember, "comp", 0xffffb547, false, false, true, false, false },
        { QuorvelViewProbe::outputKnobMember, "output", 0xffd8dae0, false, true, true, false, false },
        { QuorvelViewProbe::driveKnobMember, "ampDrive", 0xff58c4b4, true, false, false, false, false },
        { QuorvelViewProbe::grindKnobMember, "grind", 0xffff5a4e, true, false, false, false, true },
        { QuorvelViewProbe::bassKnobMember, "ampBass", 0xff58c4b4, true, false, false, true, false },
        { QuorvelViewProbe::trebleKnobMember, "ampTreble", 0xff58c4b4, true, false, false, true, false },
        { QuorvelViewProbe::presenceKnobMember, "ampPresence", 0xff58c4b4, true, false, false, true, false },
        { QuorvelViewProbe::scoopKnobMember, "scoop", 0xff58c4b4, true, false, false, true, false },
    };

    for (const auto& row : rows)
    {
        // Joins the row's member pointer to this test's view, giving the live KnobGroup.
        auto& group = (*view).*(row.group);
        const auto& properties = group.slider.getProperties();
        SCOPED_TRACE (row.parameterID);

        // Compared as 64-bit because an opaque colour exceeds the signed 32-bit range: 0xffffb547
        // is 4294948167, but stored as a plain int it would read back as -19129 and fail here.
        EXPECT_EQ ((juce::int64) properties["accent"], (juce::int64) row.accent);
        EXPECT_EQ (properties["scale"].toString(), row.ticks ? "0,1,2,3,4,5,6,7,8,9,10" : "");
        // A property that was never set reads as false, so a false in the table accepts both an
        // absent property and one explicitly turned off.
        EXPECT_EQ ((bool) properties["bipolar"], row.bipolar);
        EXPECT_EQ ((bool) properties["flat"], row.flat);
        EXPECT_EQ ((bool) properties["barTop"], row.barTop);
        EXPECT_EQ ((bool) properties["worn"], row.worn);
        EXPECT_EQ ((bool) group.label.getProperties()["ink"], row.ticks);
        EXPECT_EQ (group.slider.getName(), group.label.getText());
        // Both start as true, the opposite of what is expected, so the checks pass only if the
        // call really reports false. A label that ignores the mouse lets clicks through to
        // whatever lies under it.
        bool clicksOnLabel = true, clicksOnChildren = true;
        group.label.getInterceptsMouseClicks (clicksOnLabel, clicksOnChildren);
        EXPECT_FALSE (clicksOnLabel);
        EXPECT_FALSE (clicksOnChildren);

        // The value box is a Label the slider creates for itself as a child, so it is found by
        // type.
        for (auto* child : group.slider.getChildren())
            if (auto* valueBox = dynamic_cast<juce::Label*> (child))
                EXPECT_EQ ((bool) valueBox->getProperties()["ink"], row.ticks);

        // Bound to its parameter: the slider follows a change made elsewhere.
        auto* parameter = processor.apvts.getParameter (row.parameterID);
        // The argument is normalised: 0.25 is a quarter of the way along the parameter's range,
        // and convertFrom0to1 turns it into the units the slider shows. The slider must have moved
        // by the time this call returns.
        parameter->setValueNotifyingHost (0.25f);
        EXPECT_NEAR (group.slider.getValue(), parameter->convertFrom0to1 (0.25f), 1.0e-4);
    }

    // These properties belong to single controls, so they are checked outside the table.
    EXPECT_EQ ((juce::int64) probe (*view).grindKnob.slider.getProperties()["bodyColour"], (juce::int64) 0xff3c0b0c);
    EXPECT_TRUE ((bool) probe (*view).grindBoostSlider.getProperties()["screw"]);
    EXPECT_TRUE ((bool) probe (*view).bypassButton.getProperties()["smallText"]);
}

TEST_F (ViewControlsTest, WearSeedDependsOnlyOnTheName)
{
    // The framework's string hash, h = 31 h + code point, folded into 1..100000.
    const auto expectedSeed = [] (const char* name)
    {
        // Unsigned on purpose: a long name overflows 32 bits, and unsigned arithmetic wraps with a
        // defined result.
        juce::uint32 h = 0;

        // Walks the UTF-8 bytes, which equal the code points as long as the names are ASCII.
        for (auto* c = name; *c != 0; ++c)
            h = 31u * h + (juce::uint32) (unsigned char) *c;

        // Clearing the top bit keeps the value non-negative, and the added 1 keeps zero out of the
        // range. "BASS" hashes to 2031327, which leaves 31327 after the modulo and gives seed
        // 31328.
        return (int) ((h & 0x7fffffffu) % 100000u) + 1;
    };

    // A second view on the same processor shows that the seed does not vary between instances.
    QuorvelView second (processor);
    juce::Array<int> seen;

    for (auto member : { QuorvelViewProbe::inputKnobMember, QuorvelViewProbe::compKnobMember, QuorvelViewProbe::outputKnobMember, QuorvelViewProbe::driveKnobMember, QuorvelViewProbe::grindKnobMember, QuorvelViewProbe::bassKnobMember, QuorvelViewProbe::trebleKnobMember, QuorvelViewProbe::presenceKnobMember, QuorvelViewProbe::scoopKnobMember })
    {
        const auto seed = (int) ((*view).*member).slider.getProperties()["wearSeed"];
        const auto name = ((*view).*member).label.getText();

        EXPECT_EQ (seed, expectedSeed (name.toRawUTF8())) << name;
        EXPECT_EQ (seed, (int) (second.*member).slider.getProperties()["wearSeed"]) << name;
        // Different names could still fold to the same seed, so a renamed or added knob can fail
        // here even when the hash is right.
        EXPECT_FALSE (seen.contains (seed)) << name;
        seen.add (seed);
    }
}

TEST_F (ViewControlsTest, ButtonsStoreTheirFlags)
{
    // The clicks below only flip state, so their expected results hold only from this starting
    // point.
    ASSERT_FALSE (processor.tunerEnabled.load());
    ASSERT_FALSE (probe (*view).muteWhileTuningButton.isVisible());

    click (probe (*view).tunerButton);
    EXPECT_TRUE (processor.tunerEnabled.load());
    // The tuner takes the place of the amp panel's controls, while the top band, here the input
    // knob, stays visible.
    EXPECT_FALSE (probe (*view).driveKnob.slider.isVisible());
    EXPECT_FALSE (probe (*view).grindKnob.label.isVisible());
    EXPECT_FALSE (probe (*view).grindOnButton.isVisible());
    EXPECT_FALSE (probe (*view).siteLink.isVisible());
    EXPECT_TRUE (probe (*view).muteWhileTuningButton.isVisible());
    EXPECT_TRUE (probe (*view).inputKnob.slider.isVisible());

    // Read instead of assumed, so the test does not depend on the flag's default; the second click
    // brings it back.
    const auto muteBefore = processor.tunerMutesOutput.load();
    click (probe (*view).muteWhileTuningButton);
    EXPECT_EQ (processor.tunerMutesOutput.load(), ! muteBefore);
    click (probe (*view).muteWhileTuningButton);
    EXPECT_EQ (processor.tunerMutesOutput.load(), muteBefore);

    click (probe (*view).tunerButton);
    EXPECT_FALSE (processor.tunerEnabled.load());
    EXPECT_TRUE (probe (*view).driveKnob.slider.isVisible());
    EXPECT_TRUE (probe (*view).siteLink.isVisible());
    EXPECT_FALSE (probe (*view).muteWhileTuningButton.isVisible());

    click (probe (*view).bypassButton);
    EXPECT_TRUE (processor.bypassed.load());
    click (probe (*view).bypassButton);
    EXPECT_FALSE (processor.bypassed.load());
}

TEST_F (ViewControlsTest, NewViewStartsFromTheProcessorFlags)
{
    processor.tunerEnabled = true;
    processor.tunerMutesOutput = false;
    processor.bypassed = true;
    // The flags must be set before this line, since the new view reads them as it is built. The
    // old view is destroyed only after the new one exists, so for a moment both are attached to
    // the processor.
    view = std::make_unique<QuorvelView> (processor);

    EXPECT_TRUE (probe (*view).tunerButton.getToggleState());
    EXPECT_FALSE (probe (*view).muteWhileTuningButton.getToggleState());
    EXPECT_TRUE (probe (*view).bypassButton.getToggleState());
    EXPECT_TRUE (probe (*view).muteWhileTuningButton.isVisible());
    EXPECT_FALSE (probe (*view).scoopKnob.slider.isVisible());
}

TEST_F (ViewControlsTest, CabAndGrindButtonsFollowTheirParameters)
{
    // First from parameter to button, then from button to parameter.
    fixture.setParameter ("cab", 1.0f);
    EXPECT_TRUE (probe (*view).cabButton.getToggleState());

    click (probe (*view).cabButton);
    EXPECT_FLOAT_EQ (fixture.getParameter ("cab"), 0.0f);

    // "2000s Pop Punk" has grind off: loading it greys the knob without any click.
    ASSERT_TRUE (probe (*view).grindOnButton.getToggleState());
    EXPECT_FLOAT_EQ (probe (*view).grindKnob.slider.getAlpha(), 1.0f);
    // Synchronous, so the preset is fully loaded before the next check.
    probe (*view).presetBox.setSelectedId (4, juce::sendNotificationSync);

    EXPECT_FALSE (probe (*view).grindOnButton.getToggleState());
    // 0.45 * 255 = 114.75 is rounded to 115, which reads back as about 0.451; half a byte step of
    // tolerance covers that.
    EXPECT_NEAR (probe (*view).grindKnob.slider.getAlpha(), 0.45f, 0.5f / 255.0f); // stored as a byte
    // The label is dimmed by its colour and keeps full alpha; fading it as well would dim it
    // twice.
    EXPECT_EQ (probe (*view).grindKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xff5d6068));
    EXPECT_FLOAT_EQ (probe (*view).grindKnob.label.getAlpha(), 1.0f);

    fixture.setParameter ("grindOn", 1.0f);
    EXPECT_FLOAT_EQ (probe (*view).grindKnob.slider.getAlpha(), 1.0f);
    EXPECT_EQ (probe (*view).grindKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xffff5a4e));
}

TEST_F (ViewControlsTest, DoubleClickReturnsToTheParameterDefault)
{
    const std::pair<KnobGroup QuorvelView::*, const char*> knobs[] = {
        { QuorvelViewProbe::inputKnobMember, "input" },
        { QuorvelViewProbe::compKnobMember, "comp" },
        { QuorvelViewProbe::driveKnobMember, "ampDrive" },
        { QuorvelViewProbe::bassKnobMember, "ampBass" },
        { QuorvelViewProbe::scoopKnobMember, "scoop" },
    };

    for (const auto& [member, id] : knobs)
    {
        auto* parameter = processor.apvts.getParameter (id);
        const auto defaultPlain = parameter->convertFrom0to1 (parameter->getDefaultValue());
        parameter->setValueNotifyingHost (0.1f);
        // Guards the test itself: if 0.1 lay close to the default, the check after the double
        // click would pass without any reset.
        ASSERT_GT (std::abs (fixture.getParameter (id) - defaultPlain), 0.5f) << id;

        doubleClick (((*view).*member).slider);
        EXPECT_NEAR (fixture.getParameter (id), defaultPlain, 1.0e-4f) << id;
    }

    // This slider is not a KnobGroup, so it cannot go in the table.
    fixture.setParameter ("grindBoost", 7.0f);
    doubleClick (probe (*view).grindBoostSlider);
    EXPECT_FLOAT_EQ (fixture.getParameter ("grindBoost"), 0.0f);
}

TEST_F (ViewControlsTest, ApplyThemeRecoloursForTheLightThemeAndBack)
{
    // Stands in for a cached texture, so the check below can see that applyTheme() drops it.
    probe (*view).backgroundTexture = juce::Image (juce::Image::ARGB, 4, 4, true);

    // applyTheme() takes no argument and reads this flag, so the flag has to be set first.
    lightModeActive = true;
    probe (*view).applyTheme();

    EXPECT_EQ (probe (*view).inputKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xff1a1917));
    EXPECT_EQ (probe (*view).outputKnob.slider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff4f4b45));
    EXPECT_EQ ((juce::int64) probe (*view).compKnob.slider.getProperties()["accent"], (juce::int64) 0xffd4820a);
    EXPECT_EQ (probe (*view).grValueLabel.findColour (juce::Label::textColourId), juce::Colour (0xff4f4b45));
    EXPECT_EQ (probe (*view).bypassButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff1a1917));
    EXPECT_EQ (probe (*view).nextButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffa36407));
    EXPECT_EQ (probe (*view).cabButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4820a));
    // Keeps the dark theme's accent in the light theme too, unlike cabButton above.
    EXPECT_EQ (probe (*view).muteWhileTuningButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffffb547));
    EXPECT_EQ (probe (*view).presetBox.findColour (juce::ComboBox::textColourId), juce::Colour (0xff1a1917));
    EXPECT_FALSE (probe (*view).backgroundTexture.isValid());

    // Amp knobs print on the dark panel in either theme.
    EXPECT_EQ (probe (*view).driveKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xfff1efe9));

    lightModeActive = false;
    probe (*view).applyTheme();
    EXPECT_EQ (probe (*view).inputKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xfff1efe9));
    EXPECT_EQ ((juce::int64) probe (*view).compKnob.slider.getProperties()["accent"], (juce::int64) 0xffffb547);
    EXPECT_EQ (probe (*view).tunerButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffffb547));

    // Every new view starts dark.
    lightModeActive = true;
    // The flag is not part of the view, so building this one resets it for the first view as well.
    QuorvelView fresh (processor);
    EXPECT_FALSE (lightModeActive);
}

TEST_F (ViewControlsTest, DestructionRestoresTheDefaultLookAndFeelSavedForTheAudioPanel)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();

    // What an open audio panel leaves behind.
    probe (*view).previousDefaultLookAndFeel = &before;
    // This LookAndFeel is a member of the view and dies with it, so the destructor has to put the
    // saved one back.
    juce::LookAndFeel::setDefaultLookAndFeel (&probe (*view).lookAndFeel);

    // Destroys the view now instead of at teardown, so the result can still be checked.
    view.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

} // namespace
