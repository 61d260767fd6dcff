/*
 * Draws popup menus, combo boxes and tooltips, and sets where combo box text and tooltips go.
 * Several methods work in pairs whose numbers must agree: positionComboBoxText leaves the margin
 * in which drawComboBox puts its arrow, and getTooltipBounds adds the padding that drawTooltip
 * takes off again. Menus and tooltips take most colours from the look-and-feel's colour table,
 * while the combo box uses the current theme's colour pairs directly.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
constexpr float boxCorner = 6.0f;
constexpr float tooltipCorner = 5.0f;
constexpr float tooltipMaxWidth = 340.0f;

// Inset by half a pixel so that a one-pixel outline stays inside the given size; sizes of 0 give
// an empty area, not a negative one.
juce::Rectangle<float> boxOutlineArea (int width, int height)
{
    return { 0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0) };
}

juce::PathStrokeType markStroke()
{
    return { 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Used both to measure and to draw, so the lines break at the same words in both. Text wider than
// tooltipMaxWidth wraps.
juce::TextLayout layoutTooltip (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centredLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    s.append (text, makeFont (13.5f), colour);

    juce::TextLayout layout;
    layout.createLayout (s, tooltipMaxWidth);
    return layout;
}
} // namespace

//==============================================================================
void QuorvelLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Where menu windows cannot be see-through (Linux without a compositor), the corners outside
    // the rounded outline would show whatever the window held; give them the window colour.
    if (! juce::Desktop::canUseSemiTransparentWindows())
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId).withAlpha ((juce::uint8) 255));

    const auto area = boxOutlineArea (width, height);
    // The alpha is forced to full, so the menu body is opaque whatever colour is set.
    g.setColour (findColour (juce::PopupMenu::backgroundColourId).withAlpha ((juce::uint8) 255));
    g.fillRoundedRectangle (area, boxCorner);
    g.setColour (outlineColours.dark);
    g.drawRoundedRectangle (area, boxCorner, 1.0f);
}

void QuorvelLookAndFeel::drawPopupMenuItem (juce::Graphics& g,
                                            const juce::Rectangle<int>& area,
                                            bool isSeparator,
                                            bool isActive,
                                            bool isHighlighted,
                                            bool isTicked,
                                            bool hasSubMenu,
                                            const juce::String& text,
                                            const juce::String&,
                                            const juce::Drawable*,
                                            const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 46));
        g.fillRect (juce::Rectangle<float> ((float) area.getX() + 8.0f,
                                            (float) area.getY() + (float) juce::jmax (area.getHeight(), 0) * 0.5f,
                                            (float) juce::jmax (area.getWidth() - 16, 0),
                                            1.0f));
        return;
    }

    const auto r = area.reduced (2, 1);
    juce::Colour colour;

    // A disabled item gets no highlight under the pointer, only its dimmed text.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        // A colour given for the item itself wins over the menu's, but not over the highlighted
        // text colour above.
        colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

        if (! isActive)
            colour = colour.withMultipliedAlpha (0.5f);
    }

    // The tick column is taken off even for items without a tick, so that all texts line up. For
    // an area from x 0 to 200, r spans 2 to 198, the tick column 10 to 26, and the text starts at
    // 32.
    auto textArea = r.withTrimmedLeft (8);
    const auto tickArea = textArea.removeFromLeft (16);
    textArea.removeFromLeft (6);
    const auto cy = r.toFloat().getCentreY();

    g.setColour (colour);

    if (isTicked)
    {
        const auto cx = tickArea.toFloat().getCentreX();
        juce::Path tick;
        // Offsets from the centre of the tick column: down to the low point, then up to the longer
        // right arm.
        tick.startNewSubPath (cx - 4.05f, cy + 0.18f);
        tick.lineTo (cx - 1.08f, cy + 3.06f);
        tick.lineTo (cx + 4.32f, cy - 3.24f);
        g.strokePath (tick, markStroke());
    }

    if (hasSubMenu)
    {
        // Must come before the text is drawn, since it takes the arrow's 12 pixels off textArea.
        // In the 200 wide example the text then ends at 180 instead of 192.
        const auto ax = textArea.removeFromRight (12).toFloat().getCentreX();
        juce::Path chevron;
        chevron.startNewSubPath (ax - 2.0f, cy - 4.0f);
        chevron.lineTo (ax + 2.0f, cy);
        chevron.lineTo (ax - 2.0f, cy + 4.0f);
        g.strokePath (chevron, markStroke());
    }

    g.setFont (getPopupMenuFont());
    g.drawFittedText (text, textArea.withTrimmedRight (6), juce::Justification::centredLeft, 1);
}

// The framework's heading, but in the embedded bold face: its boldened() menu font would lose
// the typeface and fall back to a system one.
void QuorvelLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g,
                                                     const juce::Rectangle<int>& area,
                                                     const juce::String& sectionName)
{
    // Takes its size from the menu font, so headings follow a change there.
    g.setFont (makeBoldFont (getPopupMenuFont().getHeight()));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text sits at the bottom of the upper 80 percent: a heading 30 high keeps 6 pixels free
    // below it. It starts 12 pixels in and may run to 4 pixels from the right edge.
    g.drawFittedText (sectionName,
                      area.getX() + 12,
                      area.getY(),
                      area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f),
                      juce::Justification::bottomLeft,
                      1);
}

//==============================================================================
void QuorvelLookAndFeel::drawComboBox (juce::Graphics& g,
                                       int width,
                                       int height,
                                       bool,
                                       int,
                                       int,
                                       int,
                                       int,
                                       juce::ComboBox& box)
{
    const auto area = boxOutlineArea (width, height);
    g.setColour (boxBackgroundColours.current());
    g.fillRoundedRectangle (area, boxCorner);
    // Passing true counts the child components too; the label covers most of the box, and without
    // it the hover outline would vanish over the text.
    g.setColour (box.isMouseOver (true) ? hoverOutlineColours.current() : outlineColours.current());
    g.drawRoundedRectangle (area, boxCorner, 1.0f);

    const auto w = (float) width;
    const auto midY = (float) height * 0.5f;
    juce::Path arrow;
    // Points down and spans 20 to 12 pixels from the right edge, within the 24 that
    // positionComboBoxText keeps free of text.
    arrow.addTriangle (w - 20.0f, midY - 2.0f, w - 12.0f, midY - 2.0f, w - 16.0f, midY + 3.0f);
    g.setColour (secondaryText);
    g.fillPath (arrow);
}

void QuorvelLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Equal margins on both sides keep the text centred in the whole box, not just in the part
    // left of the arrow. A box 160 wide gives a label 112 wide.
    label.setBounds (24, 0, juce::jmax (box.getWidth() - 48, 0), box.getHeight());
    label.setJustificationType (juce::Justification::centred);
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
juce::Rectangle<int> QuorvelLookAndFeel::getTooltipBounds (const juce::String& tipText,
                                                           juce::Point<int> screenPos,
                                                           juce::Rectangle<int> parentArea)
{
    // The colour has no effect on the size, so any will do for measuring.
    const auto layout = layoutTooltip (tipText, juce::Colours::black);
    // Adds 10 pixels at the left and right and 6 above and below, the same padding as in
    // drawTooltip. Dropping the fraction cannot change the line breaks, as drawing wraps at
    // tooltipMaxWidth again and not at this width.
    const auto w = (int) layout.getWidth() + 20;
    const auto h = (int) layout.getHeight() + 12;

    // Away from the pointer, towards the middle of the screen.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - w - 12 : screenPos.x + 24;
    // In a 1920 x 1080 area, a 140 x 30 tip for a pointer at (1000, 200) goes to x 848, left of
    // the pointer, and y 206, below it.
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - h - 6 : screenPos.y + 6;

    // Pushes a tip that would cross an edge back inside.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void QuorvelLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (juce::Rectangle<float> ((float) width, (float) height), tooltipCorner);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (boxOutlineArea (width, height), tooltipCorner, 1.0f);

    layoutTooltip (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<float> (10.0f, 6.0f, (float) juce::jmax (width - 20, 0), (float) juce::jmax (height - 12, 0)));
}
