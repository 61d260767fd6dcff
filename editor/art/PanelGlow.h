#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace panelart
{
// Where the glow image lies: the panel grown by 30 units, cut 30 units outside the view.
juce::Rectangle<int> panelGlowArea (juce::Rectangle<int> panelArea, juce::Rectangle<int> viewBounds);

// One box-blur pass over a W x H buffer: each row, then each column, is replaced by the mean of
// the samples within 4 of it (fewer at the ends). v holds the result; scratch is reused.
void blurPass (std::vector<float>& v, std::vector<float>& scratch, int width, int height);

// The soft cream glow cast by the bright parts of the brackets, the faceplate and the badge,
// one pixel per view unit, covering glowArea (view coordinates). Empty when panelArt is empty.
juce::Image renderPanelGlow (juce::Rectangle<int> panelArea,
                             juce::Rectangle<int> glowArea,
                             const juce::Image& panelArt,
                             const juce::Image& badgeLayer);
} // namespace panelart
