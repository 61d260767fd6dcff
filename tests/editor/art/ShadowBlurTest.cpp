#include "editor/art/ShadowBlur.h"

#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

// The shadow is the framework's drop shadow, byte for byte: for a plate whose rows and columns
// repeat along most of its length, for shapes where no two lines are alike, and for a shadow
// cut by the clip.
TEST (ShadowBlur, SameShadowAsTheFrameworks)
{
    juce::Path plate, ellipse, star;
    plate.addRoundedRectangle (75.0f, 160.0f, 540.0f, 514.0f, 24.0f);
    ellipse.addEllipse (30.3f, 20.7f, 91.0f, 57.5f);
    star.addStar ({ 160.0f, 120.0f }, 7, 20.0f, 70.0f, 0.3f);

    struct Case
    {
        const juce::Path& path;
        juce::DropShadow shadow;
        juce::Rectangle<int> clip;
    };

    for (const auto& c : { Case { plate, { juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 } }, { 0, 0, 690, 676 } },
                           Case { ellipse, { juce::Colour (0x80ff2000), 5, { 2, 3 } }, { 0, 0, 200, 150 } },
                           Case { star, { juce::Colours::black, 12, { -4, 6 } }, { 0, 0, 320, 240 } },
                           Case { plate, { juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 } }, { 100, 100, 300, 200 } } })
    {
        const auto size = c.clip.getBottomRight();
        juce::Image framework (juce::Image::ARGB, size.x, size.y, true), ours (juce::Image::ARGB, size.x, size.y, true);
        {
            juce::Graphics g (framework);
            g.reduceClipRegion (c.clip);
            c.shadow.drawForPath (g, c.path);
        }
        {
            juce::Graphics g (ours);
            g.reduceClipRegion (c.clip);
            drawDropShadowForPath (g, c.shadow, c.path);
        }
        EXPECT_TRUE (sameBytes (ours, framework)) << c.path.getBounds().toString() << " radius " << c.shadow.radius;
    }
}
