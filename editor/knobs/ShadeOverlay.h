#pragma once

#include <juce_graphics/juce_graphics.h>

// The view's two top layers, built once and then only drawn.

/** Darkens the view below shadeTop towards the lower right and the side edges, with a faint warm
    light near the upper left of the amp panel. */
juce::Image renderShadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea);

/** A 256 x 256 tile of faint light and dark specks, the same in every run. */
juce::Image renderGrainTile();
