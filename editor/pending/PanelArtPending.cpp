// Plain stand-ins for the view's painting and cached art until the panel art lands.
#include "editor/QuorvelView.h"

void QuorvelView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff17181b));
    g.setColour (juce::Colour (0xff242529));
    g.fillRoundedRectangle (panelArea.toFloat(), 24.0f);
}

void QuorvelView::renderBackgroundTexture() {}

void QuorvelView::renderPanelArt()
{
    // Image sizes are in rendered pixels: a panel 400 wide at a renderScale of 1.5 gives 600.
    const auto width = juce::roundToInt (renderScale * (float) panelArea.getWidth());
    const auto height = juce::roundToInt (renderScale * (float) panelArea.getHeight());

    // At least one pixel each way, so an empty panel still gets a valid image; true clears it to
    // transparent.
    panelArt = juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    // Sized from panelArt, so the layers match it pixel for pixel.
    panelOverlay = juce::Image (juce::Image::ARGB, panelArt.getWidth(), panelArt.getHeight(), true);
    badgeLayer = juce::Image (juce::Image::ARGB, panelArt.getWidth(), panelArt.getHeight(), true);
    renderPanelShadow();
}

void QuorvelView::drawPanelFittings (juce::Graphics&) {}

void QuorvelView::renderPanelShadow()
{
    // A null image and an empty area drop any earlier shadow each time the art is rendered.
    panelShadow = {};
    panelShadowArea = {};
}
