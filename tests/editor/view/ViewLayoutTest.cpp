/*
 * Pins the view's geometry at its default size of 690 x 596: each control and area is compared
 * with fixed pixel boxes in the view's own coordinates. Building the view already lays it out, so
 * most tests only read bounds, while others change the tuner button or the render scale and call
 * resized() again to see what a new layout keeps or rebuilds. The last test puts the view inside a
 * plain parent component and checks that a drag leaves that parent in place.
 */
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
using Box = juce::Rectangle<int>;

class ViewLayoutTest : public ::testing::Test
{
protected:
    // The fixture must come before the view, which uses its processor until it is destroyed.
    EditorTest::ProcessorFixture fixture;
    QuorvelView view { fixture.processor };
};

struct KnobRow
{
    KnobGroup QuorvelView::*group;
    const char* name;
    Box label, slider;
    bool fillUnderText;
};

// Boxes are x, y, width, height. Each slider starts 4 px below its label, for example 24 + 18 + 4
// = 46. GRIND's label is centred on x = 448 and its slider on 458, so the name sits 10 px left of
// its knob, on the side away from the lamp that follows it.
const KnobRow knobTable[] = {
    { QuorvelViewProbe::inputKnobMember, "INPUT", { 34, 24, 84, 18 }, { 31, 46, 90, 84 }, false },
    { QuorvelViewProbe::compKnobMember, "COMP", { 138, 24, 90, 18 }, { 138, 46, 90, 84 }, false },
    { QuorvelViewProbe::outputKnobMember, "OUTPUT", { 572, 24, 84, 18 }, { 569, 46, 90, 84 }, false },
    { QuorvelViewProbe::driveKnobMember, "DRIVE", { 119, 178, 226, 18 }, { 137, 200, 190, 194 }, true },
    { QuorvelViewProbe::grindKnobMember, "GRIND", { 335, 178, 226, 18 }, { 363, 200, 190, 194 }, true },
    { QuorvelViewProbe::bassKnobMember, "BASS", { 99, 418, 123, 18 }, { 104, 440, 112, 130 }, false },
    { QuorvelViewProbe::trebleKnobMember, "TREBLE", { 222, 418, 123, 18 }, { 227, 440, 112, 130 }, false },
    { QuorvelViewProbe::presenceKnobMember, "PRESENCE", { 345, 418, 123, 18 }, { 350, 440, 112, 130 }, false },
    { QuorvelViewProbe::scoopKnobMember, "SCOOP", { 468, 418, 123, 18 }, { 473, 440, 112, 130 }, false },
};

TEST_F (ViewLayoutTest, KnobsMatchTheDesignTable)
{
    // Fatal checks, because the boxes below only hold at this size.
    ASSERT_EQ (view.getWidth(), 690);
    ASSERT_EQ (view.getHeight(), 596);

    for (const auto& row : knobTable)
    {
        auto& group = view.*(row.group);
        SCOPED_TRACE (row.name);
        EXPECT_EQ (group.label.getText(), row.name);
        EXPECT_EQ (group.label.getBounds(), row.label);
        EXPECT_EQ (group.slider.getBounds(), row.slider);
        EXPECT_EQ ((bool) group.slider.getProperties()["fillUnderText"], row.fillUnderText);
    }
}

TEST_F (ViewLayoutTest, TopBandAreasMetersAndButtons)
{
    // Pairs the actual box with the expected one under a name for the failure message. panelArea
    // ends at 160 + 514 = 674, which is 78 px below the view's bottom edge, while tunerArea stops
    // exactly at 596.
    const std::pair<const char*, std::pair<Box, Box>> rows[] = {
        { "topBand", { probe (view).topBand, { 0, 0, 690, 142 } } },
        { "inputArea", { probe (view).inputArea, { 34, 26, 84, 102 } } },
        { "compArea", { probe (view).compArea, { 138, 26, 124, 102 } } },
        { "outputArea", { probe (view).outputArea, { 572, 26, 84, 102 } } },
        { "presetArea", { probe (view).presetArea, { 282, 26, 270, 102 } } },
        { "inMeter", { probe (view).inMeter.getBounds(), { 14, 46, 12, 66 } } },
        { "outMeter", { probe (view).outMeter.getBounds(), { 664, 46, 12, 66 } } },
        { "grMeter", { probe (view).grMeter.getBounds(), { 239, 46, 12, 66 } } },
        { "grLabel", { probe (view).grLabel.getBounds(), { 228, 24, 34, 18 } } },
        { "grValueLabel", { probe (view).grValueLabel.getBounds(), { 228, 112, 34, 18 } } },
        { "previousButton", { probe (view).previousButton.getBounds(), { 283, 44, 30, 30 } } },
        { "nextButton", { probe (view).nextButton.getBounds(), { 521, 44, 30, 30 } } },
        { "presetBox", { probe (view).presetBox.getBounds(), { 321, 44, 192, 30 } } },
        { "bypassButton", { probe (view).bypassButton.getBounds(), { 493, 82, 58, 28 } } },
        { "settingsButton", { probe (view).settingsButton.getBounds(), { 451, 82, 34, 28 } } },
        { "tunerButton", { probe (view).tunerButton.getBounds(), { 283, 82, 76, 28 } } },
        { "cabButton", { probe (view).cabButton.getBounds(), { 367, 82, 76, 28 } } },
        { "tunerArea", { probe (view).tunerArea, { 75, 160, 540, 436 } } },
        { "panelArea", { probe (view).panelArea, { 75, 160, 540, 514 } } },
        { "siteLink", { probe (view).siteLink.getBounds(), { 325, 341, 40, 44 } } },
        { "grindBoostSlider", { probe (view).grindBoostSlider.getBounds(), { 585, 172, 18, 18 } } },
        { "muteWhileTuningButton", { probe (view).muteWhileTuningButton.getBounds(), { 553, 546, 38, 28 } } },
    };

    for (const auto& [name, boxes] : rows)
        EXPECT_EQ (boxes.first, boxes.second) << name;

    // Each divider lies midway between two neighbouring areas: input ends at 34 + 84 = 118 and
    // comp starts at 138, which gives 128.
    EXPECT_EQ (probe (view).dividerX[0], 128);
    EXPECT_EQ (probe (view).dividerX[1], 272);
    EXPECT_EQ (probe (view).dividerX[2], 562);
}

