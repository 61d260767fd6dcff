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
    for (const auto& changed : tunerChangedArea (getBounds(), shownState, next))
        repaint (changed - getPosition());
    shownState = next;
}

void TunerDisplay::paint (juce::Graphics& g)
{
    // Drawn in its parent's coordinates, so that it is the same drawing as the parent's own would
    // be at every scale.
    g.setOrigin (-getPosition());
    const auto area = getBounds();

    if (backdrop.isValid() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        const auto band = TunerStripCache::band (area);
        {
            juce::Graphics::ScopedSaveState outside (g);
            g.excludeClipRegion (band);
            if (! g.isClipEmpty())
                drawTunerDisplay (g, area, reading, &glows);
        }
        juce::Graphics::ScopedSaveState inside (g);
        if (g.reduceClipRegion (band))
            strip.draw (g, area, backdrop, reading, &glows);
        return;
    }

    drawTunerDisplay (g, area, reading, &glows);
}

void TunerDisplay::moved()
{
    glows.clear(); // the glows were blurred where the display was
}

void TunerDisplay::resized()
{
    glows.clear();
}

void TunerDisplay::visibilityChanged()
{
    // The cached layers take a couple of megabytes; they are made again when the tuner shows.
    if (! isVisible())
    {
        strip = {};
        backdrop = {};
    }
}
