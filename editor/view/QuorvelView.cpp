/*
 * Builds the view's controls, ties them to the processor and recolours them when the theme
 * changes. The constructor configures the controls first and calls setSize near its end, because
 * that runs resized, which places them and measures one of the names. Knobs and some switches
 * follow parameters in processor.apvts through attachments, while the tuner, its mute and the
 * bypass read and write the processor's own flags by hand. Theme colours are copied into the
 * controls, so applyTheme has to hand them out again after lightModeActive changes. The destructor
 * undoes the look-and-feel links before the members go.
 */
#include "editor/view/QuorvelView.h"

#include "editor/view/SeparateRepaints.h"
#include "editor/widgets/PresetList.h"
#include "engine/QuorvelProcessor.h"

namespace
{
const juce::Colour ampKnobAccent { 0xff58c4b4 };
const juce::Colour tickedKnobText { 0xffa9acb4 };
const juce::Colour grindOffColour { 0xff5d6068 };
// Passing this to addKnob does more than label the dial: any non-empty tick text also selects the
// fixed text colours and the ink mark.
const juce::String tickScale { "0,1,2,3,4,5,6,7,8,9,10" };

// Both helpers read lightModeActive at the moment of the call and return a plain colour, so a
// button keeps the old one until applyTheme sets it again.
juce::Colour buttonTextOff() { return lightModeActive ? juce::Colour (0xff1a1917) : juce::Colour (0xfff1efe9); }
juce::Colour buttonTextOn() { return lightModeActive ? juce::Colour (0xffa36407) : juce::Colour (0xffffffff); }
} // namespace

