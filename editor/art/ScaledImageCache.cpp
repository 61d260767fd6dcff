#include "editor/art/ScaledImageCache.h"

void drawImageStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, ScaledImageCache& cache)
{
    if (image.isNull() || area.isEmpty())
        return;

    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.drawImage (image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
        return;
    }

    if (cache.source != image || cache.area != area || cache.scaled.isNull())
    {
        // One spare transparent column and row: the renderer trims a shape that reaches the very
        // edge of its target by a sliver, which would dim the copy's last column.
        cache.scaled = juce::Image (juce::Image::ARGB, area.getWidth() + 1, area.getHeight() + 1, true);
        juce::Graphics copy (cache.scaled);
        copy.drawImage (image, area.withZeroOrigin().toFloat(), juce::RectanglePlacement::stretchToFit);
        cache.source = image;
        cache.area = area;
    }

    g.drawImageAt (cache.scaled, area.getX(), area.getY());
}
