/*
 * Draws a worn metal monogram into a transparent layer as large as the panel images. The letter
 * outlines are parsed once, filled into a small mask image at the render scale, and thinned by
 * cutRim to a band along their edges. That one mask then serves as the shape of two soft shadows,
 * as the clip for the metal colours and the wear, and as the test for where chips may land. The
 * wear comes from two generators with fixed seeds, so the order in which numbers are drawn is part
 * of the picture.
 */
#include "editor/art/PanelBadge.h"
#include "editor/art/ArtMemory.h"
#include "editor/art/PanelArtColours.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace panelart
{
namespace
{
// Condensed Z, Q and V side by side; the Q's hole is wound the other way and its tail runs
// through the lower right of the bowl to the box's bottom edge.
const char* const monogramPathData[] = {
    "M0 0 H8.8 V2.6 L2.9 26.8 H8.8 V29.4 H0 V26.8 L5.9 2.6 H0 Z",
    "M14.12 0 C16.55 0 18.52 1.97 18.52 4.4 V25 C18.52 27.43 16.55 29.4 14.12 29.4"
    " C11.69 29.4 9.72 27.43 9.72 25 V4.4 C9.72 1.97 11.69 0 14.12 0 Z"
    " M14.12 2.6 C13.13 2.6 12.32 3.41 12.32 4.4 V25 C12.32 25.99 13.13 26.8 14.12 26.8"
    " C15.11 26.8 15.92 25.99 15.92 25 V4.4 C15.92 3.41 15.11 2.6 14.12 2.6 Z"
    " M14.6 22.2 L16.9 22.2 L18.52 31.98 L16.22 31.98 Z",
    "M19.44 0 H22.14 L23.84 24.2 L25.54 0 H28.24 L25.24 29.4 H22.44 Z",
};

constexpr float outlineScale = 1.2507818f;
constexpr float badgeX = 252.33896f, badgeY = 183.0f;
constexpr float badgeWidth = 35.32208f, badgeHeight = 40.0f;

// The lighter badge colour lifts each channel by a fifth of its distance to white.
juce::Colour lighter (juce::Colour c)
{
    // Truncated, not rounded. A channel of 155 is 100 short of white, keeps 80 of that distance
    // and becomes 175; 255 stays 255.
    auto lift = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * 0.8f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

// Keeps only the band, r pixels wide, along the inside of the letters' edges.
void cutRim (juce::Image& m, int r)
{
    const int width = m.getWidth(), height = m.getHeight();
    // The alphas are copied first because the loop below overwrites the image while later pixels
    // still need their neighbours' original values.
    std::vector<juce::uint8> alpha ((size_t) width * (size_t) height);

    juce::Image::BitmapData data (m, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[(size_t) (y * width + x)] = data.getPixelColour (x, y).getAlpha();

    // Offsets no further than r from the centre. With r = 1 these are the pixel itself and its
    // four direct neighbours.
    std::vector<juce::Point<int>> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r)
                disc.push_back ({ dx, dy });

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int a = alpha[(size_t) (y * width + x)];
            int eroded = a;

            for (auto offset : disc)
            {
                const int sx = x + offset.x, sy = y + offset.y;
                // Outside the image counts as transparent, so a letter that touches the border
                // gets a rim there too.
                const int s = (sx < 0 || sy < 0 || sx >= width || sy >= height) ? 0 : alpha[(size_t) (sy * width + sx)];
                eroded = juce::jmin (eroded, s);
                if (eroded == 0)
                    break;
            }

            // Deep inside a letter the smallest alpha in the disc is 255, and 255 - 255 leaves
            // nothing; close to an edge it is 0 and the pixel keeps its own alpha. The disc
            // contains the pixel itself, so the difference cannot go negative.
            data.setPixelColour (x, y, juce::Colour (creamArgb).withAlpha ((juce::uint8) (a - eroded)));
        }
    }
}

int alphaAt (const juce::Image& m, int x, int y)
{
    if (x < 0 || y < 0 || x >= m.getWidth() || y >= m.getHeight())
        return 0;
    return m.getPixelAt (x, y).getAlpha();
}
} // namespace

const juce::Array<juce::Path>& monogramOutlines()
{
    // Parsed on the first call only; C++ makes this initialisation thread-safe, and later callers
    // share the same array by reference.
    static const juce::Array<juce::Path> outlines = []
    {
        juce::Array<juce::Path> paths;
        for (auto* data : monogramPathData)
            paths.add (juce::Drawable::parseSVGPath (data));
        return paths;
    }();
    return outlines;
}

