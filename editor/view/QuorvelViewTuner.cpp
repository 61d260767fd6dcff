/*
 * Swaps the amp controls for the tuner and keeps its display current. The timer calls tunerStep
 * while the tuner button is on; it updates tunerReadout and compares it with shownTuner, the state
 * last sent for painting.
 */
#include "editor/view/QuorvelView.h"

#include "editor/tuner/TunerDetector.h"
#include "editor/tuner/TunerDisplay.h"
#include "engine/QuorvelProcessor.h"

void QuorvelView::setTunerVisible (bool show)
{
    for (auto* group : { &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
    {
        group->slider.setVisible (! show);
        group->label.setVisible (! show);
    }

    grindOnButton.setVisible (! show);
    siteLink.setVisible (! show);
    muteWhileTuningButton.setVisible (show);

    // The next time the tuner is shown it starts without an old reading.
    if (! show)
    {
        tunerReadout.holdTicks = 0;
        tunerReadout.recentCount = 0;
    }

    // The whole area is repainted here, so this state becomes the base for tunerStep's next
    // comparison.
    shownTuner = TunerDisplayState::of (tunerReadout);
    repaint (tunerArea);
}

void QuorvelView::tunerStep()
{
    runTunerStep (processor.tunerFeed, tunerReadout);

    // Only what the new reading changes is painted again.
    const auto next = TunerDisplayState::of (tunerReadout);
    // Note and scale are compared apart, so a moving pitch on a steady note repaints only the
    // scale.
    if (! next.sameNote (shownTuner))
        repaint (tunerNoteBounds (tunerArea));
    if (! next.sameScale (shownTuner))
        repaint (tunerScaleBounds (tunerArea));
    shownTuner = next;
}

void QuorvelView::drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area)
{
    // The cached glows belong to one area; they are dropped when it changes.
    if (area != tunerGlowsArea)
    {
        tunerGlows.clear();
        tunerGlowsArea = area;
    }

    ::drawTunerDisplay (g, area, tunerReadout, &tunerGlows);
}
