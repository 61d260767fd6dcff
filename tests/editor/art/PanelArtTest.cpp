/*
 * Tests the drawn parts of the panel and the texture behind it, by exact bytes where the result is
 * fixed and by sampled pixels or brightness limits where only the look matters. Small helpers
 * measure alpha and channel differences, and one cache, rendered on first use, serves the tests
 * that only read the finished layers. The noise grid, the background texture and the blur are also
 * compared with values worked out here in a plain way. Sample positions are often panel units
 * multiplied by the render scale of 2.
 */
#include "editor/art/BackgroundTexture.h"
#include "editor/art/NoiseGrid.h"
#include "editor/art/PanelArt.h"
#include "editor/art/PanelBadge.h"
#include "editor/art/PanelFittings.h"
#include "editor/art/PanelGlow.h"

#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace
{
// The panel ends at y 674, below the view's 596, so only its upper 436 units are visible. The
// glow's expected area depends on this.
const juce::Rectangle<int> designPanel { 75, 160, 540, 514 };
const juce::Rectangle<int> designView { 0, 0, 690, 596 };

// Walks the size of the first image, so both must be equally large. The result runs from 0 for
// equal pixels to 255.
int maxChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (worst,
                                std::abs (p.getRed() - q.getRed()),
                                std::abs (p.getGreen() - q.getGreen()),
                                std::abs (p.getBlue() - q.getBlue()));
            // Alpha takes a second call because jmax accepts four values at most.
            worst = juce::jmax (worst, std::abs (p.getAlpha() - q.getAlpha()));
        }
    }
    return worst;
}

// The allowed rectangle excludes its right and bottom edges: a box at 22 with width 36 admits
// columns 22 to 57.
bool anyAlphaOutside (const juce::Image& image, juce::Rectangle<int> allowed)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! allowed.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

int maxAlpha (const juce::Image& image, juce::Rectangle<int> region)
{
    int best = 0;
    // Cut to the image, so a region that misses it altogether gives 0, the same as a fully
    // transparent one.
    region = region.getIntersection (image.getBounds());
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

PanelArtCache renderedCache (float renderScale, juce::Rectangle<int> area = designPanel)
{
    PanelArtCache cache;
    cache.panelArea = area;
    cache.renderScale = renderScale;
    panelart::renderPanelLayers (cache);
    // Must follow the panel layers: the shadow is made from their art, and without art it comes
    // out as a null image.
    panelart::renderPanelShadowLayer (cache, designView);
    return cache;
}

const PanelArtCache& designCache()
{
    // Built once and handed out as const, so no test can change what another one reads.
    static const PanelArtCache cache = renderedCache (2.0f);
    return cache;
}
} // namespace

TEST (NoiseGrid, GridSizeAndValuesFollowTheSeed)
{
    // The expected size fits whole cells plus two: 1380 / 260 gives 5, so 7 columns, and 1192 /
    // 260 gives 4, so 6 rows.
    const NoiseGrid grid (260, 1380, 1192, 11);
    EXPECT_EQ (grid.cols, 7);
    EXPECT_EQ (grid.rows, 6);
    ASSERT_EQ (grid.values.size(), 42u);

    juce::Random random (11);
    // Replaying the generator in storage order pins one draw for each point, row by row. A skipped
    // or extra draw would shift the values after it.
    for (auto v : grid.values)
    {
        EXPECT_FLOAT_EQ (v, random.nextFloat() * 2.0f - 1.0f);
        EXPECT_GE (v, -1.0f);
        EXPECT_LT (v, 1.0f);
    }
}

