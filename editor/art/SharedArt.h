#pragma once

#include "editor/art/PanelArt.h"

#include <juce_graphics/juce_graphics.h>

// The view's generated images, shared by every view of the process. Each is a pure function of
// what it is made from (sizes, render scale, theme, fixed seeds), so a second editor, or the same
// one after a theme switch and back, takes the images already made instead of rendering them
// again. Message thread only; the images are never written after they are made.
namespace SharedArt
{
// The faceplate, wear mask and badge for panelArea at renderScale, and the glow for a view of
// viewBounds.
PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds);

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme);

// The panel's drop shadow on a cleared viewWidth x (viewHeight + 80) image.
juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea);

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea);
juce::Image grainTile();

// Forgets everything (the images stay alive while views hold them).
void clear();
} // namespace SharedArt
