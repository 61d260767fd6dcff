/*
 * Works a QuorvelView and its processor without a window and checks that controls, parameters and
 * flags agree in both directions. Each test gets a new processor and view, acts on one side and
 * reads the other straight after, as changes are sent synchronously. The view takes over the
 * processor's flags when it is built, so a test that presets them builds a new view. The light
 * theme flag lives outside the view and outlasts it.
 */
#include "tests/support/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ViewControlsTest : public ::testing::Test
{
protected:
    EditorTest::ProcessorFixture fixture;
    QuorvelProcessor& processor = fixture.processor;
    // Declared last so that it is destroyed before the processor it refers to. A pointer lets
    // tests replace the view or destroy it early.
    std::unique_ptr<QuorvelView> view = std::make_unique<QuorvelView> (processor);

    static void click (juce::Button& button)
    {
        // What a click on a toggling button does: flip the state and tell everyone listening.
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }

    // Calls the slider's handler directly, with a click count of 2 and the slider as the event's
    // component. It has an effect only where the slider has a double-click return value.
    static void doubleClick (juce::Slider& slider)
    {
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 2, false);
        slider.mouseDoubleClick (event);
    }
};

struct KnobPropertiesRow
{
    // A pointer to a member, so a row names a knob without needing a view; the test applies it
    // with .* to the view at hand.
    KnobGroup QuorvelView::*group;
    const char* parameterID;
    juce::uint32 accent;
    bool ticks, bipolar, flat, barTop, worn;
};

TEST_F (ViewControlsTest, KnobsCarryTheirDrawingProperties)
{
    const KnobPropertiesRow rows[] = {
        { &QuorvelView::inputKnob, "input", 0xffd8dae0, false, true, true, false, false },
        { &QuorvelView::compKnob, "comp", 0xffffb547, false, false, true, false, false },
        { &QuorvelView::outputKnob, "output", 0xffd8dae0, false, true, true, false, false },
        { &QuorvelView::driveKnob, "ampDrive", 0xff58c4b4, true, false, false, false, false },
        { &QuorvelView::grindKnob, "grind", 0xffff5a4e, true, false, false, false, true },
        { &QuorvelView::bassKnob, "ampBass", 0xff58c4b4, true, false, false, true, false },
        { &QuorvelView::trebleKnob, "ampTreble", 0xff58c4b4, true, false, false, true, false },
        { &QuorvelView::presenceKnob, "ampPresence", 0xff58c4b4, true, false, false, true, false },
        { &QuorvelView::scoopKnob, "scoop", 0xff58c4b4, true, false, false, true, false },
    };

    for (const auto& row : rows)
    {
        auto& group = (*view).*(row.group);
        const auto& properties = group.slider.getProperties();
        SCOPED_TRACE (row.parameterID);

        // Compared as 64-bit numbers: 0xffd8dae0 is 4292401888, more than a signed 32-bit integer
        // holds, so a colour narrowed to int would come out negative.
        EXPECT_EQ ((juce::int64) properties["accent"], (juce::int64) row.accent);
        // A property that was never set reads as an empty string here and as false below, so a
        // knob may leave out what it does not use.
        EXPECT_EQ (properties["scale"].toString(), row.ticks ? "0,1,2,3,4,5,6,7,8,9,10" : "");
        EXPECT_EQ ((bool) properties["bipolar"], row.bipolar);
        EXPECT_EQ ((bool) properties["flat"], row.flat);
        EXPECT_EQ ((bool) properties["barTop"], row.barTop);
        EXPECT_EQ ((bool) properties["worn"], row.worn);
        EXPECT_EQ ((bool) group.label.getProperties()["ink"], row.ticks);
        EXPECT_EQ (group.slider.getName(), group.label.getText());
        // Both start as true, so the checks fail unless the label really turned clicks off.
        bool clicksOnLabel = true, clicksOnChildren = true;
        group.label.getInterceptsMouseClicks (clicksOnLabel, clicksOnChildren);
        EXPECT_FALSE (clicksOnLabel);
        EXPECT_FALSE (clicksOnChildren);

        for (auto* child : group.slider.getChildren())
            if (auto* valueBox = dynamic_cast<juce::Label*> (child))
                EXPECT_EQ ((bool) valueBox->getProperties()["ink"], row.ticks);

        // Bound to its parameter: the slider follows a change made elsewhere.
        auto* parameter = processor.apvts.getParameter (row.parameterID);
        // 0.25 is on the parameter's 0 to 1 scale; convertFrom0to1 turns it into the parameter's
        // own range, so the check fits each knob. The slider has to follow at once, as no message
        // loop is run here.
        parameter->setValueNotifyingHost (0.25f);
        EXPECT_NEAR (group.slider.getValue(), parameter->convertFrom0to1 (0.25f), 1.0e-4);
    }

    EXPECT_EQ ((juce::int64) view->grindKnob.slider.getProperties()["bodyColour"], (juce::int64) 0xff3c0b0c);
    EXPECT_TRUE ((bool) view->grindBoostSlider.getProperties()["screw"]);
    EXPECT_TRUE ((bool) view->bypassButton.getProperties()["smallText"]);
}

