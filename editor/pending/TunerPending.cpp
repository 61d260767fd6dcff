// Stand-ins for the tuner until pitch detection and its display land: the tuner only swaps
// the amp knobs for the "Mute while tuning" button.
#include "editor/QuorvelView.h"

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
    repaint (tunerArea);
}

void QuorvelView::tunerStep()
{
    repaint (tunerArea);
}

void QuorvelView::drawTunerDisplay (juce::Graphics&, juce::Rectangle<int>) {}