TEST (NoiseGrid, SampleInterpolatesSmoothlyAndClampsAtTheFarEdge)
{
    const NoiseGrid grid (10, 20, 20, 5); // 4 x 4
    // Values are stored row by row: in this grid of 4 columns, column 1 of row 2 is index 9.
    auto v = [&] (int c, int r) { return grid.values[(size_t) (r * grid.cols + c)]; };

    EXPECT_FLOAT_EQ (grid.sample (10.0f, 20.0f), v (1, 2));
    // Half way between two points the smoothstep weight is exactly one half.
    EXPECT_FLOAT_EQ (grid.sample (15.0f, 10.0f), (v (1, 1) + v (2, 1)) * 0.5f);
    // Both weights are one half here, so each of the four corners counts for a quarter.
    EXPECT_NEAR (grid.sample (15.0f, 15.0f), (v (1, 1) + v (2, 1) + v (1, 2) + v (2, 2)) * 0.25f, 1.0e-6f);
    // At a quarter, the weight is s(0.25) = 0.15625.
    EXPECT_NEAR (grid.sample (2.5f, 0.0f), v (0, 0) + (v (1, 0) - v (0, 0)) * 0.15625f, 1.0e-6f);
    // Beyond the last column and row, the last values are used.
    EXPECT_FLOAT_EQ (grid.sample (35.0f, 35.0f), v (3, 3));
}

TEST (BackgroundTexture, SizeDeterminismAndLighting)
{
    // The texture holds two pixels for each view unit in both directions, hence 1380 x 1192 for a
    // view of 690 x 596.
    const auto texture = makeBackgroundTexture (690, 596, false);
    ASSERT_EQ (texture.getWidth(), 1380);
    ASSERT_EQ (texture.getHeight(), 1192);
    EXPECT_EQ (texture.getFormat(), juce::Image::RGB);
    EXPECT_TRUE (sameBytes (texture, makeBackgroundTexture (690, 596, false)));

    // Averages over a patch because grain and specks make single pixels unreliable. The patch must
    // not be empty, as its size is the divisor.
    auto meanBrightness = [] (const juce::Image& image, juce::Rectangle<int> r)
    {
        double sum = 0.0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                sum += image.getPixelAt (x, y).getBrightness();
        return sum / (double) r.getWidth() / (double) r.getHeight();
    };

    // Lit near the upper left, darkened by the vignette in the lower right corner.
    const double lit = meanBrightness (texture, { 230, 40, 40, 40 });
    const double corner = meanBrightness (texture, { 1330, 1150, 40, 40 });
    EXPECT_GT (lit, corner + 0.04);
    EXPECT_LT (lit, 0.2);

    const auto light = makeBackgroundTexture (690, 596, true);
    EXPECT_GT (meanBrightness (light, { 600, 500, 40, 40 }), 0.7);
}

