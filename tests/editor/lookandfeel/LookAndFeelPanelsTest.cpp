/*
 * Checks that the look-and-feel picks button colours and label fonts by where a control sits in
 * the component tree: inside a panel, directly in the view, or in neither. The helpers draw one
 * button background into a small image and read back a single pixel. The theme is the global
 * lightModeActive, which the tests switch between drawings.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/AudioPanel.h"
#include "editor/panels/SettingsPanel.h"
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

// How the look-and-feel treats controls inside the view's overlay panels.

namespace
{
struct LookAndFeelPanels : ::testing::Test
{
    // The flag outlives the test, so it is put back even when an assertion ends the test early.
    ~LookAndFeelPanels() override { lightModeActive = false; }

    // Resizes the button to the image and reads a pixel well inside it. The background passed in
    // is transparent, so an opaque result is the look-and-feel's own choice. No text is drawn that
    // could cover the pixel.
    juce::Colour buttonFill (juce::Button& button)
    {
        juce::Image image (juce::Image::ARGB, 100, 30, true);
        juce::Graphics g (image);
        button.setSize (100, 30);
        lnf.drawButtonBackground (g, button, {}, false, false);
        return image.getPixelAt (10, 15);
    }

    // Reads the middle of the top edge, away from the corners.
    juce::Colour buttonOutline (juce::Button& button, bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, 100, 30, true);
        juce::Graphics g (image);
        button.setSize (100, 30);
        lnf.drawButtonBackground (g, button, {}, highlighted, false);
        return image.getPixelAt (50, 0);
    }

    QuorvelLookAndFeel lnf;
};

// Searches depth first and returns the first label in child order, or null if there is none at any
// depth.
juce::Label* findLabel (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

        if (auto* nested = findLabel (*child))
            return nested;
    }

    return nullptr;
}
} // namespace

TEST_F (LookAndFeelPanels, ButtonsInsideThePanelsFollowTheLightTheme)
{
    SettingsPanel settings (true);
    juce::Component card;
    juce::TextButton nested ("Nested"), loose ("Loose");
    // Added without being shown: these checks need the chain of parents, not visibility.
    settings.addChildComponent (card);
    card.addChildComponent (nested);

    lightModeActive = true;
    EXPECT_EQ (buttonFill (settings.closeButton).getARGB(), 0xfffbfaf7u);
    EXPECT_EQ (buttonOutline (settings.closeButton, false).getARGB(), 0xff9e988eu);
    EXPECT_EQ (buttonOutline (settings.closeButton, true).getARGB(), 0xff6c665du);
    EXPECT_EQ (buttonFill (nested).getARGB(), 0xfffbfaf7u) << "any depth inside the panel";
    EXPECT_EQ (buttonFill (loose).getARGB(), 0xff1c1d21u) << "outside every panel";
    EXPECT_EQ (buttonOutline (loose, true).getARGB(), 0xff4a4c53u);

    // "On": a themed button in the light theme is filled more faintly.
    for (auto* b : { &settings.closeButton, &loose })
    {
        b->setColour (juce::TextButton::buttonOnColourId, accentColour);
        b->setToggleState (true, juce::dontSendNotification);
    }
    // The image starts out transparent, so the pixel keeps the fill's own alpha: 0.16 * 255 = 40.8
    // rounds to 41, and 0.22 * 255 = 56.1 to 56.
    EXPECT_EQ (buttonFill (settings.closeButton).getAlpha(), 41); // 0.16
    EXPECT_EQ (buttonFill (loose).getAlpha(), 56);                // 0.22

    lightModeActive = false;
    // The same button changes without any refresh call, as the theme is looked up on each drawing.
    EXPECT_EQ (buttonFill (settings.closeButton).getAlpha(), 56);
    settings.closeButton.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (buttonFill (settings.closeButton).getARGB(), 0xff1c1d21u);

    juce::AudioDeviceManager deviceManager;
    AudioPanel audio (deviceManager, 1, 2, nullptr);
    lightModeActive = true;
    EXPECT_EQ (buttonFill (audio.closeButton).getARGB(), 0xfffbfaf7u);
}

TEST_F (LookAndFeelPanels, ButtonsOfTheViewItselfFollowTheLightTheme)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelView view { fixture.processor };
    juce::Component group;
    juce::TextButton deeper ("Deeper");
    view.addChildComponent (group);
    group.addChildComponent (deeper);

    lightModeActive = true;
    EXPECT_EQ (buttonFill (probe (view).bypassButton).getARGB(), 0xfffbfaf7u);
    EXPECT_EQ (buttonFill (deeper).getARGB(), 0xff1c1d21u) << "only the view's own children";
}

TEST_F (LookAndFeelPanels, LabelsNestedInTheAudioPanelUseTheSmallerFont)
{
    juce::AudioDeviceManager deviceManager;
    AudioPanel audio (deviceManager, 1, 2, nullptr);
    audio.titleLabel.setFont (makeBoldFont (20.0f));
    EXPECT_FLOAT_EQ (lnf.getLabelFont (audio.titleLabel).getHeight(), 20.0f) << "the panel's own label";

    juce::Label deep ("deep", "Output:");
    deep.setFont (makeFont (17.0f));
    audio.deviceSelector.addChildComponent (deep);
    EXPECT_FLOAT_EQ (lnf.getLabelFont (deep).getHeight(), 13.5f);

    // Only checked if the selector has a label, since its contents are not set up by this test.
    if (auto* chooserLabel = findLabel (audio.deviceSelector))
        EXPECT_FLOAT_EQ (lnf.getLabelFont (*chooserLabel).getHeight(), 13.5f);

    // The audio panel wins over a slider parent.
    juce::Slider slider;
    audio.deviceSelector.addChildComponent (slider);
    juce::Label valueBox;
    // The label's direct parent is now a slider and the panel is further up, so both rules could
    // apply.
    slider.addChildComponent (valueBox);
    EXPECT_FLOAT_EQ (lnf.getLabelFont (valueBox).getHeight(), 13.5f);
}
