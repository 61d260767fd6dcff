#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dimmed backdrop and the shadowed, rounded card shared by the overlay panels.
namespace OverlayCard
{
void paintBackdropAndCard (juce::Graphics& g, juce::Rectangle<int> panelBounds, juce::Rectangle<int> card);

juce::Colour outlineColour();
} // namespace OverlayCard