TEST_F (ViewControlsTest, WearSeedDependsOnlyOnTheName)
{
    // The framework's string hash, h = 31 h + code point, folded into 1..100000.
    const auto expectedSeed = [] (const char* name)
    {
        juce::uint32 h = 0;

        for (auto* c = name; *c != 0; ++c)
            h = 31u * h + (juce::uint32) (unsigned char) *c;

        // Clearing the top bit keeps the number positive as an int. BASS hashes to 2031327, whose
        // remainder is 31327, so its seed is 31328.
        return (int) ((h & 0x7fffffffu) % 100000u) + 1;
    };

    // A second view on the same processor shows that the seed does not change from one view to the
    // next.
    QuorvelView second (processor);
    juce::Array<int> seen;

    for (auto member : { &QuorvelView::inputKnob, &QuorvelView::compKnob, &QuorvelView::outputKnob, &QuorvelView::driveKnob, &QuorvelView::grindKnob, &QuorvelView::bassKnob, &QuorvelView::trebleKnob, &QuorvelView::presenceKnob, &QuorvelView::scoopKnob })
    {
        const auto seed = (int) ((*view).*member).slider.getProperties()["wearSeed"];
        const auto name = ((*view).*member).label.getText();

        EXPECT_EQ (seed, expectedSeed (name.toRawUTF8())) << name;
        EXPECT_EQ (seed, (int) (second.*member).slider.getProperties()["wearSeed"]) << name;
        // Two names could fold to the same number, so this guards the nine names in use.
        EXPECT_FALSE (seen.contains (seed)) << name;
        seen.add (seed);
    }
}

TEST_F (ViewControlsTest, ButtonsStoreTheirFlags)
{
    ASSERT_FALSE (processor.tunerEnabled.load());
    ASSERT_FALSE (view->muteWhileTuningButton.isVisible());

    click (view->tunerButton);
    EXPECT_TRUE (processor.tunerEnabled.load());
    EXPECT_FALSE (view->driveKnob.slider.isVisible());
    EXPECT_FALSE (view->grindKnob.label.isVisible());
    EXPECT_FALSE (view->grindOnButton.isVisible());
    EXPECT_FALSE (view->siteLink.isVisible());
    EXPECT_TRUE (view->muteWhileTuningButton.isVisible());
    // The input knob sits in the top band, which stays while the amp controls give way to the
    // tuner.
    EXPECT_TRUE (view->inputKnob.slider.isVisible());

    // The starting value is not assumed; the first click has to invert it and the second to bring
    // it back.
    const auto muteBefore = processor.tunerMutesOutput.load();
    click (view->muteWhileTuningButton);
    EXPECT_EQ (processor.tunerMutesOutput.load(), ! muteBefore);
    click (view->muteWhileTuningButton);
    EXPECT_EQ (processor.tunerMutesOutput.load(), muteBefore);

    click (view->tunerButton);
    EXPECT_FALSE (processor.tunerEnabled.load());
    EXPECT_TRUE (view->driveKnob.slider.isVisible());
    EXPECT_TRUE (view->siteLink.isVisible());
    EXPECT_FALSE (view->muteWhileTuningButton.isVisible());

    click (view->bypassButton);
    EXPECT_TRUE (processor.bypassed.load());
    click (view->bypassButton);
    EXPECT_FALSE (processor.bypassed.load());
}

TEST_F (ViewControlsTest, NewViewStartsFromTheProcessorFlags)
{
    // Set before the new view is built, as no click follows that could bring its buttons into
    // line.
    processor.tunerEnabled = true;
    processor.tunerMutesOutput = false;
    processor.bypassed = true;
    view = std::make_unique<QuorvelView> (processor);

    EXPECT_TRUE (view->tunerButton.getToggleState());
    EXPECT_FALSE (view->muteWhileTuningButton.getToggleState());
    EXPECT_TRUE (view->bypassButton.getToggleState());
    EXPECT_TRUE (view->muteWhileTuningButton.isVisible());
    EXPECT_FALSE (view->scoopKnob.slider.isVisible());
}