TEST_F (ViewLayoutTest, GrindLampSitsFourteenPixelsAfterTheShiftedName)
{
    const auto& label = probe (view).grindKnob.label;
    // Measured with the label's own font, since the width of the text depends on the fonts
    // installed.
    const auto textWidth = label.getFont().getStringWidthFloat ("GRIND");
    // The text is centred in its label, so it ends half its width after the label's centre.
    const auto textEnd = (float) label.getX() + (float) label.getWidth() / 2.0f + textWidth / 2.0f;

    EXPECT_EQ (probe (view).grindOnButton.getWidth(), 20);
    EXPECT_EQ (probe (view).grindOnButton.getHeight(), 20);
    EXPECT_EQ (probe (view).grindOnButton.getBounds().getCentreY(), 187);
    // Component bounds are whole pixels, so the centre can be up to half a pixel off; the extra
    // 0.01 absorbs float error.
    EXPECT_NEAR ((float) probe (view).grindOnButton.getBounds().getCentreX(), textEnd + 14.0f, 0.51f);
}

TEST_F (ViewLayoutTest, PanelArtIsRenderedOnceForAnUnchangedLayout)
{
    ASSERT_TRUE (probe (view).panelArt.isValid());
    // The 540 px wide panel rendered at scale 2; scale 3 below gives 1620.
    EXPECT_EQ (probe (view).panelArt.getWidth(), 1080);

    // Comparing the pixel data's address shows whether the image was kept; an identical picture
    // drawn again would have a new one.
    const auto* firstRender = probe (view).panelArt.getPixelData();
    view.resized();
    EXPECT_EQ (probe (view).panelArt.getPixelData(), firstRender);

    // The bounds stay the same here, so the scale alone must be enough to force a new render.
    probe (view).renderScale = 3.0f;
    view.resized();
    EXPECT_NE (probe (view).panelArt.getPixelData(), firstRender);
    EXPECT_EQ (probe (view).panelArt.getWidth(), 1620);
}

TEST_F (ViewLayoutTest, RelayoutWhileTunerIsOnKeepsTheKnobsHidden)
{
    // Without a notification the button's listeners do not run, so the hiding checked below has to
    // come from resized() reading the toggle state.
    probe (view).tunerButton.setToggleState (true, juce::dontSendNotification);
    view.resized();

    EXPECT_FALSE (probe (view).driveKnob.slider.isVisible());
    EXPECT_FALSE (probe (view).scoopKnob.label.isVisible());
    EXPECT_FALSE (probe (view).grindOnButton.isVisible());
    EXPECT_FALSE (probe (view).siteLink.isVisible());
    EXPECT_TRUE (probe (view).muteWhileTuningButton.isVisible());
    // The boost slider stays visible even while the tuner hides the grind lamp.
    EXPECT_TRUE (probe (view).grindBoostSlider.isVisible());
}

TEST_F (ViewLayoutTest, PressInTheTopBandMovesNoWindowInAPlugin)
{
    // A plain component plays the part of a plugin host's parent, in contrast to the standalone
    // application's own window.
    juce::Component window;
    window.setBounds (100, 100, 690, 596);
    window.addAndMakeVisible (view);

    // The point (50, 20) is inside the top band but above the INPUT label, which starts at y = 24,
    // so the press lands on the bare band.
    const auto press = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 50.0f, 20.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, juce::Time::getCurrentTime(), { 50.0f, 20.0f }, juce::Time::getCurrentTime(), 1, false);
    view.mouseDown (press);
    EXPECT_FALSE (probe (view).draggingWindow);

    // Moves the pointer by (100, 60); a view that dragged its parent would leave it at (200, 160).
    view.mouseDrag (press.withNewPosition (juce::Point<float> (150.0f, 80.0f)));
    EXPECT_EQ (window.getPosition(), juce::Point<int> (100, 100));
    // The view belongs to the fixture and outlives this local parent, so it is detached before the
    // parent is destroyed.
    window.removeChildComponent (&view);
}
} // namespace
