/*
 * Draws buttons, switches, the resize corner and the level meter as vector shapes sized from the
 * component on each call. Nothing is kept between calls: the state comes from the button or the
 * arguments, and the theme from lightModeActive or the colour pairs. Each method paints back to
 * front, so fills come before outlines and the hover or press veils go over both.
 */
#include "editor/lookandfeel/LookAndFeelAncestry.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
constexpr float boxCorner = 6.0f;

juce::PathStrokeType markStroke()
{
    return { 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

//==============================================================================
void QuorvelLookAndFeel::drawButtonBackground (juce::Graphics& g,
                                               juce::Button& button,
                                               const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted,
                                               bool shouldDrawButtonAsDown)
{
    // Only buttons of the view and its panels follow the light theme; dialog buttons stay dark.
    const auto light = lightModeActive && isThemedButton (button);
    const auto on = button.getToggleState();
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    juce::Colour fill, outline;

    // An on button takes its tint and outline from its own on colour and shows no hover change;
    // only an off button reacts to the pointer.
    if (on)
    {
        fill = onColour.withAlpha (light ? 0.16f : 0.22f);
        outline = onColour;
    }
    else
    {
        fill = light ? boxBackgroundColours.light : boxBackgroundColours.dark;
        outline = shouldDrawButtonAsHighlighted ? (light ? hoverOutlineColours.light : hoverOutlineColours.dark)
                                                : (light ? outlineColours.light : outlineColours.dark);
    }

    // The half-pixel inset puts the one-pixel outline on whole pixels: an 80 pixel wide button
    // gets edges at 0.5 and 79.5, and the stroke covers 0 to 80. The clamp keeps an empty button
    // from giving a negative size.
    const juce::Rectangle<float> area (0.5f,
                                       0.5f,
                                       (float) juce::jmax (button.getWidth() - 1, 0),
                                       (float) juce::jmax (button.getHeight() - 1, 0));
    g.setColour (fill);
    g.fillRoundedRectangle (area, boxCorner);
    g.setColour (outline);
    g.drawRoundedRectangle (area, boxCorner, 1.0f);

    if (shouldDrawButtonAsDown)
    {
        // Black at 20 percent, laid last so that it darkens the outline along with the fill.
        g.setColour (juce::Colour (0x33000000));
        g.fillRoundedRectangle (area, boxCorner);
    }
}

void QuorvelLookAndFeel::drawToggleButton (juce::Graphics& g,
                                           juce::ToggleButton& button,
                                           bool shouldDrawButtonAsHighlighted,
                                           bool)
{
    // A switch at the right with the text beside it.
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    const auto c = juce::jmin (width, 30.0f);
    // The 28 x 15 track is centred in a column of up to 30 pixels at the right edge. A 100 x 24
    // button gives c = 30 and a track from x 71 to 99 and y 4.5 to 19.5. Below 30 pixels the
    // column is the whole width.
    const juce::Rectangle<float> track (width - c + (c - 28.0f) * 0.5f, (height - 15.0f) * 0.5f, 28.0f, 15.0f);
    constexpr float trackCorner = 7.5f;

    if (button.getToggleState())
    {
        const auto tick = button.findColour (juce::ToggleButton::tickColourId);
        g.setColour (tick);
        g.fillRoundedRectangle (track, trackCorner);
        g.setColour (tick.brighter (0.2f));
        g.drawRoundedRectangle (track.reduced (0.5f), trackCorner, 1.0f);
        g.setColour (juce::Colours::white);
        // The 10 pixel thumb keeps a gap of 2.5 at the right end: 15.5 + 10 + 2.5 = 28. The off
        // state mirrors this at the left.
        g.fillEllipse (track.getX() + 15.5f, track.getY() + 2.5f, 10.0f, 10.0f);
    }
    else
    {
        g.setColour (FixedColours::switchTrackOff);
        g.fillRoundedRectangle (track, trackCorner);
        g.setColour (hoverOutlineColours.dark);
        g.drawRoundedRectangle (track.reduced (0.5f), trackCorner, 1.0f);
        g.setColour (FixedColours::switchThumbOff);
        g.fillEllipse (track.getX() + 2.5f, track.getY() + 2.5f, 10.0f, 10.0f);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
        g.fillRoundedRectangle (track, trackCorner);
    }

    // The text ends 6 pixels before the switch column, at x 64 in a button 100 wide, and is cut
    // with an ellipsis if it does not fit.
    if (button.getButtonText().isNotEmpty())
    {
        g.setColour (secondaryText);
        g.setFont (makeBoldFont (12.5f));
        g.drawText (button.getButtonText(),
                    juce::Rectangle<float> (juce::jmax (width - c - 6.0f, 0.0f), height),
                    juce::Justification::centredRight,
                    true);
    }
}

//==============================================================================
void QuorvelLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    g.setColour (isMouseOver || isMouseDragging ? primaryTextColours.current().withAlpha ((juce::uint8) 191)
                                                : secondaryTextColours.current().withAlpha ((juce::uint8) 140));

    constexpr float diagonal = 0.7071f;
    // Each pair is the distance from the bottom right corner along the diagonal and half the
    // stroke's length, so the stroke farther from the corner is the longer one.
    const std::pair<float, float> strokes[] = { { 12.5f, 2.4f }, { 18.0f, 5.0f } };

    for (const auto& [distance, halfLength] : strokes)
    {
        // The factor 0.7071 splits a diagonal distance into equal x and y parts: 12.5 lands about
        // 8.8 pixels in from both edges.
        const juce::Point<float> centre ((float) w - diagonal * distance, (float) h - diagonal * distance);
        juce::Path line;
        // Runs from lower left to upper right, across the diagonal that leads to the corner.
        line.startNewSubPath (centre.x - diagonal * halfLength, centre.y + diagonal * halfLength);
        line.lineTo (centre.x + diagonal * halfLength, centre.y - diagonal * halfLength);
        g.strokePath (line, markStroke());
    }
}

//==============================================================================
void QuorvelLookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    const auto colour = lightModeActive ? primaryTextColours.light : juce::Colours::white;
    const auto top = (float) height * 0.5f - 2.0f;

    g.setColour (colour.withAlpha ((juce::uint8) 0x24));
    g.fillRoundedRectangle (0.0f, top, (float) width, 4.0f, 2.0f);

    // A fourth root spreads the quiet end of the scale out.
    const auto bar = (float) width * juce::jlimit (0.0f, 1.0f, std::pow (juce::jmax (level, 0.0f), 0.25f));

    // The level is clamped at 0 before the root, since a negative one would give NaN. In a meter
    // 200 wide, level 0.0001 has the root 0.1 and fills 20 pixels, and level 1 or more fills it
    // all. A bar of half a pixel or less is left out, so silence shows the track alone.
    if (bar > 0.5f)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (0.0f, top, bar, 4.0f, 2.0f);
    }
}
