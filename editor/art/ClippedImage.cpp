/*
 * Both functions ask one helper for the piece of image under the clip's bounds, then pass it to
 * the context; an empty piece means nothing is drawn or, for a mask, nothing stays visible.
 */
#include "editor/art/ClippedImage.h"

#include <utility>

namespace
{
// The part of image placed at (x, y) that the clip shows, and where it goes; empty when none.
std::pair<juce::Image, juce::Point<int>> partShown (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    const auto placed = image.getBounds() + juce::Point<int> (x, y);
    const auto shown = g.getClipBounds().getIntersection (placed);

    if (shown.isEmpty())
        return {};
    if (shown == placed)
        return { image, placed.getPosition() };
    // The cut is in the image's own coordinates: placed at (10, 20) with shown starting at (15,
    // 20), it begins at (5, 0).
    return { image.getClippedImage (shown - placed.getPosition()), shown.getPosition() };
}
} // namespace

void drawImageWithinClip (juce::Graphics& g, const juce::Image& image, int x, int y, bool fillAlphaChannel)
{
    const auto [part, at] = partShown (g, image, x, y);
    if (part.isValid())
        g.drawImageAt (part, at.x, at.y, fillAlphaChannel);
}

void reduceClipToAlphaWithinClip (juce::Graphics& g, const juce::Image& mask, int x, int y)
{
    const auto [part, at] = partShown (g, mask, x, y);
    if (part.isValid())
        g.reduceClipRegion (part, juce::AffineTransform::translation ((float) at.x, (float) at.y));
    else
        g.reduceClipRegion (juce::Rectangle<int>());
}
