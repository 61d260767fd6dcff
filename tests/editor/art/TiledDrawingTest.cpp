/*
 * Compares two quicker ways of drawing with plain drawing. A recorded list of shapes rendered in
 * tiles is held against the same list drawn in one pass, and an image scaled once and kept is held
 * against one resampled during the paint. The tiled picture may differ a little at shape edges, so
 * its errors are counted and limited, while the kept image must match pixel for pixel. The random
 * generators have fixed seeds, so every run draws the same shapes.
 */
#include "editor/art/ScaledImageCache.h"
#include "editor/art/TiledDrawing.h"

#include <gtest/gtest.h>

namespace
{
// Shapes that straddle tile seams, overlap in order, and draw under a clip set by an earlier
// operation and lifted by a later one.
panelart::DrawList sampleList()
{
    panelart::DrawList list;
    juce::Path clip;
    clip.addRoundedRectangle (3.0f, 2.0f, 150.0f, 120.0f, 24.0f);

    // The saveState is undone by the restoreState in the gradient step further down, so the
    // ellipses recorded between the two are drawn under this clip. The clip covers x 3 to 153 and
    // y 2 to 122.
    list.add ({}, [clip] (juce::Graphics& g)
              {
                  g.setColour (juce::Colour (0xff242529));
                  g.fillPath (clip);
                  g.saveState();
                  g.reduceClipRegion (clip);
              });

    juce::Random random (7);
    for (int i = 0; i < 3000; ++i)
    {
        // Sizes run from 0.5 to 3.5 units and opacity from 0.2 to 0.8. Overlapping translucent
        // shapes blend differently in another order, so a swapped order shows in the colours.
        const float s = random.nextFloat() * 3.0f + 0.5f;
        const auto colour = juce::Colour ((juce::uint32) random.nextInt()).withAlpha (random.nextFloat() * 0.6f + 0.2f);
        list.fillEllipse (colour, { random.nextFloat() * 160.0f - 2.0f, random.nextFloat() * 130.0f - 2.0f, s, s });
    }

    list.add ({}, [] (juce::Graphics& g)
              {
                  g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.3f), 20.0f, 10.0f, juce::Colours::transparentWhite, 140.0f, 100.0f, true));
                  g.fillRect (0.0f, 0.0f, 160.0f, 130.0f);
                  g.restoreState();
              });

    juce::Path stroke;
    stroke.startNewSubPath (10.0f, 125.0f);
    stroke.quadraticTo (80.0f, 60.0f, 155.0f, 3.0f);
    // Recorded after the clip is lifted: the stroke starts at y 125, below the clip's lower edge
    // at 122. The 3 units of margin more than cover the half width of 0.75 that the stroke adds to
    // its path.
    list.add (stroke.getBounds().expanded (3.0f), [stroke] (juce::Graphics& g)
              {
                  g.setColour (juce::Colours::orange);
                  g.strokePath (stroke, juce::PathStrokeType (1.5f));
              });
    return list;
}
} // namespace

TEST (TiledDrawing, TilesGiveThePictureOfOneStraightPass)
{
    const auto list = sampleList();

    for (auto scale : { 2.0f, 2.5f, 4.0f })
    {
        const int width = juce::roundToInt (160.0f * scale), height = juce::roundToInt (130.0f * scale);

        juce::Image tiled (juce::Image::ARGB, width, height, true);
        list.render (tiled, scale);

        juce::Image straight (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics g (straight);
            g.addTransform (juce::AffineTransform::scale (scale));
            list.drawInto (g);
        }

        // The same shapes in the same order. Only the rounding of coordinates moved by whole
        // pixels differs, which now and then flattens a curve differently: rare, small changes
        // of edge coverage, no more frequent along the seams than elsewhere.
        int differing = 0, differingOnSeams = 0, seamPixels = 0, worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto a = tiled.getPixelAt (x, y), b = straight.getPixelAt (x, y);
                const int difference = juce::jmax (std::abs (a.getAlpha() - b.getAlpha()),
                                                   std::abs (a.getRed() - b.getRed()),
                                                   std::abs (a.getGreen() - b.getGreen()),
                                                   std::abs (a.getBlue() - b.getBlue()));
                // Counts the pixels on both sides of each multiple of 128, such as columns 127 and
                // 128, as lying on a seam. Column and row 0 count too.
                const bool seam = (x % 128 == 0 || x % 128 == 127 || y % 128 == 0 || y % 128 == 127);
                seamPixels += seam ? 1 : 0;
                worst = juce::jmax (worst, difference);
                if (difference > 2)
                {
                    ++differing;
                    differingOnSeams += seam ? 1 : 0;
                }
            }

        const double rate = (double) differing / (double) (width * height);
        const double seamRate = (double) differingOnSeams / (double) juce::jmax (1, seamPixels);
        EXPECT_LT (rate, 0.01) << scale;
        // The seam limit grows with the overall rate: 0.001 overall allows 0.005 on the seams. The
        // constant part leaves room for a few stray pixels when the overall rate is near zero.
        EXPECT_LT (seamRate, 3.0 * rate + 0.002) << scale;
        EXPECT_LT (worst, 64) << scale;
    }
}

TEST (ScaledImageCache, UnscaledPaintsGetTheSamePixelsAsResampling)
{
    juce::Random random (3);
    for (auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        juce::Image source (format, 240, 180, true);
        {
            juce::Graphics g (source);
            for (int i = 0; i < 400; ++i)
            {
                g.setColour (juce::Colour ((juce::uint32) random.nextInt()).withAlpha (random.nextFloat()));
                g.fillEllipse (random.nextFloat() * 240.0f, random.nextFloat() * 180.0f, 9.0f, 7.0f);
            }
        }

        // Half the source's size, so the pixels really are resampled. The offset leaves a border
        // in the 140 by 110 target, where drawing outside the area would show up as a mismatch.
        const juce::Rectangle<int> area (7, 5, 120, 90);
        auto paint = [&] (bool cached, ScaledImageCache& cache)
        {
            juce::Image target (juce::Image::ARGB, 140, 110, true);
            target.clear (target.getBounds(), juce::Colour (0xff203040));
            juce::Graphics g (target);
            if (cached)
                drawImageStretched (g, source, area, cache);
            else
                g.drawImage (source, area.toFloat(), juce::RectanglePlacement::stretchToFit);
            return target;
        };

        // The direct paint ignores its cache, but the lambda needs one to bind to.
        ScaledImageCache cache, unused;
        const auto direct = paint (false, unused);
        const auto first = paint (true, cache);
        const auto* copy = cache.scaled.getPixelData();
        const auto second = paint (true, cache);
        EXPECT_EQ (cache.scaled.getPixelData(), copy); // made once

        for (auto* image : { &first, &second })
            for (int y = 0; y < 110; ++y)
                for (int x = 0; x < 140; ++x)
                    ASSERT_EQ (image->getPixelAt (x, y), direct.getPixelAt (x, y)) << x << ", " << y;

        // A new source image is copied afresh.
        source = source.createCopy();
        // The pixels are equal but belong to a new image object, so the cache has to go by the
        // image's identity and not by its content or size.
        paint (true, cache);
        EXPECT_NE (cache.scaled.getPixelData(), copy);
    }
}
