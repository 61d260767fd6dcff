#include <gtest/gtest.h>

#include "editor/knobs/ShadeOverlay.h"

namespace
{
    // The view's layout: the top band ends at 142, the amp panel's art area.
    constexpr int viewWidth = 690, viewHeight = 596, shadeTop = 136;
    const juce::Rectangle<int> panelArea (75, 160, 540, 514);

    const juce::Image& shade()
    {
        static const auto image = renderShadeOverlay (viewWidth, viewHeight, shadeTop, panelArea);
        return image;
    }
}

TEST (ShadeOverlayTest, TopBandStaysClearAndTheShadeFadesInBelowIt)
{
    const auto& image = shade();
    ASSERT_EQ (image.getWidth(), viewWidth);
    ASSERT_EQ (image.getHeight(), viewHeight);

    for (int y = 0; y <= shadeTop; ++y)
        for (int x = 0; x < viewWidth; x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    // Over the 46 rows below, the shade grows; from there on only the position matters.
    const int x = 600;
    int previous = 0;

    for (int y = shadeTop + 1; y <= shadeTop + 46; ++y)
    {
        const auto alpha = (int) image.getPixelAt (x, y).getAlpha();
        EXPECT_GE (alpha, previous) << y;
        previous = alpha;
    }

    EXPECT_GT (previous, 4 * (int) image.getPixelAt (x, shadeTop + 5).getAlpha());
}

TEST (ShadeOverlayTest, WarmLightAtThePanelsUpperLeftAndDarkTowardsTheEdges)
{
    const auto& image = shade();

    // At the light point the shade term vanishes: only the warm light remains, at alpha 0.045.
    const auto light = image.getPixelAt (205, 230);
    EXPECT_EQ (light.getAlpha(), juce::roundToInt (0.045f * 255.0f));
    EXPECT_GT (light.getRed(), light.getGreen());
    EXPECT_GT (light.getGreen(), light.getBlue());

    // Darker towards the lower right, and towards the side edges than at the middle.
    const auto lowerRight = image.getPixelAt (viewWidth - 5, viewHeight - 5);
    EXPECT_GT (lowerRight.getAlpha(), image.getPixelAt (345, 400).getAlpha());
    EXPECT_GT (image.getPixelAt (3, 560).getAlpha(), image.getPixelAt (200, 560).getAlpha());
    EXPECT_LT (lowerRight.getRed(), 10);
    EXPECT_LT (lowerRight.getBlue(), 20);
}

TEST (ShadeOverlayTest, ShadeNeverExceedsItsLimit)
{
    const auto& image = shade();
    int strongest = 0;

    for (int y = 0; y < viewHeight; ++y)
        for (int x = 0; x < viewWidth; ++x)
            strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());

    // Shade at most 0.9, with the faint light on top: (1 - 0.045) * 0.9 + 0.045.
    EXPECT_LE (strongest, juce::roundToInt ((0.955f * 0.9f + 0.045f) * 255.0f));
    EXPECT_GT (strongest, juce::roundToInt (0.7f * 255.0f));
}

TEST (ShadeOverlayTest, GrainTileIsTheSameEveryTimeAndFaint)
{
    const auto first = renderGrainTile();
    const auto second = renderGrainTile();
    ASSERT_EQ (first.getWidth(), 256);
    ASSERT_EQ (first.getHeight(), 256);

    int light = 0, dark = 0;

    for (int y = 0; y < 256; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            const auto c = first.getPixelAt (x, y);
            ASSERT_EQ (c, second.getPixelAt (x, y));

            // Sums of three uniforms minus 1.5 stay within +-1.5.
            if (c.getAlpha() > 0)
            {
                if (c.getRed() > 128)
                {
                    EXPECT_LE (c.getAlpha(), juce::roundToInt (0.045f * 1.5f * 255.0f));
                    ++light;
                }
                else
                {
                    EXPECT_LE (c.getAlpha(), juce::roundToInt (0.06f * 1.5f * 255.0f));
                    ++dark;
                }
            }
        }
    }

    // About half the specks each way.
    EXPECT_GT (light, 20000);
    EXPECT_GT (dark, 20000);
}
