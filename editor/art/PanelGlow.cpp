/*
 * Works out where the panel's glow lies and renders it as a small image at view resolution. The
 * brackets, faceplate and badge are drawn together, reduced to how far their brightness exceeds a
 * threshold, blurred three times and written out as the alpha of a single cream colour. The blur
 * works on plain float buffers, rows into scratch and columns back, so the result ends up where it
 * began.
 */
#include "editor/art/PanelGlow.h"
#include "editor/art/ArtMemory.h"
#include "editor/art/PanelFittings.h"

namespace panelart
{
namespace
{
constexpr int blurRadius = 4;

// Running-sum box filter along one line of n samples spaced by stride.
void blurLine (const float* src, float* dst, int n, int stride)
{
    // src and dst must not overlap: the sample leaving the window is read again after its own
    // position has been written. The sum starts with samples 0 to 3, and the loop adds sample 4 at
    // i = 0, giving a count of 5; from i = 4 on it is 9 until the far end is reached. Lines
    // shorter than the window simply average fewer samples.
    float sum = 0.0f;
    int count = 0;

    for (int i = 0; i < juce::jmin (blurRadius, n); ++i)
    {
        sum += src[i * stride];
        ++count;
    }

    for (int i = 0; i < n; ++i)
    {
        const int entering = i + blurRadius;
        if (entering < n)
        {
            sum += src[entering * stride];
            ++count;
        }

        const int leaving = i - blurRadius - 1;
        if (leaving >= 0)
        {
            sum -= src[leaving * stride];
            --count;
        }

        dst[i * stride] = sum / (float) juce::jmax (count, 1);
    }
}
} // namespace

juce::Rectangle<int> panelGlowArea (juce::Rectangle<int> panelArea, juce::Rectangle<int> viewBounds)
{
    // A panel at (10, 10, 600, 200) in a 500 x 300 view at the origin gives (-20, -20, 550, 260):
    // the right side is cut at 530. A panel far outside the view gives an empty area, for which
    // renderPanelGlow returns a null image.
    return panelArea.expanded (30).getIntersection (viewBounds.expanded (30));
}

namespace
{
    void blurPassOver (float* v, float* scratch, int width, int height)
    {
        for (int y = 0; y < height; ++y)
            blurLine (v + (size_t) y * (size_t) width, scratch + (size_t) y * (size_t) width, width, 1);

        for (int x = 0; x < width; ++x)
            blurLine (scratch + x, v + x, height, width);
    }

    using GlowBuffer = std::vector<float, ArtAllocator<float>>;
} // namespace

void blurPass (std::vector<float>& v, std::vector<float>& scratch, int width, int height)
{
    // v has to hold width * height samples already; only scratch is resized.
    scratch.resize (v.size());
    blurPassOver (v.data(), scratch.data(), width, height);
}

juce::Image renderPanelGlow (juce::Rectangle<int> panelArea,
                             juce::Rectangle<int> glowArea,
                             const juce::Image& panelArt,
                             const juce::Image& badgeLayer)
{
    const int width = glowArea.getWidth(), height = glowArea.getHeight();

    if (panelArt.isNull() || width <= 0 || height <= 0)
        return {};

    GlowBuffer brightness ((size_t) width * (size_t) height);

    {
        auto source = makeArtImage (juce::Image::ARGB, width, height);
        {
            juce::Graphics g (source);
            // Moves view coordinates so that the glow area's corner falls on pixel (0, 0).
            g.addTransform (juce::AffineTransform::translation ((float) -glowArea.getX(), (float) -glowArea.getY()));
            drawPanelBrackets (g, panelArea);
            // Images are drawn with the context's current opacity, so it is set again after the
            // brackets.
            g.setOpacity (1.0f);
            g.drawImage (panelArt, panelArea.toFloat(), juce::RectanglePlacement::stretchToFit);
            if (! badgeLayer.isNull())
                g.drawImage (badgeLayer, panelArea.toFloat(), juce::RectanglePlacement::stretchToFit);
        }

        const juce::Image::BitmapData data (source, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto c = data.getPixelColour (x, y);
                // The pixel colour comes back without its alpha multiplied in, so alpha is applied
                // here and faint pixels count as dark.
                const float lum = ((float) c.getRed() / 255.0f * 0.3f
                                   + (float) c.getGreen() / 255.0f * 0.59f
                                   + (float) c.getBlue() / 255.0f * 0.11f)
                                  * ((float) c.getAlpha() / 255.0f);
                // Luminance 0.32 maps to 0, 0.66 to 0.5 and 1 to 1. Clamping before the blur stops
                // dark areas from dimming the glow of bright neighbours.
                brightness[(size_t) y * (size_t) width + (size_t) x] = juce::jmax ((lum - 0.32f) / 0.68f, 0.0f);
            }
        }
    }

    GlowBuffer scratch (brightness.size());
    // Repeating the box blur smooths its hard edges towards a bell shape; each pass reaches 4
    // pixels, together 12.
    for (int pass = 0; pass < 3; ++pass)
        blurPassOver (brightness.data(), scratch.data(), width, height);

    auto glow = makeArtImage (juce::Image::ARGB, width, height);
    juce::Image::BitmapData out (glow, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // A blurred value of 0.1 becomes 0.16, an alpha byte of 41; from 0.3125 up the glow
            // stays at half opacity. The lower clamp also catches tiny negative remainders of the
            // running sum.
            const float a = juce::jmin (juce::jmax (brightness[(size_t) y * (size_t) width + (size_t) x] * 1.6f, 0.0f), 0.5f);
            const auto alphaByte = a <= 0.0f ? 0 : juce::roundToInt (a * 255.0f);
            out.setPixelColour (x, y, juce::Colour ((juce::uint8) 0xff, (juce::uint8) 0xf0, (juce::uint8) 0xe0, (juce::uint8) alphaByte));
        }
    }

    return glow;
}
} // namespace panelart
