#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Draws image at (x, y) in a context with no scaling, as drawImageAt does, reading only the part
// that the clip lets through. The software renderer draws an unscaled image through a region it
// builds over the whole image and then cuts down to the clip, which for a view-sized image costs
// the height of the view on every call however small the clip is; a part of the image gives the
// same pixels for the price of that part.
// With fillAlphaChannel, the image's alpha is filled with the current colour or brush, as
// drawImageAt does, and a clip to an image's alpha (reduceClipRegion with an image) is the same
// too: the renderer works over the whole image for either.
void drawImageWithinClip (juce::Graphics& g, const juce::Image& image, int x, int y, bool fillAlphaChannel = false);
void reduceClipToAlphaWithinClip (juce::Graphics& g, const juce::Image& mask, int x, int y);

// Runs paint once for each box that the clip reaches, clipped to that box alone, so that the clip
// of every layer it draws stays a plain rectangle.
template <typename Paint>
void paintWithinEach (juce::Graphics& g, const std::vector<juce::Rectangle<int>>& boxes, Paint&& paint)
{
    const auto clipBounds = g.getClipBounds();
    for (const auto& box : boxes)
    {
        if (! box.intersects (clipBounds) || ! g.clipRegionIntersects (box))
            continue;
        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (box))
            paint();
    }
}
