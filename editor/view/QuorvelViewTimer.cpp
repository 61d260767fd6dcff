/*
 * Polls the processor and the controls on each tick and brings the view up to date with them. Most
 * steps compare the new state with what is already shown and repaint or set text only on a
 * difference, so an idle view costs little. The glow level and the held gain reduction carry over
 * from tick to tick.
 */
#include "editor/view/QuorvelView.h"

#include "engine/QuorvelProcessor.h"

void QuorvelView::timerCallback()
{
    // Glow under the grind-boost screw: up to full in three ticks, down in twelve.
    {
        const auto target = grindBoostSlider.getValue() > 0.005 ? 1.0f : 0.0f;
        const auto next = target > grindBoostGlow ? juce::jmin (grindBoostGlow + 0.34f, target)
                                                  : juce::jmax (grindBoostGlow - 0.085f, target);

        // A lit glow is also redrawn while the screw is held down, even if its level has settled.
        if (next != grindBoostGlow || (next > 0.0f && grindBoostSlider.isMouseButtonDown()))
        {
            grindBoostGlow = next;
            const auto screw = grindBoostSlider.getBounds();
            repaint (screw.getX() + screw.getWidth() / 2 - 26, screw.getBottom(), 52, 16);
        }
    }

    // Modified mark: the processor compares its snapshot with the parameters.
    {
        const auto modified = processor.isPresetModified();

        // The box's own property records what was last drawn; before it is first set it reads as
        // false.
        const auto shown = static_cast<bool> (presetBox.getProperties()[PropertyIds::modified]);

        if (modified != shown)
        {
            presetBox.getProperties().set (PropertyIds::modified, modified);
            presetBox.repaint();

            for (auto* child : presetBox.getChildren())
                child->repaint();
        }
    }

    const auto gainReduction = processor.gainReductionDb.load();
    inMeter.setLevel (processor.inputLevel.load());
    outMeter.setLevel (processor.outputLevel.load());
    grMeter.setLevel (gainReduction);

    // The readout holds a rise at once and falls 0.4 dB per tick.
    grHoldDb = gainReduction >= grHoldDb ? gainReduction : juce::jmax (grHoldDb - 0.4f, gainReduction);
    // A hold of 6.0 dB over a reading of 2.0 falls to 5.6, still shown as 6, then to 5.2, shown as
    // 5.
    const auto shownDb = juce::roundToInt (grHoldDb);
    const auto readout = juce::String (shownDb) + " dB";

    if (readout != grValueLabel.getText())
    {
        grValueLabel.setText (readout, juce::dontSendNotification);
        grValueLabel.setColour (juce::Label::textColourId,
                                shownDb > 0 ? orangeAccentColours.current() : secondaryTextColours.current());
    }

    if (tunerButton.getToggleState())
        tunerStep();

    if (presetBox.getSelectedId() != selectedPresetId())
        syncPresetSelection();
}
