#pragma once

#include <juce_graphics/juce_graphics.h>

namespace panelart
{
// The monogram's three letter outlines, in their 28.24 x 31.98 box.
const juce::Array<juce::Path>& monogramOutlines();

// The embossed badge layer: a cleared image of the given pixel size holding the badge drawn at
// renderScale pixels per panel unit.
juce::Image renderPanelBadge (int pixelWidth, int pixelHeight, float renderScale);
} // namespace panelart