QuorvelView::QuorvelView (QuorvelProcessor& processorToUse)
    : processor (processorToUse)
{
    siteLink.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    siteLink.setName ("Zorminta logo");

    tunerButton.icon = IconButton::Icon::tuningFork;
    cabButton.icon = IconButton::Icon::cabinet;
    settingsButton.icon = IconButton::Icon::gear;
    grindOnButton.icon = IconButton::Icon::power;
    grindOnButton.bare = true;
    muteWhileTuningButton.icon = IconButton::Icon::speaker;

    // Has to come before the theme refresh and the first colour lookups, or buttonTextOff and
    // buttonTextOn could answer for the other mode.
    lightModeActive = false;

    lookAndFeel.refreshThemeColours();

    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel (&lookAndFeel);

    // The tuner readout lies under every other child; the shade and grain over all of them.
    addChildComponent (tunerDisplay);
    addAndMakeVisible (overlay);

    addAndMakeVisible (siteLink);

    addKnob (inputKnob, "input", "INPUT", neutralAccent, {}, true);
    addKnob (compKnob, "comp", "COMP", orangeAccentColours.current(), {}, false);
    addKnob (outputKnob, "output", "OUTPUT", neutralAccent, {}, true);

    for (auto* group : { &inputKnob, &compKnob, &outputKnob })
        group->slider.getProperties().set (PropertyIds::flat, true);

    addAndMakeVisible (inMeter);
    addAndMakeVisible (outMeter);
    addAndMakeVisible (grMeter);
    inMeter.setName ("IN meter");
    outMeter.setName ("OUT meter");
    grMeter.setName ("GR meter");
    presetBox.setName ("Presets");

    presetBox.setColour (juce::ComboBox::textColourId, primaryTextColours.current());

    grLabel.setText ("GR", juce::dontSendNotification);
    grLabel.setFont (makeBoldFont (11.0f));
    grLabel.setColour (juce::Label::textColourId, secondaryTextColours.current());
    grValueLabel.setFont (makeFont (13.0f));
    grValueLabel.setText ("0 dB", juce::dontSendNotification);
    grValueLabel.setColour (juce::Label::textColourId, secondaryTextColours.current());

    // A label's default border would take room from the 34 by 18 pixel boxes that resized gives
    // these two.
    for (auto* label : { &grLabel, &grValueLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setBorderSize (juce::BorderSize<int> (0));
        addAndMakeVisible (*label);
    }

    rebuildPresetList();

    presetBox.onItemChosen = [this] (int id)
    { PresetList::itemChosen (presetBox, id); };
    presetBox.onChange = [this]
    { presetBoxChanged(); };
    addAndMakeVisible (presetBox);

    previousButton.onClick = [this]
    { stepPreset (-1); };
    nextButton.onClick = [this]
    { stepPreset (1); };
    addAndMakeVisible (previousButton);
    addAndMakeVisible (nextButton);
    addAndMakeVisible (bypassButton);
    addAndMakeVisible (tunerButton);
    addAndMakeVisible (cabButton);

    tunerButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    tunerButton.setClickingTogglesState (true);
    // The stored flag is loaded without notification, so opening the view does not count as a
    // click. A tuner that is already on gets shown by resized instead.
    tunerButton.setToggleState (processor.tunerEnabled.load(), juce::dontSendNotification);
    // The button has already flipped when onClick runs, so getToggleState gives the new state.
    tunerButton.onClick = [this]
    {
        processor.tunerEnabled.store (tunerButton.getToggleState());
        setTunerVisible (tunerButton.getToggleState());
    };

    muteWhileTuningButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    muteWhileTuningButton.setClickingTogglesState (true);
    muteWhileTuningButton.setToggleState (processor.tunerMutesOutput.load(), juce::dontSendNotification);
    muteWhileTuningButton.onClick = [this]
    { processor.tunerMutesOutput.store (muteWhileTuningButton.getToggleState()); };
    // Added without being made visible, unlike the buttons above, so it stays hidden until other
    // code shows it.
    addChildComponent (muteWhileTuningButton);

    bypassButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    cabButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    cabButton.setClickingTogglesState (true);
    // The attachment refers to the button, so it must be destroyed first; the header declares it
    // after the button for that reason to hold.
    cabAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, "cab", cabButton);

    settingsButton.onClick = [this]
    { showSettingsPanel(); };
    addAndMakeVisible (settingsButton);

    for (auto* button : { &bypassButton, &previousButton, &nextButton })
    {
        button->setColour (juce::TextButton::textColourOffId, buttonTextOff());
        button->setColour (juce::TextButton::textColourOnId, buttonTextOn());
    }

    bypassButton.setClickingTogglesState (true);
    bypassButton.getProperties().set (PropertyIds::smallText, true);

    tunerButton.caption = "TUNER";
    tunerButton.repaint();
    cabButton.caption = "CAB";
    cabButton.repaint();

    bypassButton.setToggleState (processor.bypassed.load(), juce::dontSendNotification);
    bypassButton.onClick = [this]
    { processor.bypassed.store (bypassButton.getToggleState()); };

    addKnob (driveKnob, "ampDrive", "DRIVE", ampKnobAccent, tickScale, false);
    addKnob (grindKnob, "grind", "GRIND", accentColour, tickScale, false);
    addKnob (bassKnob, "ampBass", "BASS", ampKnobAccent, tickScale, false);
    addKnob (trebleKnob, "ampTreble", "TREBLE", ampKnobAccent, tickScale, false);
    addKnob (presenceKnob, "ampPresence", "PRESENCE", ampKnobAccent, tickScale, false);
    addKnob (scoopKnob, "scoop", "SCOOP", ampKnobAccent, tickScale, false);

    // addKnob gives every name a 13 point font, so the larger one has to follow it. It also has to
    // precede setSize, because resized measures the GRIND text to place the lamp.
    for (auto* group : { &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        group->label.setFont (makeBoldFont (15.0f));

    grindKnob.label.setColour (juce::Label::textColourId, accentColour);
    grindKnob.slider.getProperties().set (PropertyIds::bodyColour, (juce::int64) 0xff3c0b0c);
    grindKnob.slider.getProperties().set (PropertyIds::worn, true);

    for (auto* group : { &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        group->slider.getProperties().set (PropertyIds::barTop, true);

    grindOnButton.setColour (juce::TextButton::buttonOnColourId, accentColour);
    grindOnButton.setClickingTogglesState (true);
    grindOnAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.apvts, "grindOn", grindOnButton);
    // This also fires when the mouse enters or presses the button. That does no harm, as
    // updateGrindEnabled only derives a colour and an alpha from the toggle state.
    grindOnButton.onStateChange = [this]
    { updateGrindEnabled(); };
    addAndMakeVisible (grindOnButton);

    // Set up by hand instead of through addKnob, since it has no name label and no value box;
    // paint writes its gain below it while grindBoostGlow is above zero.
    grindBoostSlider.getProperties().set (PropertyIds::screw, true);
    grindBoostSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    grindBoostSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    grindBoostSlider.setMouseDragSensitivity (300);
    grindBoostSlider.setDoubleClickReturnValue (true, 0.0);
    addAndMakeVisible (grindBoostSlider);
    grindBoostAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.apvts, "grindBoost", grindBoostSlider);

    // The attachment set the button before onStateChange was assigned, so the starting state has
    // to be applied once here.
    updateGrindEnabled();

    // The component takes ownership of the object, so the bare new needs no matching delete.
    setCachedComponentImage (new SeparateRepaints (*this));

    // Runs resized at once, so the controls must be complete by now. It also fills panelArea and
    // topBand, which the art preparation below reads.
    setSize (designWidth, designHeight);

    // In a host or the standalone application the images of the first frame are made on worker
    // threads meanwhile, while the window is being made.
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_Undefined)
        art.prepare ({ getWidth(), getHeight(), lightModeActive, panelArea, topBand.getBottom() - 6 });

    // About 30 ticks a second.
    startTimer (33);
}

QuorvelView::~QuorvelView()
{
    // A stored pointer means the default look-and-feel is still replaced. The audio panel goes
    // first, so that it is not left alive across the switch back. The pointer is only borrowed and
    // is never deleted here.
    if (previousDefaultLookAndFeel != nullptr)
    {
        audioPanel.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (previousDefaultLookAndFeel);
        previousDefaultLookAndFeel = nullptr;
    }

    // The Timer base would stop by itself only after the members are gone, and timerCallback works
    // on them.
    stopTimer();

    // lookAndFeel is a member and dies before the Component base, which must not be left pointing
    // at it.
    setLookAndFeel (nullptr);
}

// Sets up one dial with its name and binds it to a parameter. The attachment is made after the
// slider's style and colours are set, because it pushes the parameter's value into the slider
// straight away.
void QuorvelView::addKnob (KnobGroup& group,
                           const juce::String& parameterID,
                           const juce::String& nameText,
                           juce::Colour accent,
                           const juce::String& tickLabels,
                           bool bipolar)
{
    auto& slider = group.slider;
    auto& sliderProperties = slider.getProperties();

    sliderProperties.set (PropertyIds::scale, tickLabels);
    // Depends only on the name, so a knob wears the same way in every instance and run.
    sliderProperties.set (PropertyIds::wearSeed, (nameText.hashCode() & 0x7fffffff) % 100000 + 1);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Angles run clockwise from the top, so this is a sweep of 270 degrees from lower left to
    // lower right, with the middle at 2 pi, straight up.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);

    // An opaque colour is at least 4278190080 as a number, more than a 32-bit int holds, hence the
    // 64-bit value.
    sliderProperties.set (PropertyIds::accent, (juce::int64) accent.getARGB());
    sliderProperties.set (PropertyIds::bipolar, bipolar);

    // layoutKnob relies on both sizes: it makes no slider narrower than 90 and adds 18 to the
    // dial's height.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);

    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    slider.setColour (juce::Slider::textBoxTextColourId,
                      tickLabels.isNotEmpty() ? tickedKnobText : secondaryTextColours.current());
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x40ffffff));

    // getDefaultValue is normalised to 0 to 1, while the slider works in the parameter's own
    // units.
    if (auto* parameter = processor.apvts.getParameter (parameterID))
        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));

    slider.setMouseDragSensitivity (240);

    addAndMakeVisible (slider);
    slider.setName (nameText);

    auto& label = group.label;
    label.setText (nameText, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (makeBoldFont (13.0f));
    label.setColour (juce::Label::textColourId,
                     tickLabels.isNotEmpty() ? juce::Colour (0xfff1efe9) : primaryTextColours.current());
    // A press on the name falls through to what lies behind it, so in the top band it can still
    // start a window drag.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    group.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.apvts, parameterID, slider);

    if (tickLabels.isNotEmpty())
    {
        label.getProperties().set (PropertyIds::ink, true);

        // Slider does not hand out its value box, so it is found among the children by type.
        // Slider makes a new box when its text box style, colours or look-and-feel change, and the
        // mark would be lost with the old one, so this comes after those calls.
        for (auto* child : slider.getChildren())
            if (auto* valueBox = dynamic_cast<juce::Label*> (child))
                valueBox->getProperties().set (PropertyIds::ink, true);
    }
}

