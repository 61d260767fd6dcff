/*
 * Paints small metal fittings straight into the caller's graphics context as stacks of gradient
 * fills, all lit from above and mostly from the upper left. A screw takes two calls, the recess
 * first and the head over it, because both are centred on the same point and the smaller head must
 * cover the hole's middle. The panel brackets come from one routine run at two places along the
 * top edge. Order matters throughout, since later layers cover earlier ones. The screw functions
 * leave the context's fill changed, while drawPanelBrackets restores it.
 */
#include "editor/art/PanelArtColours.h"
#include "editor/art/PanelFittings.h"

using namespace panelart;

void drawScrewRecess (juce::Graphics& g, juce::Point<float> centre)
{
    const auto x = centre.x, y = centre.y;

    // The gradient ends lie 0.7 of the 8.5 radius away on both axes, so they fall almost on the
    // rim along the diagonal. Dark at the upper left and light at the lower right makes the disc
    // look sunken.
    juce::ColourGradient bowl (juce::Colour (0xff0d0d0f), x - 5.95f, y - 5.95f, juce::Colour (0xff6c6e73), x + 5.95f, y + 5.95f, false);
    bowl.addColour (0.45, juce::Colour (0xff2a2b2e));
    g.setGradientFill (bowl);
    g.fillEllipse (x - 8.5f, y - 8.5f, 17.0f, 17.0f);

    g.setGradientFill (juce::ColourGradient (blackByte (191), x - 5.95f, y - 5.95f, black (0.0f), x, y, false));
    g.drawEllipse (x - 8.5f, y - 8.5f, 17.0f, 17.0f, 0.8f);

    g.setGradientFill (juce::ColourGradient (cream (0.0f), x, y, creamByte (140), x + 5.95f, y + 5.95f, false));
    g.drawEllipse (x - 8.2f, y - 8.2f, 16.4f, 16.4f, 0.7f);

    // Radius 6.5 against the head's 5.6 leaves a dark ring 0.9 wide around the head once that is
    // drawn.
    g.setColour (blackByte (217));
    g.fillEllipse (x - 6.5f, y - 6.5f, 13.0f, 13.0f);
}

// The angle is in radians, clockwise from straight up: at 0 the first slot runs from (x, y - 3.08)
// to (x, y + 3.08), and the second crosses it at a right angle.
void drawScrewHead (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    const auto x = centre.x, y = centre.y;
    const auto pi = juce::MathConstants<float>::pi;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9fa3aa), x - 2.8f, y - 4.48f, juce::Colour (0xff45474c), x + 3.36f, y + 5.6f, true));
    g.fillEllipse (x - 5.6f, y - 5.6f, 11.2f, 11.2f);

    for (auto a : { angle, angle + pi / 2.0f })
    {
        const juce::Point<float> p1 (x + std::sin (a) * 3.08f, y - std::cos (a) * 3.08f);
        const juce::Point<float> p2 (x + std::sin (a + pi) * 3.08f, y - std::cos (a + pi) * 3.08f);
        g.setColour (juce::Colour (0xd926272a));
        g.drawLine ({ p1, p2 }, 1.0f);
        g.setColour (creamByte (46));
        // The light edge is shifted straight down rather than along the slot's normal, so the
        // light still comes from above at any screw angle.
        g.drawLine ({ p1.translated (0.0f, 0.6f), p2.translated (0.0f, 0.6f) }, 0.4f);
    }

    g.setColour (juce::Colour (0xff1e1f22));
    g.fillEllipse (x - 1.0f, y - 1.0f, 2.0f, 2.0f);

    g.setColour (creamByte (56));
    g.fillEllipse (x - 3.36f, y - 4.2f, 3.08f, 1.68f);

    // The even-odd pair of circles leaves only the crescent along the upper-left rim.
    juce::Path head;
    head.addEllipse (x - 5.6f, y - 5.6f, 11.2f, 11.2f);
    juce::Path crescent (head);
    crescent.addEllipse (x - 5.6f + 1.5f, y - 5.6f + 1.5f, 11.2f, 11.2f);
    crescent.setUsingNonZeroWinding (false);

    g.saveState();
    // The shifted circle also sticks out past the lower right of the head, where even-odd filling
    // would paint a second crescent; the clip removes it.
    g.reduceClipRegion (head);
    g.setColour (blackByte (115));
    g.fillPath (crescent);
    g.restoreState();
}

