/*
 * Checks the audio settings card inside a 690 x 596 panel: where its parts lie, how the mute
 * toggle and a juce::Value follow each other, and which presses close it. The panel takes the
 * value by pointer, and null leaves the toggle out. Closing goes through the onClose callback,
 * which may be unset.
 */
#include "tests/support/MouseEvents.h"
#include <gtest/gtest.h>

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/AudioPanel.h"
#include "tests/support/PumpMessages.h"

namespace
{
} // namespace

TEST (AudioPanel, CardLayoutAndMuteToggleBoundToTheValue)
{
    juce::AudioDeviceManager deviceManager;
    juce::Value mute (true);
    AudioPanel panel (deviceManager, 1, 2, &mute);
    panel.setBounds (0, 0, 690, 596);

    // The card is centred: (690 - 540) / 2 = 75 and (596 - 520) / 2 = 38. Positions below are
    // written as this origin plus an offset.
    EXPECT_EQ (panel.getCardBounds(), juce::Rectangle<int> (75, 38, 540, 520));
    EXPECT_EQ (panel.titleLabel.getText(), "Audio settings");
    // The chooser then sets its own height to fit what it shows.
    EXPECT_EQ (panel.deviceSelector.getBounds().withHeight (390), juce::Rectangle<int> (75 + 28, 38 + 60, 484, 390));
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (75 + 432, 38 + 464, 80, 32));
    ASSERT_TRUE (panel.muteInputToggle.isVisible());
    EXPECT_EQ (panel.muteInputToggle.getBounds(), juce::Rectangle<int> (75 + 28, 38 + 464, 388, 32));
    EXPECT_EQ (panel.muteInputToggle.findColour (juce::ToggleButton::tickColourId), accentColour);

    EXPECT_TRUE (panel.muteInputToggle.getToggleState());
    mute = false;
    pumpMessages(); // the button hears of the change asynchronously
    EXPECT_FALSE (panel.muteInputToggle.getToggleState());
    // dontSendNotification only keeps listeners quiet; the write to the shared value still has to
    // happen.
    panel.muteInputToggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE ((bool) mute.getValue()) << "the switch writes the holder's value";
}

TEST (AudioPanel, WithoutAMuteValueOnlyCloseIsOnTheBottomRow)
{
    juce::AudioDeviceManager deviceManager;
    AudioPanel panel (deviceManager, 0, 0, nullptr);
    panel.setBounds (0, 0, 690, 596);

    // The toggle is kept out of the component tree altogether, not merely hidden.
    EXPECT_EQ (panel.muteInputToggle.getParentComponent(), nullptr);
    EXPECT_FALSE (panel.muteInputToggle.isVisible());
    EXPECT_TRUE (panel.closeButton.isVisible());
}

TEST (AudioPanel, ClosesOnlyForPressesOutsideTheCard)
{
    juce::AudioDeviceManager deviceManager;
    AudioPanel panel (deviceManager, 1, 2, nullptr);
    panel.setBounds (0, 0, 690, 596);
    int closes = 0;

    panel.mouseDown (pressAt (panel, { 20, 20 }));
    EXPECT_EQ (closes, 0) << "no handler set: nothing happens";

    panel.onClose = [&] { ++closes; };
    panel.mouseDown (pressAt (panel, { 75, 38 }));
    // The card covers x 75 to 614 and y 38 to 557, so this is its last pixel; 615 and 558 below
    // are the first ones outside.
    panel.mouseDown (pressAt (panel, { 614, 557 }));
    EXPECT_EQ (closes, 0);
    panel.mouseDown (pressAt (panel, { 615, 100 }));
    panel.mouseDown (pressAt (panel, { 100, 558 }));
    EXPECT_EQ (closes, 2);

    panel.closeButton.onClick();
    EXPECT_EQ (closes, 3);
}
