/*
 * Tests how IconButton draws itself and which colours it picks. Some tests render a button into a
 * transparent image with paintButton and read pixels or painted columns back; others ask
 * makeIconPath and getIconColour directly, which pins the geometry and colours without
 * rasterising. The expected positions place a 16 unit icon square inside the button, so path
 * coordinates turn into pixels by adding the offset of that square. The global lightModeActive is
 * shared state, which the fixture puts back to dark around every test.
 */
#include <gtest/gtest.h>

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/widgets/IconButton.h"

namespace
{
juce::Image paintButton (IconButton& button, bool highlighted = false)
{
    // The image starts fully transparent, so any alpha found later was put there by the button.
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintButton (g, highlighted, false);
    return image;
}

// Leftmost and rightmost columns with any visible pixel.
juce::Range<int> paintedColumns (const juce::Image& image)
{
    // The bounds start crossed over so that the first visible pixel sets both. A blank image
    // leaves 40 and -1 for a width of 40, and juce::Range then yields an empty range, since it
    // never lets its end lie below its start.
    int left = image.getWidth(), right = -1;

    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 20)
            {
                left = std::min (left, x);
                right = std::max (right, x);
            }

    // The end is the last painted column itself, not one past it; the sums in the tests rely on
    // this.
    return { left, right };
}

struct IconButtonTest : ::testing::Test
{
    // The flag is a global, so it is reset on both sides: a test that stops halfway in light mode
    // cannot recolour the next one.
    void SetUp() override { lightModeActive = false; }
    void TearDown() override { lightModeActive = false; }
};
} // namespace

TEST_F (IconButtonTest, IconAloneIsCentredAndCaptionFollowsSevenPixelsRight)
{
    IconButton button ("Cab");
    button.icon = IconButton::Icon::cabinet;
    button.bare = true; // no background, so only the icon and text are painted
    button.setSize (40, 30);

    const auto iconOnly = paintedColumns (paintButton (button));
    // Columns run from 0 to 39, so mirrored columns add up to 39, as 13 and 26 do. The square
    // starts at (40 - 16) / 2 = 12.
    EXPECT_NEAR (iconOnly.getStart() + iconOnly.getEnd(), 39, 1) << "icon centred";
    EXPECT_NEAR (iconOnly.getStart(), 12 + 1, 1) << "rectangle starts 1.5 into the square at x0 = 12";

    button.caption = "CAB";
    button.setSize (120, 30);
    const auto captionWidth = makeBoldFont (12.0f).getStringWidthFloat ("CAB");
    // Icon (16), gap (7) and caption are centred as one row, so the row starts half its length
    // left of the middle, 60. The caption then begins at x0 + 23.
    const auto x0 = 60.0f - (16.0f + captionWidth + 7.0f) / 2.0f;

    const auto withCaption = paintedColumns (paintButton (button));
    EXPECT_NEAR (withCaption.getStart(), x0 + 1.0f, 1.0f);
    EXPECT_LE (withCaption.getEnd(), (int) std::ceil (x0 + 23.0f + captionWidth) + 1);
    EXPECT_GE (withCaption.getEnd(), (int) (x0 + 23.0f + captionWidth * 0.7f)) << "caption drawn";
}

TEST_F (IconButtonTest, SpeakerShowsCrossExactlyWhileOn)
{
    const auto on = IconButton::makeIconPath (IconButton::Icon::speaker, true).getBounds();
    const auto off = IconButton::makeIconPath (IconButton::Icon::speaker, false).getBounds();

    EXPECT_NEAR (on.getRight(), 15.2f, 1.0e-3f);
    EXPECT_NEAR (on.getY(), 2.5f, 1.0e-3f);
    // The sine is 1 here, so the wave ends at 9 + 4.6 = 13.6, clearly left of the 15.2 that the
    // cross reaches.
    EXPECT_NEAR (off.getRight(), 9.0f + 4.6f * std::sin (juce::MathConstants<float>::halfPi), 0.05f)
        << "sound wave reaches 3 o'clock of its arc";

    IconButton mute ("Mute while tuning");
    mute.icon = IconButton::Icon::speaker;
    mute.bare = true;
    // At 16 by 16 the icon square fills the button, so path units are pixels and (15.2, 10.2)
    // falls into pixel (15, 10).
    mute.setSize (16, 16);
    mute.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (paintButton (mute).getPixelAt (15, 10).getAlpha(), 0) << "cross end at (15.2, 10.2)";
    mute.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (paintButton (mute).getPixelAt (15, 10).getAlpha(), 0);
}

