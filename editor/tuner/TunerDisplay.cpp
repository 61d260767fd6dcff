#include "editor/tuner/TunerDisplay.h"

TunerDisplay::TunerDisplay (const TunerReadout& readingToShow)
    : reading (readingToShow)
{
    setInterceptsMouseClicks (false, false);

    // Its drawing stays inside its bounds. Unclipped, it is drawn under the parent's own clip, on
    // which the framework's resampling of its glows depends at fractional scales.
    setPaintingIsUnclipped (true);
}

void TunerDisplay::readingChanged()
{
    const auto next = TunerDisplayState::of (reading);
    const auto area = getBounds();
    if (! next.sameNote (shownState))
        repaint (tunerNoteBounds (area) - area.getPosition());
    if (! next.sameScale (shownState))
        repaint (tunerScaleBounds (area) - area.getPosition());
    shownState = next;
}

void TunerDisplay::paint (juce::Graphics& g)
{
    // Drawn in its parent's coordinates, so that it is the same drawing as the parent's own would
    // be at every scale.
    g.setOrigin (-getPosition());
    drawTunerDisplay (g, getBounds(), reading, &glows);
}

void TunerDisplay::moved()
{
    glows.clear(); // the glows were blurred where the display was
}

void TunerDisplay::resized()
{
    glows.clear();
}