namespace
{
// The texture built the plain way, pixel after pixel on one thread with one random sequence
// for the grain, then the specks straight onto the whole image.
juce::Image plainBackgroundTexture (int viewWidth, int viewHeight, bool light)
{
    const int W = 2 * viewWidth, H = 2 * viewHeight;
    juce::Image image (juce::Image::RGB, W, H, false);
    // Three cell sizes give coarse, medium and fine noise, each from a seed of its own. Changing a
    // seed or a cell size changes the expected bytes.
    const NoiseGrid a (260, W, H, 11), b (90, W, H, 23), c (28, W, H, 37);
    // Grain takes three draws for each pixel, left to right and top to bottom. Work split over
    // threads has to reach the same place in this sequence at the start of its share.
    juce::Random grainRandom (690614);
    {
        // The inner block ends the direct pixel access before a Graphics draws the specks on the
        // same image.
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const float fx = (float) x, fy = (float) y;
                // Distance from the centre of the light, which is at 18% of the width and 5% of
                // the height: about 248, 60 in a texture of 1380 x 1192.
                const float d = std::sqrt ((fx - 0.18f * (float) W) * (fx - 0.18f * (float) W) + (fy - 0.05f * (float) H) * (fy - 0.05f * (float) H));
                const float q = d / (0.95f * (float) W);
                // The light adds 15 at its centre and falls off as a bell curve. At q = 1, a
                // distance of 95% of the width, about 1.7 is left.
                const float L = 15.0f * std::exp (-2.2f * q * q);
                float grain = grainRandom.nextFloat();
                grain += grainRandom.nextFloat();
                grain += grainRandom.nextFloat();
                // The sum of three draws lies from 0 to 3, so this centres the grain on zero and
                // keeps it within 1.5 either way, with small values the most frequent.
                grain -= 1.5f;
                const float vy = fy / (float) H - 0.5f, vx = fx / (float) W - 0.5f;
                // Zero in the middle, up to a squared distance of 0.05, then darker outwards. In a
                // corner the squares add up to 0.5, which gives 0.9 * -14 = -12.6, or about -15.1
                // in the light theme.
                const float vignette = juce::jmax ((vy * vy + vx * vx) * 2.0f - 0.1f, 0.0f) * -14.0f * (light ? 1.2f : 1.0f);
                const float noise = 5.5f * a.sample (fx, fy) + 3.5f * b.sample (fx, fy) + 1.6f * c.sample (fx, fy);
                const float base = light ? L * 1.1f + 206.0f : L + 15.0f;
                const float v = base + vignette + noise + grain * (light ? 6.0f : 9.0f);
                // Tints the lit area warm: with L at 15, k is 1.65, so red gains 1.65, green about
                // 0.41, and blue loses 1.32 before the theme's own blue offset.
                const float k = L * 0.11f;
                // Rounds before limiting, so sums beyond 0 to 255 stop at the end of the range
                // instead of wrapping round in the 8-bit channel.
                auto channel = [] (float value) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (value)); };
                data.setPixelColour (x, y, juce::Colour (channel (v + k), channel (v + 0.25f * k), channel (v + (light ? -4.0f : 1.2f) - 0.8f * k), (juce::uint8) 255));
            }
    }
    juce::Graphics g (image);
    juce::Random speckRandom (31337);
    // One speck for every 900 texture pixels, rounded down: 1827 for the 690 x 596 view and 42 for
    // 123 x 77.
    for (int i = 0; i < (4 * viewWidth * viewHeight) / 900; ++i)
    {
        // All seven numbers are drawn first, in a fixed order. Drawn inside the call's arguments,
        // their order would be up to the compiler.
        float u[7];
        for (auto& value : u)
            value = speckRandom.nextFloat();
        // From 0.8 up to 3 pixels wide. The product of two draws makes small specks more frequent
        // than large ones.
        const float size = 0.8f + u[0] * 2.2f * u[1];
        g.setColour (u[2] < 0.3f ? juce::Colours::white.withAlpha (0.03f + u[3] * 0.04f) : juce::Colours::black.withAlpha (0.1f + u[3] * 0.18f));
        g.fillEllipse (u[6] * (float) W, u[5] * (float) H, size, size * (0.6f + 0.4f * u[4]));
    }
    return image;
}
} // namespace

// However it shares the work, the texture is byte for byte the plain build: at the view's size
// in both themes, and at a size whose rows do not split evenly.
TEST (BackgroundTexture, SameBytesAsThePlainBuild)
{
    EXPECT_TRUE (sameBytes (makeBackgroundTexture (690, 596, false), plainBackgroundTexture (690, 596, false)));
    EXPECT_TRUE (sameBytes (makeBackgroundTexture (690, 596, true), plainBackgroundTexture (690, 596, true)));
    // At this size the texture has 154 rows of 246 pixels.
    EXPECT_TRUE (sameBytes (makeBackgroundTexture (123, 77, false), plainBackgroundTexture (123, 77, false)));
}

TEST (PanelArt, PixelSizeFollowsRenderScale)
{
    struct Case
    {
        float scale;
        int width, height;
    };
    // The panel is 540 x 514 units, so a scale of 2.5 gives 1350 x 1285 pixels. The three layers
    // share one size and can be laid over each other without scaling.
    for (auto c : { Case { 2.0f, 1080, 1028 }, Case { 2.5f, 1350, 1285 } })
    {
        PanelArtCache cache;
        cache.panelArea = designPanel;
        cache.renderScale = c.scale;
        panelart::renderPanelLayers (cache);

        for (auto* image : { &cache.panelArt, &cache.panelOverlay, &cache.badgeLayer })
        {
            EXPECT_EQ (image->getWidth(), c.width) << c.scale;
            EXPECT_EQ (image->getHeight(), c.height) << c.scale;
            EXPECT_EQ (image->getFormat(), juce::Image::ARGB);
        }
    }
}

TEST (PanelArt, SameAreaAndScaleGiveIdenticalPixels)
{
    const auto& first = designCache();
    // A second full render, not another reference to the shared cache, so the bytes really are
    // made twice.
    const auto second = renderedCache (2.0f);

    EXPECT_TRUE (sameBytes (first.panelArt, second.panelArt));
    EXPECT_TRUE (sameBytes (first.panelOverlay, second.panelOverlay));
    EXPECT_TRUE (sameBytes (first.badgeLayer, second.badgeLayer));
    EXPECT_TRUE (sameBytes (first.panelShadow, second.panelShadow));

    // The art does not depend on where the panel sits in the view.
    const auto moved = renderedCache (2.0f, designPanel.translated (-40, 10));
    EXPECT_TRUE (sameBytes (first.panelArt, moved.panelArt));
}

