#pragma once

#include <juce_graphics/juce_graphics.h>

// The cached images of the amp panel and what they are rendered from.
struct PanelArtCache
{
    juce::Rectangle<int> panelArea;   // view coordinates
    float renderScale = 2.0f;         // pixels per view unit of the images below

    juce::Image panelArt;             // the worn faceplate
    juce::Image panelOverlay;         // wear mask laid over ink printed on the panel
    juce::Image badgeLayer;           // the monogram badge
    juce::Image panelShadow;          // glow, one pixel per view unit
    juce::Rectangle<int> panelShadowArea;
};

namespace panelart
{
// Pixel size of the panel images for an area and a render scale.
juce::Point<int> panelArtPixelSize (juce::Rectangle<int> panelArea, float renderScale);

// Replaces panelArt, panelOverlay and badgeLayer from panelArea and renderScale. Fixed seeds
// throughout: the same area and scale always give the same pixels.
void renderPanelLayers (PanelArtCache& cache);

// Replaces panelShadow (and, unless there is no art, panelShadowArea) for a view of viewBounds.
void renderPanelShadowLayer (PanelArtCache& cache, juce::Rectangle<int> viewBounds);
} // namespace panelart
