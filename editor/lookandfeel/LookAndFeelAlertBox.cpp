#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/lookandfeel/ThemeFonts.h"

namespace
{
// The framework lays the text out beside a column of this width when the box has an icon.
constexpr int iconColumnWidth = 80;
constexpr int iconSize = 44;
constexpr int iconTop = 26;

// A disc (information, question) or a rounded triangle (warning) with its letter cut out, in
// the framework's icon colours.
void drawAlertIcon (juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<float> area)
{
    juce::Path icon;
    juce::String letter;
    juce::Colour colour;

    if (type == juce::MessageBoxIconType::WarningIcon)
    {
        icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
        icon = icon.createPathWithRoundedCorners (4.0f);
        letter = "!";
        colour = juce::Colour (0x66ff2a00);
    }
    else
    {
        icon.addEllipse (area);
        letter = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
    }

    // The letter sits a little low in the triangle, where it is widest.
    const auto letterArea = type == juce::MessageBoxIconType::WarningIcon ? area.withTrimmedTop (area.getHeight() * 0.3f) : area;
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (makeBoldFont (letterArea.getHeight() * 0.75f), letter, letterArea.getX(), letterArea.getY(), letterArea.getWidth(), letterArea.getHeight(), juce::Justification::centred, 1);
    glyphs.createPath (icon);

    icon.setUsingNonZeroWinding (false);
    g.setColour (colour);
    g.fillPath (icon);
}
} // namespace

// The framework's alert box, except that its icon is drawn whole in the column beside the text
// instead of as a large shape cut off by the box's top-left corner.
void QuorvelLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&, juce::TextLayout& textLayout)
{
    constexpr auto cornerSize = 4.0f;

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);

    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    int iconSpaceUsed = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const juce::Rectangle<int> iconArea (bounds.getX() + (iconColumnWidth - iconSize) / 2, iconTop, iconSize, iconSize);
        drawAlertIcon (g, alert.getAlertType(), iconArea.toFloat());
        iconSpaceUsed = iconColumnWidth;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));

    const juce::Rectangle<int> textBounds (bounds.getX() + iconSpaceUsed, 30, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, textBounds.toFloat());
}