namespace panelart
{
namespace
{
juce::Path closedRounded (std::initializer_list<juce::Point<float>> corners, float radius)
{
    juce::Path p;
    bool first = true;
    for (auto c : corners)
    {
        if (first)
            p.startNewSubPath (c);
        else
            p.lineTo (c);
        first = false;
    }
    // Closing the path makes the first point a corner like the others, so it is rounded too.
    p.closeSubPath();
    return p.createPathWithRoundedCorners (radius);
}

// Here top is the y of the bracket's lower edge: the shape rises 9.5 above it and spans 31 to
// either side of cx.
void drawBracket (juce::Graphics& g, float cx, float top)
{
    const auto outline = closedRounded ({ { cx - 31.0f, top },
                                          { cx - 25.0f, top - 6.84f },
                                          { cx - 17.0f, top - 9.5f },
                                          { cx + 17.0f, top - 9.5f },
                                          { cx + 25.0f, top - 6.84f },
                                          { cx + 31.0f, top } },
                                        1.6f);
    const auto slot = closedRounded ({ { cx - 17.5f, top },
                                       { cx - 12.5f, top - 6.0f },
                                       { cx + 12.5f, top - 6.0f },
                                       { cx + 17.5f, top } },
                                     1.4f);

    // Drawn before the body, so that only the part of the shadow outside the outline stays
    // visible.
    juce::DropShadow (blackByte (140), 5, { 2, 3 }).drawForPath (g, outline);

    juce::ColourGradient body (juce::Colour (0xffe4e6e9), 0.0f, top - 9.5f, juce::Colour (0xff4a4d52), 0.0f, top, false);
    body.addColour (0.18, juce::Colour (0xffb9bdc3));
    body.addColour (0.42, juce::Colour (0xff7d8188));
    body.addColour (0.62, juce::Colour (0xff9da1a8));
    body.addColour (0.85, juce::Colour (0xff62666c));
    g.setGradientFill (body);
    g.fillPath (outline);

    g.saveState();
    g.reduceClipRegion (outline);
    {
        // Light on the left and dark on the right, laid over the vertical metal gradient to make
        // the bracket look curved. The clip trims this plain rectangle to the outline.
        juce::ColourGradient side (creamByte (64), cx - 31.0f, 0.0f, blackByte (89), cx + 31.0f, 0.0f, false);
        side.addColour (0.45, juce::Colour (0x00000000));
        side.addColour (0.8, black (0.12f));
        g.setGradientFill (side);
        g.fillRect (juce::Rectangle<float> (cx - 31.0f, top - 10.5f, 62.0f, 10.5f));

        juce::ColourGradient highlight (cream (0.0f), cx - 25.0f, 0.0f, cream (0.0f), cx + 25.0f, 0.0f, false);
        // The stops fall at cx - 10 and cx + 5 of the 50-unit span, which puts the brightest part
        // left of the centre.
        highlight.addColour (0.3, cream (0.9f));
        highlight.addColour (0.6, cream (0.55f));
        g.setGradientFill (highlight);
        g.fillRect (juce::Rectangle<float> (cx - 18.0f, top - 8.8f, 36.0f, 1.4f));

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff232528), 0.0f, top - 6.0f, juce::Colour (0xff6a6e74), 0.0f, top, false));
        g.fillPath (slot);

        g.setColour (black (0.55f));
        g.strokePath (slot, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), juce::AffineTransform::translation (0.0f, 0.6f));

        juce::Path lip;
        lip.startNewSubPath (cx - 12.5f, top - 6.0f);
        lip.lineTo (cx + 12.5f, top - 6.0f);
        g.setColour (cream (0.6f));
        g.strokePath (lip, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (0.0f, -0.5f));
    }
    g.restoreState();

    // Only the inner half of the rim stroke survives the clip.
    g.saveState();
    g.reduceClipRegion (outline);
    // The highlight fades to nothing 70% of the way down the 9.5 height, leaving the lower rim
    // dark.
    g.setGradientFill (juce::ColourGradient (cream (0.85f), 0.0f, top - 9.5f, cream (0.0f), 0.0f, top - 2.85f, false));
    g.strokePath (outline, juce::PathStrokeType (1.6f));
    g.restoreState();

    // Stroked after the clip is gone, so the thin edge line keeps its full width on both sides of
    // the outline.
    g.setColour (black (0.45f));
    g.strokePath (outline, juce::PathStrokeType (0.5f));

    g.setColour (creamByte (242));
    for (auto x : { cx - 16.7f, cx + 16.7f })
        g.fillEllipse (x - 0.9f, top - 1.9f, 1.8f, 1.8f);
}
} // namespace

void drawPanelBrackets (juce::Graphics& g, juce::Rectangle<int> panelArea)
{
    // drawBracket changes the fill; saving the state here spares callers, such as the glow
    // renderer, from resetting it.
    juce::Graphics::ScopedSaveState saved (g);
    const auto top = (float) panelArea.getY() + 1.0f;

    // The fractions add up to 1, so the brackets mirror each other: a panel 1000 wide gets them at
    // 226 and 774 from its left edge.
    for (auto fraction : { 0.226f, 0.774f })
        drawBracket (g, (float) panelArea.getX() + (float) panelArea.getWidth() * fraction, top);
}
} // namespace panelart