void QuorvelView::updateGrindEnabled()
{
    const auto on = grindOnButton.getToggleState();
    grindKnob.label.setColour (juce::Label::textColourId, on ? accentColour : grindOffColour);
    // Alpha only dims the drawing; the knob can still be turned while grind is off.
    grindKnob.slider.setAlpha (on ? 1.0f : 0.45f);
}

// Expects lightModeActive to hold the new mode already. Knobs with tick labels are left out,
// because addKnob gives their text fixed colours.
void QuorvelView::applyTheme()
{
    lookAndFeel.refreshThemeColours();

    for (auto* group : { &inputKnob, &compKnob, &outputKnob })
    {
        group->label.setColour (juce::Label::textColourId, primaryTextColours.current());
        group->slider.setColour (juce::Slider::textBoxTextColourId, secondaryTextColours.current());
    }

    compKnob.slider.getProperties().set (PropertyIds::accent, (juce::int64) orangeAccentColours.current().getARGB());

    grLabel.setColour (juce::Label::textColourId, secondaryTextColours.current());
    grValueLabel.setColour (juce::Label::textColourId, secondaryTextColours.current());

    for (auto* button : { &bypassButton, &previousButton, &nextButton })
    {
        button->setColour (juce::TextButton::textColourOffId, buttonTextOff());
        button->setColour (juce::TextButton::textColourOnId, buttonTextOn());
    }

    tunerButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    bypassButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());
    cabButton.setColour (juce::TextButton::buttonOnColourId, orangeAccentColours.current());

    presetBox.setColour (juce::ComboBox::textColourId, primaryTextColours.current());

    // paint makes a new texture only when this is null or has the wrong size, so a change of mode
    // alone would keep the old one. The new image in turn makes the composed still layers stale.
    backgroundTexture = {};

    if (settingsPanel != nullptr)
        settingsPanel->refresh();

    repaint();

    // Changing a property, such as the accent above, does not ask for a repaint by itself.
    for (auto* child : getChildren())
        child->repaint();
}
