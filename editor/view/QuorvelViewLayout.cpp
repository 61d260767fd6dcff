/*
 * Places the controls for the current view size, chooses the resolution of the panel art and lets
 * the top band drag the standalone window. resized cuts the top band into columns, centres the
 * panel below it and then fills both, with layoutKnob stacking name, dial and value for each
 * KnobGroup. The panel rectangle is set before the art is made, because renderPanelArt reads it
 * together with renderScale. Figures in the comments below are for the design size of 690 by 596.
 */
#include "editor/view/QuorvelView.h"

#include <cmath>

void QuorvelView::layoutKnob (KnobGroup& group, juce::Rectangle<int> area, int knobSize, int extraWidth)
{
    // Name 18, gap 4, dial, value box 18. The block is centred even when it is taller than the
    // area: a 66 pixel dial needs 106 in a band column of 102 and starts 2 pixels above it.
    const auto blockHeight = knobSize + 40;
    juce::Rectangle<int> block (area.getX(),
                                area.getY() + (area.getHeight() - blockHeight) / 2,
                                area.getWidth(),
                                blockHeight);

    group.label.setBounds (block.removeFromTop (18));
    block.removeFromTop (4);

    // True only for DRIVE and GRIND, which pass an extra width of 14.
    group.slider.getProperties().set (PropertyIds::fillUnderText, extraWidth > 0);

    // The value box is 90 wide, so a 66 pixel dial still gets a 90 pixel slider, which reaches 3
    // pixels past each side of its 84 pixel column.
    const auto sliderWidth = juce::jmax (knobSize + extraWidth, 90);
    group.slider.setBounds (area.getX() + (area.getWidth() - sliderWidth) / 2,
                            block.getY(),
                            sliderWidth,
                            knobSize + 18);
}

