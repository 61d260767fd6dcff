/*
 * Draws a button as a stroked line icon with an optional caption to its right, the two centred as
 * one group. paintButton takes the path from makeIconPath in 16 x 16 units, moves it into place
 * without scaling, and strokes it in the colour getIconColour picks from the toggle state, the
 * highlight and the bare flag. A bare button skips the look-and-feel's background and, under a
 * QuorvelLookAndFeel, goes through fillInkPath instead of a plain stroke.
 */
#include "editor/widgets/IconButton.h"

#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
// Angles run clockwise from 12 o'clock.
juce::Point<float> pointOnCircle (float cx, float cy, float radius, float angle)
{
    // Screen y grows downwards, so the cosine is subtracted: angle 0 gives (cx, cy - radius), the
    // top, and pi / 2 gives (cx + radius, cy).
    return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
}

// The factor must stay within 0 to 1, or a product could leave the 8-bit range. Fractions are cut
// off: 181 * 0.8 = 144.8 becomes 144. Alpha is kept.
juce::Colour timesRgb (juce::Colour c, float factor)
{
    return juce::Colour ((juce::uint8) (c.getRed() * factor),
                         (juce::uint8) (c.getGreen() * factor),
                         (juce::uint8) (c.getBlue() * factor),
                         c.getAlpha());
}

juce::Colour brightenedRgb (juce::Colour c)
{
    // Divides each channel's distance to white by 1.3, so no channel can overflow: 255 stays 255
    // and 0 becomes 58.
    auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / 1.3f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}
} // namespace

juce::Path IconButton::makeIconPath (Icon kind, bool toggledOn)
{
    using juce::MathConstants;
    juce::Path p;

    switch (kind)
    {
        case Icon::tuningFork:
            p.startNewSubPath (4.5f, 0.5f);
            p.lineTo (4.5f, 7.0f);
            // The angles fall from 9 o'clock to 3 o'clock, so the arc runs through the bottom. It
            // starts at (4.5, 7), where the left prong ended, and the final false keeps it in the
            // same sub-path.
            p.addCentredArc (8.0f, 7.0f, 3.5f, 3.5f, 0.0f,
                             1.5f * MathConstants<float>::pi, 0.5f * MathConstants<float>::pi, false);
            p.lineTo (11.5f, 0.5f);
            p.startNewSubPath (8.0f, 10.5f);
            p.lineTo (8.0f, 15.5f);
            break;

        case Icon::cabinet:
            p.addRoundedRectangle (1.5f, 0.5f, 13.0f, 15.0f, 1.8f);
            p.addEllipse (3.6f, 3.6f, 8.8f, 8.8f);
            break;

        case Icon::gear:
            for (int tooth = 0; tooth < 8; ++tooth)
            {
                // Teeth sit 45 degrees (0.785 rad) apart. Each spans 0.72 rad at its base, which
                // leaves a short edge of about 0.065 rad to the next one.
                const auto a = (float) tooth * MathConstants<float>::twoPi / 8.0f;
                const juce::Point<float> points[] = { pointOnCircle (8.0f, 8.0f, 5.4f, a - 0.36f),
                                                      pointOnCircle (8.0f, 8.0f, 7.3f, a - 0.2f),
                                                      pointOnCircle (8.0f, 8.0f, 7.3f, a + 0.2f),
                                                      pointOnCircle (8.0f, 8.0f, 5.4f, a + 0.36f) };

                for (size_t i = 0; i < std::size (points); ++i)
                {
                    // Only the very first point opens a sub-path, so all 32 points form one
                    // outline that closeSubPath can join up.
                    if (tooth == 0 && i == 0)
                        p.startNewSubPath (points[i]);
                    else
                        p.lineTo (points[i]);
                }
            }
            p.closeSubPath();
            p.addEllipse (5.7f, 5.7f, 4.6f, 4.6f);
            break;

        case Icon::power:
            // The ring leaves 0.75 rad open on either side of 12 o'clock, and the upright line
            // passes through that gap.
            p.addCentredArc (8.0f, 8.8f, 6.3f, 6.3f, 0.0f, 0.75f, MathConstants<float>::twoPi - 0.75f, true);
            p.startNewSubPath (8.0f, 0.8f);
            p.lineTo (8.0f, 7.6f);
            // Shrinks the shape about its centre. The stroke is applied later, in paintButton, so
            // the line keeps the same width as in the other icons.
            p.applyTransform (juce::AffineTransform::scale (0.8f, 0.8f, 8.0f, 8.0f));
            break;

        case Icon::speaker:
            p.startNewSubPath (1.5f, 6.0f);
            p.lineTo (4.5f, 6.0f);
            p.lineTo (8.5f, 2.5f);
            p.lineTo (8.5f, 13.5f);
            p.lineTo (4.5f, 10.0f);
            p.lineTo (1.5f, 10.0f);
            p.closeSubPath();

            // Toggled on, a cross replaces the sound wave; the wave is an arc centred on 3
            // o'clock.
            if (toggledOn)
            {
                p.startNewSubPath (11.0f, 5.8f);
                p.lineTo (15.2f, 10.2f);
                p.startNewSubPath (15.2f, 5.8f);
                p.lineTo (11.0f, 10.2f);
            }
            else
            {
                p.addCentredArc (9.0f, 8.0f, 4.6f, 4.6f, 0.0f, 0.75f, MathConstants<float>::pi - 0.75f, true);
            }
            break;
    }

    return p;
}

