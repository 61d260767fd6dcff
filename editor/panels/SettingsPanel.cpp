/*
 * Builds the settings card from labels and buttons that are children of the panel, and lays them
 * out at fixed offsets from a card centred in it. Clicks leave through the onClose and
 * onAudioSettings callbacks, while the manual is opened here. getCardBounds is the shared
 * reference for layout, painting and the outside-press test, so the three agree on where the card
 * is.
 */
#include "editor/panels/SettingsPanel.h"

#include "editor/lookandfeel/MessageBoxes.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/Manual.h"
#include "editor/panels/OverlayCard.h"

SettingsPanel::SettingsPanel (bool isStandaloneApplication)
    : isStandalone (isStandaloneApplication)
{
    titleLabel.setText ("Settings", juce::dontSendNotification);
    audioHeading.setText ("AUDIO", juce::dontSendNotification);
    manualHeading.setText ("MANUAL", juce::dontSendNotification);
    titleLabel.setFont (makeBoldFont (20.0f));
    audioHeading.setFont (makeBoldFont (11.5f));
    manualHeading.setFont (makeBoldFont (11.5f));

    for (auto* label : { &titleLabel, &audioHeading, &manualHeading })
    {
        label->setBorderSize (juce::BorderSize<int> (0));
        // Presses on a label reach mouseDown, which keeps the panel open for them.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    manualButton.onClick = [this] { openManualOrSaySo(); };
    // The callbacks are tested at click time, so they may be set after construction or left empty.
    audioSettingsButton.onClick = [this] { if (onAudioSettings) onAudioSettings(); };
    closeButton.onClick = [this] { if (onClose) onClose(); };

    addAndMakeVisible (manualButton);
    addAndMakeVisible (closeButton);
    addChildComponent (audioSettingsButton);
    audioSettingsButton.setVisible (isStandalone);
    // The loop above has already made this heading visible, so it has to be hidden again when
    // there is no audio section.
    audioHeading.setVisible (isStandalone);

    applyColours();
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::openManualOrSaySo()
{
    const auto opening = openManual();

    if (opening.started)
        return;

    // With no program to open it, a click that did nothing would look like a broken button.
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Open manual")
                             .withMessage ("The manual could not be opened.\n" + opening.location)
                             .withButton ("OK")
                             .withAssociatedComponent (this);

    MessageBoxes::show (options, [] (int) {});
}

juce::Rectangle<int> SettingsPanel::getCardBounds() const
{
    // In a panel 1000 wide the card starts at x = 300. In one narrower than the card the start is
    // negative and both sides are cut off.
    return getLocalBounds().withSizeKeepingCentre (cardWidth, getCardHeight());
}

void SettingsPanel::refresh()
{
    // Called directly because setBounds with an unchanged size would not trigger it.
    resized();
    applyColours();
    repaint();
}

void SettingsPanel::applyColours()
{
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (lightModeActive ? 0xff1a1917u : 0xfff1efe9u));

    const auto headingColour = lightModeActive ? juce::Colour (0xff4f4b45) : secondaryText;
    audioHeading.setColour (juce::Label::textColourId, headingColour);
    manualHeading.setColour (juce::Label::textColourId, headingColour);

    const auto offText = juce::Colour (lightModeActive ? 0xff1a1917u : 0xfff1efe9u);
    const auto onText = lightModeActive ? accentOnTextLight() : juce::Colour (0xffffffff);

    for (auto* button : { &manualButton, &audioSettingsButton, &closeButton })
    {
        button->setColour (juce::TextButton::textColourOffId, offText);
        button->setColour (juce::TextButton::textColourOnId, onText);
    }
}

void SettingsPanel::resized()
{
    const auto card = getCardBounds();
    auto place = [card] (juce::Component& c, int x, int y, int w, int h)
    { c.setBounds (card.getX() + x, card.getY() + y, w, h); };

    place (titleLabel, 24, 22, 352, 26);

    // Top of the manual section. Alone it starts at 64, which puts the heading at 86 and the
    // button at 108; below the audio section it starts at 138, 22 under the audio button's end at
    // 116, which gives 160 and 182.
    auto manualStart = 64;

    if (isStandalone)
    {
        place (audioHeading, 24, 64, 352, 14);
        place (audioSettingsButton, 24, 86, 150, 30);
        manualStart = 138;
    }

    place (manualHeading, 24, manualStart + 22, 352, 14);
    place (manualButton, 24, manualStart + 44, 130, 30);
    // Measured from the card's bottom, so 22 units stay free below the button at either card
    // height.
    place (closeButton, 296, getCardHeight() - 54, 80, 32);
}

void SettingsPanel::paint (juce::Graphics& g)
{
    const auto card = getCardBounds();
    OverlayCard::paintBackdropAndCard (g, getLocalBounds(), card);

    // Hairline above the MANUAL heading, still in the outline colour.
    g.fillRect (card.getX() + 24, manualHeading.getY() - 10, 352, 1);
}

void SettingsPanel::mouseDown (const juce::MouseEvent& event)
{
    // Position and card are both in the panel's coordinates. The right and bottom edges count as
    // outside: with the card at 300 to 700, a press at x = 700 closes the panel.
    if (! getCardBounds().contains (event.getPosition()) && onClose)
        onClose();
}