TEST (PanelArt, ScrewsCornersAndPlateColour)
{
    const auto& art = designCache().panelArt;
    const float s = 2.0f;

    // A screw centre shows the dark dot at the crossing of its slots.
    for (auto [x, y] : { std::pair { 21.0f, 21.0f }, std::pair { 21.0f, 493.0f }, std::pair { 519.0f, 493.0f } })
        EXPECT_EQ (art.getPixelAt ((int) (x * s), (int) (y * s)).getARGB(), 0xff1e1f22u) << x << ", " << y;

    // The top-right screw is missing: its recess is an empty dark hole without the head's dot
    // or its bright metal.
    const auto hole = art.getPixelAt ((int) (519.0f * s), (int) (21.0f * s));
    // The two brightness samples below sit at the same offset, 2 units left and 3 up, from the
    // top-right and the top-left screw centre. Only the screw that is present shows bright metal
    // there.
    EXPECT_NE (hole.getARGB(), 0xff1e1f22u);
    EXPECT_LT (hole.getBrightness(), 0.1f);
    EXPECT_LT (art.getPixelAt ((int) (517.0f * s), (int) (18.0f * s)).getBrightness(), 0.15f);
    EXPECT_GT (art.getPixelAt ((int) (19.0f * s), (int) (18.0f * s)).getBrightness(), 0.3f);

    // Outside the rounded corners the plate is transparent; along the top edge the outline is
    // opaque and darker than the lit bevel just inside it.
    EXPECT_EQ (art.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (art.getPixelAt (1079, 1027).getAlpha(), 0);
    const auto outline = art.getPixelAt (540, 0);
    const auto bevel = art.getPixelAt (200, 6);
    EXPECT_EQ (outline.getAlpha(), 255);
    EXPECT_LT (outline.getBrightness() + 0.05f, bevel.getBrightness());

    // Away from the edges the plate is a dark, slightly cool grey.
    std::vector<int> reds, blues;
    // Takes the median of 1600 pixels for each channel, so that grain or a stray speck cannot move
    // the result. Partial sorting puts the middle value at index 800.
    for (int y = 500; y < 540; ++y)
        for (int x = 700; x < 740; ++x)
        {
            reds.push_back (art.getPixelAt (x, y).getRed());
            blues.push_back (art.getPixelAt (x, y).getBlue());
        }
    std::nth_element (reds.begin(), reds.begin() + (long) reds.size() / 2, reds.end());
    std::nth_element (blues.begin(), blues.begin() + (long) blues.size() / 2, blues.end());
    const int red = reds[reds.size() / 2], blue = blues[blues.size() / 2];
    EXPECT_GE (red, 28);
    EXPECT_LE (red, 48);
    EXPECT_GE (blue, red);
}

TEST (PanelArt, BevelBrightensUpperLeftAndDarkensLowerRight)
{
    const auto& art = designCache().panelArt;
    // 2 units inside the top and the bottom edge, half way along them; the bottom against the
    // plate 18 units further in.
    const auto top = art.getPixelAt (540, 4);
    const auto bottom = art.getPixelAt (540, 1023);
    // Row 987 is 36 pixels above row 1023, which is 18 units at scale 2.
    const auto aboveBottom = art.getPixelAt (540, 987);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness() + 0.1f);
    EXPECT_LT (bottom.getBrightness(), aboveBottom.getBrightness());
}