juce::Colour IconButton::getIconColour (bool highlighted) const
{
    const auto on = getToggleState();
    const auto onColour = findColour (juce::TextButton::buttonOnColourId);

    // With no background behind it, a bare icon must show the highlight itself. The other buttons
    // ignore it here, since paintButton passes it to drawButtonBackground.
    if (bare)
    {
        const auto c = on ? onColour : juce::Colour (0xff5d6068);
        return highlighted ? brightenedRgb (c) : c;
    }

    if (! on)
        return juce::Colour (lightModeActive ? 0xff1a1917u : 0xfff1efe9u);

    return lightModeActive ? timesRgb (onColour, 0.8f) : juce::Colour (0xffffffff);
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (! bare)
        getLookAndFeel().drawButtonBackground (g, *this, juce::Colours::transparentBlack, highlighted, down);

    const auto font = makeBoldFont (12.0f);
    const auto captionWidth = caption.isEmpty() ? 0.0f : font.getStringWidthFloat (caption);

    // 16 for the icon plus a gap of 7 before the caption; the text offset of 23 below is the same
    // sum, so change them together. A 40 wide caption in a button 100 wide gives a content width
    // of 63 and x0 = 18.5.
    const auto contentWidth = 16.0f + (caption.isEmpty() ? 0.0f : captionWidth + 7.0f);
    const auto x0 = w / 2.0f - contentWidth / 2.0f;
    const auto y0 = h / 2.0f - 8.0f;

    auto icon16 = makeIconPath (icon, getToggleState());
    icon16.applyTransform (juce::AffineTransform::translation (x0, y0));

    const auto colour = getIconColour (highlighted);
    const juce::PathStrokeType stroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    auto* quorvelLookAndFeel = dynamic_cast<QuorvelLookAndFeel*> (&getLookAndFeel());

    if (bare && quorvelLookAndFeel != nullptr)
    {
        juce::Path outline;
        // fillInkPath takes a path and a colour but no stroke type, so the stroke is turned into a
        // fillable shape first.
        stroke.createStrokedPath (outline, icon16);
        quorvelLookAndFeel->fillInkPath (g, this, outline, colour);
    }
    else
    {
        g.setColour (colour);
        g.strokePath (icon16, stroke);
    }

    if (caption.isNotEmpty())
    {
        g.setFont (font);
        g.setColour (colour);
        // The extra 4 is slack against clipping and is left out of contentWidth, so it does not
        // shift the centring.
        g.drawText (caption, juce::Rectangle<float> (x0 + 23.0f, 0.0f, captionWidth + 4.0f, h),
                    juce::Justification::centredLeft, false);
    }
}