TEST_F (ViewControlsTest, CabAndGrindButtonsFollowTheirParameters)
{
    fixture.setParameter ("cab", 1.0f);
    EXPECT_TRUE (view->cabButton.getToggleState());

    // The other direction: the button is on, so one click has to write 0 to the parameter.
    click (view->cabButton);
    EXPECT_FLOAT_EQ (fixture.getParameter ("cab"), 0.0f);

    // "2000s Pop Punk" has grind off: loading it greys the knob without any click.
    ASSERT_TRUE (view->grindOnButton.getToggleState());
    EXPECT_FLOAT_EQ (view->grindKnob.slider.getAlpha(), 1.0f);
    view->presetBox.setSelectedId (4, juce::sendNotificationSync);

    EXPECT_FALSE (view->grindOnButton.getToggleState());
    // 0.45 of 255 is 114.75, kept as 115, which reads back as about 0.451; the tolerance is half a
    // step.
    EXPECT_NEAR (view->grindKnob.slider.getAlpha(), 0.45f, 0.5f / 255.0f); // stored as a byte
    EXPECT_EQ (view->grindKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xff5d6068));
    // The label turns grey through its text colour and keeps full opacity.
    EXPECT_FLOAT_EQ (view->grindKnob.label.getAlpha(), 1.0f);

    fixture.setParameter ("grindOn", 1.0f);
    EXPECT_FLOAT_EQ (view->grindKnob.slider.getAlpha(), 1.0f);
    EXPECT_EQ (view->grindKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xffff5a4e));
}

TEST_F (ViewControlsTest, DoubleClickReturnsToTheParameterDefault)
{
    const std::pair<KnobGroup QuorvelView::*, const char*> knobs[] = {
        { &QuorvelView::inputKnob, "input" },
        { &QuorvelView::compKnob, "comp" },
        { &QuorvelView::driveKnob, "ampDrive" },
        { &QuorvelView::bassKnob, "ampBass" },
        { &QuorvelView::scoopKnob, "scoop" },
    };

    for (const auto& [member, id] : knobs)
    {
        auto* parameter = processor.apvts.getParameter (id);
        const auto defaultPlain = parameter->convertFrom0to1 (parameter->getDefaultValue());
        // Moves the parameter off its default; the next line makes sure of it, since a double
        // click that did nothing would pass otherwise.
        parameter->setValueNotifyingHost (0.1f);
        ASSERT_GT (std::abs (fixture.getParameter (id) - defaultPlain), 0.5f) << id;

        doubleClick (((*view).*member).slider);
        EXPECT_NEAR (fixture.getParameter (id), defaultPlain, 1.0e-4f) << id;
    }

    // The boost slider is not part of a KnobGroup, so it is tried on its own.
    fixture.setParameter ("grindBoost", 7.0f);
    doubleClick (view->grindBoostSlider);
    EXPECT_FLOAT_EQ (fixture.getParameter ("grindBoost"), 0.0f);
}

TEST_F (ViewControlsTest, ApplyThemeRecoloursForTheLightThemeAndBack)
{
    // Any valid image will do; applyTheme has to drop it, as checked below.
    view->backgroundTexture = juce::Image (juce::Image::ARGB, 4, 4, true);

    // The flag has to change before applyTheme, which picks the colours by it.
    lightModeActive = true;
    view->applyTheme();

    EXPECT_EQ (view->inputKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xff1a1917));
    EXPECT_EQ (view->outputKnob.slider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff4f4b45));
    EXPECT_EQ ((juce::int64) view->compKnob.slider.getProperties()["accent"], (juce::int64) 0xffd4820a);
    EXPECT_EQ (view->grValueLabel.findColour (juce::Label::textColourId), juce::Colour (0xff4f4b45));
    EXPECT_EQ (view->bypassButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff1a1917));
    EXPECT_EQ (view->nextButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffa36407));
    EXPECT_EQ (view->cabButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4820a));
    // Unlike the cab button, this one has the accent here that the comp knob has in the dark
    // theme.
    EXPECT_EQ (view->muteWhileTuningButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffffb547));
    EXPECT_EQ (view->presetBox.findColour (juce::ComboBox::textColourId), juce::Colour (0xff1a1917));
    EXPECT_FALSE (view->backgroundTexture.isValid());

    // Amp knobs print on the dark panel in either theme.
    EXPECT_EQ (view->driveKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xfff1efe9));

    lightModeActive = false;
    view->applyTheme();
    EXPECT_EQ (view->inputKnob.label.findColour (juce::Label::textColourId), juce::Colour (0xfff1efe9));
    EXPECT_EQ ((juce::int64) view->compKnob.slider.getProperties()["accent"], (juce::int64) 0xffffb547);
    EXPECT_EQ (view->tunerButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffffb547));

    // Every new view starts dark.
    lightModeActive = true;
    // Building a view clears the flag, which also keeps the light theme from leaking into later
    // tests.
    QuorvelView fresh (processor);
    EXPECT_FALSE (lightModeActive);
}

TEST_F (ViewControlsTest, DestructionRestoresTheDefaultLookAndFeelSavedForTheAudioPanel)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();

    // What an open audio panel leaves behind.
    view->previousDefaultLookAndFeel = &before;
    // This object belongs to the view, so if it stayed the default, the default would dangle once
    // the view is gone.
    juce::LookAndFeel::setDefaultLookAndFeel (&view->lookAndFeel);

    view.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

} // namespace
