/*
 * Swaps the knobs for the tuner in the same part of the view, and advances the tuner from the
 * timer while its button is on.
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

    tunerDisplay.setVisible (show);
    tunerDisplay.readingChanged();
    repaint (tunerArea);
}

void QuorvelView::tunerStep()
{
    // The step updates tunerReadout first, so the display is told only once the new reading is
    // there.
    runTunerStep (processor.tunerFeed, tunerReadout);
    tunerDisplay.readingChanged();
}
