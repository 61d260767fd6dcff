#pragma once

#include <juce_graphics/juce_graphics.h>

// Countersunk cross-head screw: the recess (radius 8.5) and the head (radius 5.6) drawn in g's
// coordinates. Shared by the panel art and the grind-boost trim.
void drawScrewRecess (juce::Graphics& g, juce::Point<float> centre);
void drawScrewHead (juce::Graphics& g, juce::Point<float> centre, float angle);

namespace panelart
{
// The two metal brackets that clamp the panel's top edge, in g's coordinates.
void drawPanelBrackets (juce::Graphics& g, juce::Rectangle<int> panelArea);
} // namespace panelart
