/*
 * Paints the layers shared by the overlay panels from back to front: backdrop, shadow, card,
 * outline. The theme flag is read on each call.
 */
#include "editor/panels/OverlayCard.h"

#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace OverlayCard
{
juce::Colour outlineColour()
{
    return juce::Colour (lightModeActive ? 0xffb3aea5u : 0xff26282du);
}

void paintBackdropAndCard (juce::Graphics& g, juce::Rectangle<int> panelBounds, juce::Rectangle<int> card)
{
    g.setColour (juce::Colours::black.withAlpha (lightModeActive ? 0.35f : 0.62f));
    g.fillRect (panelBounds);

    // Drawn before the card, which then covers the shadow's inner part.
    const juce::DropShadow shadow (juce::Colours::black.withAlpha (lightModeActive ? 0.35f : 0.60f), 24, { 0, 8 });
    shadow.drawForRectangle (g, card);

    g.setColour (juce::Colour (lightModeActive ? 0xfff6f4efu : 0xff17181bu));
    g.fillRoundedRectangle (card.toFloat(), 14.0f);

    // This colour stays set on return, and SettingsPanel::paint draws its hairline with it.
    g.setColour (outlineColour());
    // The half-pixel inset puts the one-pixel stroke on whole pixels: at x = 100 it covers 100 to
    // 101.
    g.drawRoundedRectangle ((float) card.getX() + 0.5f,
                            (float) card.getY() + 0.5f,
                            (float) card.getWidth() - 1.0f,
                            std::max ((float) card.getHeight() - 1.0f, 0.0f),
                            14.0f,
                            1.0f);
}
} // namespace OverlayCard
