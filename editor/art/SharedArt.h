#pragma once

#include "editor/art/PanelArt.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>

// The view's generated images, shared by every view of the process. Each is a pure function of
// what it is made from (sizes, render scale, theme, fixed seeds), so a second editor, or the same
// one after a theme switch and back, takes the images already made instead of rendering them
// again. Message thread only; the images are never written after they are made.
namespace SharedArt
{
// The faceplate, wear mask and badge for panelArea at renderScale, and the glow for a view of
// viewBounds.
PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds);

// The same layers when they are already made, without making them.
std::optional<PanelArtCache> findPanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds);

// Makes the layers on a worker thread (once, however often it is asked) and then, on the message
// thread, keeps them for panelLayers and findPanelLayers and calls whenReady.
void makePanelLayersInBackground (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds, std::function<void()> whenReady);

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme);

// The panel's drop shadow on a cleared viewWidth x (viewHeight + 80) image.
juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea);

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea);
juce::Image grainTile();

// A composition of shared images (or anything else made only from what the key names): the
// key holds the images it was made from, so that none can be replaced at the same address
// while the composition is kept.
struct CompositionKey
{
    juce::Array<juce::Image> images;
    juce::Array<int> numbers;
    bool operator== (const CompositionKey& other) const { return images == other.images && numbers == other.numbers; }
};
juce::Image composition (const CompositionKey& key, const std::function<juce::Image()>& make);

// Forgets everything (the images stay alive while views hold them).
void clear();
} // namespace SharedArt
