#include "editor/art/ClippedImage.h"

void drawImageWithinClip (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    const auto shown = g.getClipBounds().getIntersection (image.getBounds() + juce::Point<int> (x, y));

    if (shown.isEmpty())
        return;

    if (shown == image.getBounds() + juce::Point<int> (x, y))
        g.drawImageAt (image, x, y);
    else
        g.drawImageAt (image.getClippedImage (shown - juce::Point<int> (x, y)), shown.getX(), shown.getY());
}