void QuorvelView::resized()
{
    topBand = { 0, 0, getWidth(), 142 };

    auto inner = topBand.reduced (14);
    inner.removeFromTop (12);

    const auto inMeterX = inner.removeFromLeft (12).getX();
    const auto outMeterX = inner.removeFromRight (12).getX();

    auto columns = inner.reduced (8, 0);
    // The columns span 622 here, so the gap is 62 / 3 = 20 in whole pixels, and presetArea keeps
    // the remaining 270.
    const auto gap = juce::jmax (12, (columns.getWidth() - 560) / 3);

    inputArea = columns.removeFromLeft (84);
    dividerX[0] = inputArea.getRight() + gap / 2;
    columns.removeFromLeft (gap);

    compArea = columns.removeFromLeft (124);
    dividerX[1] = compArea.getRight() + gap / 2;
    columns.removeFromLeft (gap);

    outputArea = columns.removeFromRight (84);
    dividerX[2] = outputArea.getX() - gap / 2;
    columns.removeFromRight (gap);

    presetArea = columns;

    layoutKnob (inputKnob, inputArea, 66, 0);
    layoutKnob (outputKnob, outputArea, 66, 0);

    // Gain reduction: label, meter and readout stacked at the right of the COMP column.
    auto compRest = compArea;
    const auto grColumn = compRest.removeFromRight (34);
    // 106 is also the height of a 66 pixel knob block, so the meter lines up with the COMP dial,
    // both from y 46 to 112. The IN and OUT meters copy that position below.
    const auto grTop = grColumn.getY() + (grColumn.getHeight() - 106) / 2;
    const auto grLeft = grColumn.getX() + (grColumn.getWidth() - 34) / 2;
    grLabel.setBounds (grLeft, grTop, 34, 18);
    grValueLabel.setBounds (grLeft, grTop + 88, 34, 18);
    grMeter.setBounds (grLeft + 11, grTop + 22, 12, 66);

    layoutKnob (compKnob, compRest, 66, 0);

    inMeter.setBounds (inMeterX, grMeter.getY(), 12, grMeter.getHeight());
    outMeter.setBounds (outMeterX, grMeter.getY(), 12, grMeter.getHeight());

    const auto blockWidth = juce::jmin (268, presetArea.getWidth());
    const auto blockX = presetArea.getX() + (presetArea.getWidth() - blockWidth) / 2;
    const auto blockTop = presetArea.getY() + (presetArea.getHeight() - 66) / 2;

    juce::Rectangle<int> presetRow (blockX, blockTop, blockWidth, 30);
    previousButton.setBounds (presetRow.removeFromLeft (30));
    presetRow.removeFromLeft (8);
    nextButton.setBounds (presetRow.removeFromRight (30));
    presetRow.removeFromRight (8);
    presetBox.setBounds (presetRow);

    juce::Rectangle<int> buttonRow (blockX, blockTop + 38, blockWidth, 28);
    bypassButton.setBounds (buttonRow.removeFromRight (58));
    buttonRow.removeFromRight (8);
    settingsButton.setBounds (buttonRow.removeFromRight (34));
    buttonRow.removeFromRight (8);
    // 160 of the 268 pixels are left at this point, giving TUNER and CAB 76 each around a gap of
    // 8.
    const auto remaining = buttonRow.getWidth();
    tunerButton.setBounds (buttonRow.removeFromLeft (juce::jmin (remaining, (remaining - 8) / 2)));
    buttonRow.removeFromLeft (8);
    cabButton.setBounds (buttonRow);

    const auto available = juce::jmax (0, getWidth() - 36);
    const auto panelWidth = juce::jmin (540, available);
    const auto panelX = (available - panelWidth) / 2 + 18;
    tunerArea = { panelX, 160, panelWidth, 436 };
    // The panel runs to y 674, past the view's bottom edge at 596, so its lower end is cut off.
    // tunerArea stops exactly at that edge, which is why the knobs are laid out in it.
    panelArea = { panelX, 160, panelWidth, 514 };

    // Centred at 270, 203 within the panel, like the square that paintStillLayers leaves out of
    // the glow while the tuner is on.
    siteLink.setBounds (panelArea.getX() + 250, panelArea.getY() + 181, 40, 44);
    grindBoostSlider.setBounds (panelArea.getRight() - 30, panelArea.getY() + 12, 18, 18);

    if (settingsPanel != nullptr)
        settingsPanel->setBounds (getLocalBounds());

    if (audioPanel != nullptr)
        audioPanel->setBounds (getLocalBounds());

    // Art of the right pixel width is kept, 540 x 2 = 1080 at the starting scale, so most layouts
    // cost no rendering.
    if (! panelArt.isValid() || panelArt.getWidth() != juce::roundToInt ((float) panelArea.getWidth() * renderScale))
        renderPanelArt();

    auto knobPanel = tunerArea.reduced (24, 10);
    // 416 pixels of height split into 232 for the two large knobs and 184 for the four small ones.
    const auto topRow = knobPanel.removeFromTop ((knobPanel.getHeight() * 56) / 100);
    const auto bottomRow = knobPanel;

    const auto largeX = topRow.getX() + (topRow.getWidth() - 452) / 2;
    layoutKnob (driveKnob, { largeX, topRow.getY(), 226, topRow.getHeight() }, 176, 14);
    layoutKnob (grindKnob, { largeX + 226, topRow.getY(), 226, topRow.getHeight() }, 176, 14);

    // The GRIND name moves left to make room for the power lamp after its text.
    const auto nameBounds = grindKnob.label.getBounds();
    grindKnob.label.setBounds (nameBounds.translated (-10, 0));

    const auto textWidth = grindKnob.label.getFont().getStringWidthFloat (grindKnob.label.getText());
    // The offsets add up to 4 right of the old centre, and the name moved 10 left, so the lamp's
    // centre lies 14 pixels after the text. With a button 20 wide that leaves a gap of 4.
    // nameBounds is a copy from before the move.
    const auto lampX = juce::roundToInt ((float) nameBounds.getX() + (float) (nameBounds.getWidth() / 2) - 9.7f
                                         + textWidth * 0.5f + 8.0f + 5.7f);
    const auto lampY = nameBounds.getY() + nameBounds.getHeight() / 2;
    grindOnButton.setBounds (juce::Rectangle<int> (20, 20).withCentre ({ lampX, lampY }));

    const auto smallX = bottomRow.getX() + (bottomRow.getWidth() - 492) / 2;
    auto smallIndex = 0;

    for (auto* group : { &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
        layoutKnob (*group, { smallX + 123 * smallIndex++, bottomRow.getY(), 123, bottomRow.getHeight() }, 112, 0);

    muteWhileTuningButton.setBounds (tunerArea.getRight() - 62, tunerArea.getBottom() - 50, 38, 28);

    tunerDisplay.setBounds (tunerArea);
    overlay.setBounds (getLocalBounds());
    overlay.setLayout (topBand, panelArea);

    // Passes on the button's state after each layout, including the first, when no click has
    // happened yet.
    setTunerVisible (tunerButton.getToggleState());
}

void QuorvelView::updateRenderScale (float scale)
{
    // Twice the scale, rounded up to the next half and never below 2: scale 1.1 gives ceil (4.4) /
    // 2 = 2.5. Small changes of the window size therefore often need no new art.
    const auto resolution = std::ceil (4.0f * juce::jmax (scale, 1.0f)) / 2.0f;

    if (std::abs (resolution - renderScale) < 0.01f)
        return;

    // Stored first, because renderPanelArt reads it and a background result made for another scale
    // is dropped.
    renderScale = resolution;
    renderPanelArt();
    repaint();
}

void QuorvelView::mouseDown (const juce::MouseEvent& event)
{
    // Decided once at the press, so a drag that began in the band goes on when the pointer leaves
    // it.
    draggingWindow = isStandaloneApplication() && event.y < topBand.getBottom();

    if (draggingWindow)
    {
        auto* window = getTopLevelComponent();
        windowDragger.startDraggingComponent (window, event.getEventRelativeTo (window));
    }
}

void QuorvelView::mouseDrag (const juce::MouseEvent& event)
{
    if (! draggingWindow)
        return;

    auto* window = getTopLevelComponent();
    // The dragger expects positions relative to the window it moves, not to this view. No
    // constrainer is passed, so nothing here limits where the window goes.
    windowDragger.dragComponent (window, event.getEventRelativeTo (window), nullptr);
}

void QuorvelView::mouseUp (const juce::MouseEvent&)
{
    draggingWindow = false;
}