TEST_F (IconButtonTest, IconGeometry)
{
    const auto gear = IconButton::makeIconPath (IconButton::Icon::gear, false).getBounds();
    EXPECT_NEAR (gear.getCentreX(), 8.0f, 0.05f);
    EXPECT_NEAR (gear.getY(), 8.0f - 7.3f * std::cos (0.2f), 1.0e-3f) << "tooth tip at 12 o'clock";

    const auto power = IconButton::makeIconPath (IconButton::Icon::power, false).getBounds();
    // This comes to 8 - 7.2 * 0.8 = 2.24.
    EXPECT_NEAR (power.getY(), 8.0f + (0.8f - 8.0f) * 0.8f, 1.0e-3f) << "stem scaled about (8, 8)";

    const auto fork = IconButton::makeIconPath (IconButton::Icon::tuningFork, false).getBounds();
    EXPECT_NEAR (fork.getBottom(), 15.5f, 1.0e-3f);
    EXPECT_NEAR (fork.getX(), 4.5f, 1.0e-3f);
    EXPECT_NEAR (fork.getRight(), 11.5f, 1.0e-3f);
}

TEST_F (IconButtonTest, Colours)
{
    IconButton button ("Tuner");
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffffb547));

    EXPECT_EQ (button.getIconColour (false), juce::Colour (0xfff1efe9));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (button.getIconColour (false), juce::Colour (0xffffffff));

    lightModeActive = true;
    // The colour 0xffb547 is (255, 181, 71); times 0.8 that is 204, 144.8 and 56.8. Rounding
    // instead of truncating would give 145 and 57.
    EXPECT_EQ (button.getIconColour (false), juce::Colour (204, 144, 56)) << "on colour times 0.8, truncated";
    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (button.getIconColour (true), juce::Colour (0xff1a1917));
    lightModeActive = false;

    IconButton lamp ("Grind on/off");
    lamp.bare = true;
    lamp.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff5a4e));
    EXPECT_EQ (lamp.getIconColour (false), juce::Colour (0xff5d6068));
    // Highlighting moves the grey (93, 96, 104) about 23 percent of the way to white: 93 + 0.23 *
    // 162 is 130.
    EXPECT_EQ (lamp.getIconColour (true), juce::Colour (130, 132, 138));
    lamp.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (lamp.getIconColour (false), juce::Colour (0xffff5a4e));
}

TEST_F (IconButtonTest, BareLampDrawsNoBackgroundAndInksThroughTheLookAndFeel)
{
    QuorvelLookAndFeel lookAndFeel;
    IconButton lamp ("Grind on/off");
    lamp.icon = IconButton::Icon::power;
    lamp.bare = true;
    lamp.setLookAndFeel (&lookAndFeel);
    lamp.setSize (24, 24);

    const auto image = paintButton (lamp);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0) << "no background";
    // The 16 pixel square starts at (24 - 16) / 2 = 4, so column 12 is path x = 8, the middle of
    // the icon. The colour checks allow 2 steps because ARGB images store premultiplied channels,
    // and dividing by the alpha again rounds.
    const auto stem = image.getPixelAt (12, 8); // the stem of the power symbol, 80 % covered
    EXPECT_GT (stem.getAlpha(), 150);
    EXPECT_NEAR (stem.getRed(), 0x5d, 2);
    EXPECT_NEAR (stem.getGreen(), 0x60, 2);
    EXPECT_NEAR (stem.getBlue(), 0x68, 2);

    IconButton plain ("Settings");
    plain.icon = IconButton::Icon::gear;
    plain.setLookAndFeel (&lookAndFeel);
    plain.setSize (24, 24);
    EXPECT_GT (paintButton (plain).getPixelAt (0, 12).getAlpha(), 0) << "a plain button has its background";

    // Components do not own their look and feel. It is declared before the buttons so that it
    // outlives them, and they let go of it here.
    lamp.setLookAndFeel (nullptr);
    plain.setLookAndFeel (nullptr);
}