TEST (PanelBadge, MonogramFillsItsBox)
{
    const auto& outlines = panelart::monogramOutlines();
    ASSERT_EQ (outlines.size(), 3);

    juce::Rectangle<float> all;
    for (auto& outline : outlines)
    {
        EXPECT_FALSE (outline.isEmpty());
        // The first bounds start the box and the others extend it, so the limits below hold for
        // the three outlines together, not for each one.
        all = all.isEmpty() ? outline.getBounds() : all.getUnion (outline.getBounds());
    }
    EXPECT_NEAR (all.getX(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (all.getY(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (all.getRight(), 28.24f, 1.0e-4f);
    EXPECT_NEAR (all.getBottom(), 31.98f, 1.0e-4f);

    // The Q's counter is a hole.
    EXPECT_FALSE (outlines[1].contains (14.12f, 12.0f));
    // The point before lies on the middle of the 28.24 wide box. This one, about 3 units to its
    // left, must be on the stroke, so an outline with nothing there would fail.
    EXPECT_TRUE (outlines[1].contains (11.0f, 12.0f));
}

TEST (PanelBadge, DrawsOnlyAroundTheBadgeBox)
{
    const auto& badge = designCache().badgeLayer;
    // Badge box (252.34, 183, 35.32 x 40) in panel units, with its small shadow offset.
    const juce::Rectangle<int> box (2 * 250, 2 * 181, 2 * 41, 2 * 46);
    EXPECT_FALSE (anyAlphaOutside (badge, box));
    // Full opacity inside the box shows that the badge was drawn at all. The check before it would
    // also pass on a blank layer.
    EXPECT_EQ (maxAlpha (badge, box), 255);
}

TEST (PanelGlow, AreaSizeAndEmptyCases)
{
    const auto& cache = designCache();
    // The visible part of the panel, 540 x 436, grown by 30 units on each side: 600 x 496,
    // starting at 45, 130. The image has one pixel for each unit, whatever the render scale of the
    // art.
    EXPECT_EQ (cache.panelShadowArea, juce::Rectangle<int> (45, 130, 600, 496));
    EXPECT_EQ (cache.panelShadow.getWidth(), 600);
    EXPECT_EQ (cache.panelShadow.getHeight(), 496);
    EXPECT_LE (maxAlpha (cache.panelShadow, cache.panelShadow.getBounds()), 128);
    EXPECT_GT (maxAlpha (cache.panelShadow, cache.panelShadow.getBounds()), 0);

    // No art, no glow; the area keeps its old value.
    PanelArtCache empty;
    empty.panelArea = designPanel;
    // Recognisable old values, so the checks can tell an area left alone from one that was reset,
    // and an old image that was dropped from one that was kept.
    empty.panelShadowArea = { 1, 2, 3, 4 };
    empty.panelShadow = juce::Image (juce::Image::ARGB, 4, 4, true);
    panelart::renderPanelShadowLayer (empty, designView);
    EXPECT_TRUE (empty.panelShadow.isNull());
    EXPECT_EQ (empty.panelShadowArea, juce::Rectangle<int> (1, 2, 3, 4));

    // A dark source without highlights casts no glow at all.
    juce::Image dark (juce::Image::ARGB, 1080, 1028, true);
    dark.clear (dark.getBounds(), juce::Colour (0xff505050));
    // (The area starts below the brackets, which shine.)
    const auto glow = panelart::renderPanelGlow ({ 75, 400, 540, 514 }, { 45, 420, 600, 256 }, dark, {});
    // Unlike the case without art, an image is made here, but it stays fully transparent.
    ASSERT_FALSE (glow.isNull());
    EXPECT_EQ (maxAlpha (glow, glow.getBounds()), 0);

    // A bright source saturates at alpha 0.5.
    juce::Image bright (juce::Image::ARGB, 100, 100, true);
    bright.clear (bright.getBounds(), juce::Colours::white);
    // The source has two pixels for each unit of the 50 x 50 panel, and the area adds 30 units all
    // round. Pixel 55, 55 is therefore the panel's centre, as far from its edges as possible.
    const auto full = panelart::renderPanelGlow ({ 400, 400, 50, 50 }, { 370, 370, 110, 110 }, bright, {});
    EXPECT_EQ (full.getPixelAt (55, 55).getAlpha(), 128);
}

TEST (PanelGlow, BlurPassIsAClippedNineTapMean)
{
    struct Case
    {
        int width, height;
    };
    // The sizes include lines shorter than the nine taps, down to a single pixel, which the blur
    // must leave as it is.
    for (auto c : { Case { 1, 1 }, Case { 3, 2 }, Case { 9, 4 }, Case { 23, 17 } })
    {
        std::vector<float> v ((size_t) (c.width * c.height));
        juce::Random random (c.width * 31 + c.height);
        for (auto& x : v)
            x = random.nextFloat();

        auto mean = [] (const std::vector<float>& src, int n, int stride, int offset, int i)
        {
            float sum = 0.0f;
            int count = 0;
            // Near an end only the taps inside the line count, and the sum is divided by their
            // number: at index 0 of a long line, five values are averaged.
            for (int j = juce::jmax (0, i - 4); j <= juce::jmin (n - 1, i + 4); ++j, ++count)
                sum += src[(size_t) (offset + j * stride)];
            return sum / (float) count;
        };

        std::vector<float> horizontal (v.size()), expected (v.size());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                horizontal[(size_t) (y * c.width + x)] = mean (v, c.width, 1, y * c.width, x);
        // The second pass reads the finished rows of the first. A stride of one width steps down a
        // column, and the offset x selects which.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                expected[(size_t) (y * c.width + x)] = mean (horizontal, c.height, c.width, x, y);

        // Passed in empty, so the blur has to size it itself. The result comes back in v.
        std::vector<float> scratch;
        panelart::blurPass (v, scratch, c.width, c.height);
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR (v[i], expected[i], 1.0e-5f) << c.width << "x" << c.height << " at " << i;
    }
}

TEST (PanelFittings, ScrewHeadQuarterTurnLooksTheSame)
{
    auto head = [] (float angle)
    {
        juce::Image image (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (image);
        // At four pixels to the unit, the head's centre at 8, 8 falls on the middle of the 64 x 64
        // image.
        g.addTransform (juce::AffineTransform::scale (4.0f));
        drawScrewHead (g, { 8.0f, 8.0f }, angle);
        return image;
    };

    // Slots that cross at right angles repeat after a quarter turn. The tolerance of 2 covers
    // rounding at the smoothed edges.
    for (auto angle : { 0.0f, 0.6f, 2.1f })
        EXPECT_LE (maxChannelDifference (head (angle), head (angle + juce::MathConstants<float>::halfPi)), 2) << angle;

    // A different turn does move the slots.
    EXPECT_GT (maxChannelDifference (head (0.0f), head (0.7f)), 20);
}

TEST (PanelFittings, ScrewStaysWithinItsRecessAndBracketsStandOnThePanelEdge)
{
    juce::Image screw (juce::Image::ARGB, 80, 80, true);
    {
        juce::Graphics g (screw);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        drawScrewRecess (g, { 20.0f, 20.0f });
        drawScrewHead (g, { 20.0f, 20.0f }, 0.3f);
    }
    // The screw's centre is at pixel 40, 40, and the box reaches 18 pixels from it each way, or 9
    // units at scale 2.
    EXPECT_FALSE (anyAlphaOutside (screw, { 22, 22, 36, 36 }));
    EXPECT_EQ (screw.getPixelAt (40, 40).getARGB(), 0xff1e1f22u);

    juce::Image view (juce::Image::ARGB, 690, 596, true);
    {
        juce::Graphics g (view);
        panelart::drawPanelBrackets (g, designPanel);
    }
    // Top = 161; bodies from 151.5 to 161, around x 197.04 and 492.96; the soft drop shadow
    // spreads a few units around them.
    const auto left = view.getClippedImage ({ 0, 0, 345, 596 }).createCopy();
    // The copy counts its columns from 0, so 345 is taken off the box's x in the check below. The
    // brackets mirror each other about that line: 197.04 + 492.96 = 690.
    const auto right = view.getClippedImage ({ 345, 0, 345, 596 }).createCopy();
    EXPECT_FALSE (anyAlphaOutside (left, { 157, 140, 84, 34 }));
    EXPECT_FALSE (anyAlphaOutside (right, { 452 - 345, 140, 84, 34 }));
    // Row 148 is above the bracket's body, so only the faint shadow may show there, while row 153
    // is inside it.
    EXPECT_LT (view.getPixelAt (197, 148).getAlpha(), 40);
    EXPECT_GT (view.getPixelAt (197, 153).getBrightness(), 0.6f);
    EXPECT_GT (view.getPixelAt (493, 153).getBrightness(), 0.6f);
    EXPECT_EQ (view.getPixelAt (197, 153).getAlpha(), 255);
}