juce::Image renderPanelBadge (int pixelWidth, int pixelHeight, float renderScale)
{
    // placed() divides by the scale, so it has to be positive; unusable sizes give a null image.
    if (pixelWidth <= 0 || pixelHeight <= 0 || renderScale <= 0.0f)
        return {};

    const float s = renderScale;
    const float pi = juce::MathConstants<float>::pi;
    auto layer = makeArtImage (juce::Image::ARGB, pixelWidth, pixelHeight);
    juce::Graphics gB (layer);
    gB.addTransform (juce::AffineTransform::scale (s));
    // Everything is drawn within the badge box grown by 2; a clip a little wider than that keeps
    // the renderer's scratch tables to the badge's size instead of the whole panel's.
    gB.reduceClipRegion (juce::Rectangle<int> (248, 179, 46, 50));

    // Letters, then the rim band cut from them.
    juce::Image m (juce::Image::ARGB,
                   (int) std::ceil (s * badgeWidth) + 2,
                   (int) std::ceil (s * badgeHeight) + 2,
                   true);
    {
        juce::Graphics gM (m);
        gM.addTransform (juce::AffineTransform::scale (s * outlineScale));
        gM.setColour (juce::Colour (creamArgb));
        for (auto& outline : monogramOutlines())
            gM.fillPath (outline);
    }
    // At scale 2 this is round (1.7) = 2 pixels. The lower limit of 1 matters at small scales:
    // with a radius of 0 each pixel would be compared only with itself and the letters would
    // vanish.
    cutRim (m, juce::jmax (1, juce::roundToInt (s * 0.85f)));

    auto placed = [s] (float dx, float dy)
    {
        // Cancels the scale set on the layer's context, so one mask pixel covers one layer pixel
        // while dx and dy stay in panel units.
        return juce::AffineTransform (1.0f / s, 0.0f, badgeX + dx, 0.0f, 1.0f / s, badgeY + dy);
    };
    const float lightX = std::sin (0.65f), lightY = std::cos (0.65f);

    for (auto d : { 1.2f, 0.7f })
    {
        // The far shadow goes down first and fainter (0.18 at distance 1.2), then the near, darker
        // one (0.32 at 0.7). Only the mask's alpha is used; the colour comes from here.
        gB.setColour (black (d > 1.0f ? 0.18f : 0.32f));
        gB.drawImageTransformed (m, placed (lightX * d, lightY * d), true);
    }

    const auto k = warmTint (juce::Colour (0xffe9e5dc));
    gB.saveState();
    // From here to restoreState the drawing lands only on the rim, so the marks below need no
    // bounds of their own.
    gB.reduceClipRegion (m, placed (0.0f, 0.0f));

    gB.setColour (lighter (k));
    gB.fillRect (juce::Rectangle<float> (badgeX - 2.0f, badgeY - 2.0f, badgeWidth + 4.0f, 44.0f));
    gB.setColour (k);
    // The base colour is laid over the lighter one slightly down and to the right, which leaves a
    // thin lighter line on the upper left of the strokes.
    gB.drawImageTransformed (m, placed (lightX * 0.45f, lightY * 0.45f), true);

    // Three loops share this generator. Adding, removing or reordering a draw in one of them moves
    // the marks drawn after it.
    juce::Random grime (90210);

    for (int i = 0; i < 45; ++i)
    {
        const float r = grime.nextFloat() * 0.9f + 0.3f;
        gB.setColour (alphaOf (juce::Colour (0xff2a2724), grime.nextFloat() * 0.14f + 0.08f));
        const float y = grime.nextFloat() * badgeHeight + badgeY - r;
        const float x = grime.nextFloat() * badgeWidth + badgeX - r;
        gB.fillEllipse (x, y, 2.0f * r, 2.0f * r);
    }

    for (int i = 0; i < 3; ++i)
    {
        const float x = grime.nextFloat() * badgeWidth + badgeX;
        const float y = grime.nextFloat() * badgeHeight + badgeY;
        const float radius = grime.nextFloat() * 5.0f + 3.0f;
        const juce::Colour blotch (0xff2a2b2f);
        // The gradient runs out to zero alpha exactly at the ellipse's edge, so the blotch shows
        // no outline.
        gB.setGradientFill (juce::ColourGradient (alphaOf (blotch, 0.22f), x, y, alphaOf (blotch, 0.0f), x + radius, y, true));
        gB.fillEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);
    }

    for (int i = 0; i < 2; ++i)
    {
        const float x = grime.nextFloat() * badgeWidth + badgeX;
        const float y = grime.nextFloat() * badgeHeight + badgeY;
        const float angle = (grime.nextFloat() - 0.5f) * 1.2f;
        const float length = grime.nextFloat() * 9.0f + 4.0f;
        gB.setColour (juce::Colour (0xff141416).withAlpha ((juce::uint8) 89));
        const float thickness = grime.nextFloat() * 0.3f + 0.35f;
        gB.drawLine (x, y, x + std::cos (angle) * length, y + std::sin (angle) * length, thickness);
    }

    juce::Random chipping (4242);
    int chips = 0;

    // Random points mostly miss the thin rim, hence many attempts for few chips; the limit ends
    // the search when the rim is too faint to reach eight.
    for (int attempt = 0; attempt < 1200 && chips < 8; ++attempt)
    {
        const float bx = chipping.nextFloat() * 28.24f * outlineScale;
        const float by = chipping.nextFloat() * 40.0f;

        // The mask holds only the rim by now, so this also rejects the inside of the letters. A
        // rejected attempt has still used up two random numbers.
        if (alphaAt (m, (int) (bx * s), (int) (by * s)) < 200)
            continue;

        const juce::Point<float> centre (bx + badgeX, by + badgeY);
        // The product of two random numbers favours small values, so most chips stay near 0.3 and
        // few approach 1.1.
        const float size = chipping.nextFloat() * chipping.nextFloat() * 0.8f + 0.3f;

        juce::Path chip;
        for (int i = 0; i < 6; ++i)
        {
            const float angle = (float) i * 2.0f * pi / 6.0f;
            const float r = (chipping.nextFloat() * 0.6f + 0.6f) * size;
            const juce::Point<float> corner (centre.x + std::sin (angle) * r, centre.y - std::cos (angle) * r);
            if (i == 0)
                chip.startNewSubPath (corner);
            else
                chip.lineTo (corner);
        }
        chip.closeSubPath();

        gB.setColour (juce::Colour (0xff2b2c30));
        gB.fillPath (chip);
        ++chips;
    }

    gB.restoreState();
    return layer;
}
} // namespace panelart
