/*
 * Builds the audio overlay from JUCE's device selector and places everything relative to a
 * fixed-size card centred in the panel. The panel never hides itself: the Close button and a press
 * outside the card both just call onClose, and the owner decides what follows.
 */
#include "editor/panels/AudioPanel.h"

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/OverlayCard.h"

AudioPanel::AudioPanel (juce::AudioDeviceManager& deviceManager,
                        int maxInputChannels,
                        int maxOutputChannels,
                        juce::Value* muteInput)
    : deviceSelector (deviceManager,
                      0,
                      maxInputChannels,
                      0,
                      maxOutputChannels,
                      false, // no MIDI inputs
                      false, // no MIDI output
                      true,  // channels as stereo pairs
                      false) // advanced options shown directly
{
    titleLabel.setText ("Audio settings", juce::dontSendNotification);
    titleLabel.setFont (makeBoldFont (20.0f));
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (lightModeActive ? 0xff1a1917u : 0xfff1efe9u));
    titleLabel.setBorderSize (juce::BorderSize<int> (0));
    addAndMakeVisible (titleLabel);

    deviceSelector.setItemHeight (24);
    addAndMakeVisible (deviceSelector);

    if (muteInput != nullptr)
    {
        // referTo makes the switch share the caller's value, so a click changes that value and an
        // outside change moves the switch.
        muteInputToggle.getToggleStateValue().referTo (*muteInput);
        muteInputToggle.setColour (juce::ToggleButton::tickColourId, accentColour);
        addAndMakeVisible (muteInputToggle);
    }

    // onClose is looked up at the click, so it may be assigned after construction or left empty.
    closeButton.onClick = [this] { if (onClose) onClose(); };
    addAndMakeVisible (closeButton);
}

AudioPanel::~AudioPanel() = default;

juce::Rectangle<int> AudioPanel::getCardBounds() const
{
    // In a panel 1000 wide the card starts at x = (1000 - 540) / 2 = 230.
    return getLocalBounds().withSizeKeepingCentre (cardWidth, cardHeight);
}

void AudioPanel::resized()
{
    const auto card = getCardBounds();
    auto place = [card] (juce::Component& c, int x, int y, int w, int h)
    { c.setBounds (card.getX() + x, card.getY() + y, w, h); };

    place (titleLabel, 28, 24, 484, 26);
    place (closeButton, 432, 464, 80, 32);

    // Visible only if the constructor was given a mute value. It ends at 28 + 388 = 416, leaving
    // 16 before the Close button at 432.
    if (muteInputToggle.isVisible())
        place (muteInputToggle, 28, 464, 388, 32);

    place (deviceSelector, 28, 60, 484, 390);
}

void AudioPanel::paint (juce::Graphics& g)
{
    OverlayCard::paintBackdropAndCard (g, getLocalBounds(), getCardBounds());
}

void AudioPanel::mouseDown (const juce::MouseEvent& event)
{
    // Child components take their own presses, so this sees those on bare card or backdrop.
    if (! getCardBounds().contains (event.getPosition()) && onClose)
        onClose();
}
