/*
 * Checks that the helpers which draw an image within the clip leave the same pixels as the
 * framework's own calls. Each of three uses is painted twice under each of three clips, on fresh
 * canvases, and the two results must not differ in a single pixel.
 */
#include "editor/art/ClippedImage.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

TEST (ClippedImage, GivesThePixelsOfTheWholeImageUnderAnyClip)
{
    juce::Image source (juce::Image::ARGB, 60, 40, true);
    juce::Random random (3);
    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
            source.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

    juce::RectangleList<int> scattered;
    scattered.add ({ 12, 9, 7, 5 });
    scattered.add ({ 50, 30, 30, 30 }); // partly beyond the image
    scattered.add ({ 0, 0, 3, 3 }); // beyond it entirely

    // Drawn at 7, 5, the source covers x 7 to 66 and y 5 to 44, so the last clip, the pixel at 20,
    // 15, takes source pixel 13, 10 alone.
    const juce::RectangleList<int> clips[] = { juce::Rectangle<int> (0, 0, 100, 80), scattered, juce::Rectangle<int> (20, 15, 1, 1) };

    enum class Use
    {
        draw,
        fillAlpha,
        clipToAlpha
    };

    for (const auto use : { Use::draw, Use::fillAlpha, Use::clipToAlpha })
    {
        for (const auto& clip : clips)
        {
            auto paint = [&] (bool withinClip)
            {
                juce::Image image (juce::Image::ARGB, 100, 80, true);
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff304050));
                g.reduceClipRegion (clip);
                // The framework draws images with the opacity of the current colour, so this alpha
                // of 0xc0 also counts when the image is drawn with its own colours.
                g.setColour (juce::Colour (0xc0e08020));
                if (use == Use::clipToAlpha)
                {
                    if (withinClip)
                        reduceClipToAlphaWithinClip (g, source, 7, 5);
                    else
                        g.reduceClipRegion (source, juce::AffineTransform::translation (7.0f, 5.0f));
                    g.fillAll();
                }
                else if (withinClip)
                {
                    drawImageWithinClip (g, source, 7, 5, use == Use::fillAlpha);
                }
                else
                {
                    g.drawImageAt (source, 7, 5, use == Use::fillAlpha);
                }
                return image;
            };

            EXPECT_EQ (differingPixels (paint (true), paint (false)), 0) << (int) use << " " << clip.getBounds().toString();
        }
    }
}
