/*
 * Checks the look-and-feel's drawing by rendering into software images and probing single pixels
 * or small areas. The fixture holds one QuorvelLookAndFeel and starts in the dark theme;
 * useLightTheme switches a global flag that the destructor puts back for the next test. Components
 * are either painted whole with paint, or a drawing method is called directly through draw, which
 * lets a test pass in hover and pressed states without a mouse. Text is judged by its brightest
 * red value inside an area, since the exact shape of glyphs isn't fixed here.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The tolerance is inclusive and applies to each channel, alpha among them; 0 asks for an
    // exact match.
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << ", expected "
                                         << expected.toDisplayString (true);
}

// Takes a plain ARGB number or a juce::Colour as the expected value. It ends in an open stream, so
// a call can append its own message with <<.
#define EXPECT_PIXEL(image, x, y, expected, tolerance) \
    EXPECT_TRUE (colourNear ((image).getPixelAt (x, y), juce::Colour (expected), tolerance)) << "at (" << (x) << ", " << (y) << ")"

// Paints the component (and its children) with the look-and-feel, over a background.
juce::Image paint (juce::Component& c, juce::Colour background = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, false);
    return image;
}

// For drawing methods called without painting a component. Pass a transparent background to see
// the alpha of what was drawn; on the default black, partly transparent colours come out already
// blended and opaque.
template <typename Draw>
juce::Image draw (int width, int height, Draw&& drawer, juce::Colour background = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
    drawer (g);
    return image;
}

// Brightest red channel inside an area: tells drawn text or marks from an empty background.
int brightest (const juce::Image& image, juce::Rectangle<int> area)
{
    // Black gives 0, so on the default background a result of 0 means that nothing with red in it
    // was drawn there.
    int best = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());

    return best;
}

// Bounds of the pixels that differ from the background.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background = juce::Colours::black)
{
    // Stays empty when no pixel differs. The comparison is exact, so a faintly covered edge pixel
    // widens the bounds too.
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

// A software renderer that notes the font of every glyph it draws.
class GlyphFontRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        // The font is noted before the base class draws, so the picture still comes out as usual
        // and can be checked as well.
        fonts.push_back (getFont());
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    std::vector<juce::Font> fonts;
};

// The base comes first and the layer drawn on it second. For example, black at alpha 0x1a (26 of
// 255) over red 0x30 (48) leaves about 43.
juce::Colour over (juce::Colour base, juce::Colour top)
{
    return base.overlaidWith (top);
}

struct LookAndFeelDrawing : ::testing::Test
{
    LookAndFeelDrawing() { lnf.refreshThemeColours(); }

    ~LookAndFeelDrawing() override
    {
        // The flag is global. Resetting it here also covers tests that an ASSERT ends early, so
        // the next one starts dark.
        lightModeActive = false;
    }

    void useLightTheme()
    {
        // The flag has to be set before the refresh, which is what brings the new theme into lnf.
        lightModeActive = true;
        lnf.refreshThemeColours();
    }

    QuorvelLookAndFeel lnf;
};
} // namespace

//==============================================================================
TEST_F (LookAndFeelDrawing, ComboBoxOutlineFillAndArrowInBothThemes)
{
    // Dark has to come first, because nothing switches back to it before the fixture is destroyed.
    for (const bool light : { false, true })
    {
        if (light)
            useLightTheme();

        juce::ComboBox box;
        box.setLookAndFeel (&lnf);
        box.setBounds (0, 0, 200, 30);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::green); // not used
        const auto image = paint (box);

        EXPECT_PIXEL (image, 100, 0, light ? 0xff9e988e : 0xff303237, 1);
        EXPECT_PIXEL (image, 100, 29, light ? 0xff9e988e : 0xff303237, 1);
        EXPECT_PIXEL (image, 10, 15, light ? 0xfffbfaf7 : 0xff1c1d21, 0);
        // The arrow lies around x 184, 16 px from the right edge; six rows further down the plain
        // fill shows again.
        EXPECT_PIXEL (image, 184, 14, 0xff8a8d95, 1);
        EXPECT_PIXEL (image, 184, 20, light ? 0xfffbfaf7 : 0xff1c1d21, 0);
        EXPECT_PIXEL (image, 0, 0, 0xff000000, 0) << "rounded corner";
        box.setLookAndFeel (nullptr);
    }
}

TEST_F (LookAndFeelDrawing, ComboBoxTextSitsBetweenTheMargins)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lnf);
    box.setBounds (0, 0, 200, 30);
    box.addItem ("Big Grind", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    // Makes the combo box hand its label to the look-and-feel for placing.
    box.resized();

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    // 24 px are kept free on both sides: 200 - 2 * 24 = 152.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (24, 0, 152, 30));
    EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 14.5f);
    EXPECT_EQ (label->getFont().getTypefacePtr(), getBoldTypeface());

    box.setBounds (0, 0, 40, 30);
    // 40 - 48 would be -8, so the width has to stop at 0.
    EXPECT_EQ (label->getWidth(), 0);
    box.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawing, ToggleSwitchOffAndOn)
{
    juce::ToggleButton toggle ("Mute");
    toggle.setLookAndFeel (&lnf);
    toggle.setBounds (0, 0, 120, 24);
    // Track (91, 4.5, 28, 15); thumb off at x 93.5, on at x 106.5, both 10 wide from y 7.

    auto image = paint (toggle);
    // Column 98 is the middle of the off thumb, 93.5 + 5; column 113 shows the bare track to its
    // right.
    EXPECT_PIXEL (image, 98, 12, 0xffa6a9b0, 1);
    EXPECT_PIXEL (image, 113, 12, 0xff24262b, 1);
    // The track starts at y 4.5, between two pixel rows, so the outline's colour is blended here
    // and needs a wide tolerance.
    EXPECT_PIXEL (image, 105, 5, 0xff4a4c53, 40) << "outline";
    EXPECT_PIXEL (image, 89, 12, 0xff000000, 0);
    EXPECT_GT (brightest (image, { 0, 0, 84, 24 }), 80) << "text beside the switch";
    EXPECT_EQ (brightest (image, { 0, 0, 84, 24 }), brightest (paint (toggle), { 0, 0, 84, 24 }));

    toggle.setToggleState (true, juce::dontSendNotification);
    image = paint (toggle);
    EXPECT_PIXEL (image, 111, 12, 0xffffffff, 1);
    // Where the thumb sat when off, the track now shows the tick colour.
    EXPECT_PIXEL (image, 96, 12, 0xffff5a4e, 1);

    // Text is secondaryText in both themes, and the tick colour comes from the button.
    useLightTheme();
    toggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff2050c0));
    image = paint (toggle);
    EXPECT_PIXEL (image, 96, 12, 0xff2050c0, 1);
    // On black, blended text can't get brighter than its own colour; the 1 allows for rounding.
    EXPECT_LE (brightest (image, { 0, 0, 84, 24 }), 0x8a + 1);
    toggle.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawing, NarrowToggleHasNoTextArea)
{
    juce::ToggleButton toggle ("A long label");
    toggle.setLookAndFeel (&lnf);
    toggle.setBounds (0, 0, 28, 24);
    const auto image = paint (toggle);

    // The switch fills the width exactly: x = (28 - 28) / 2.
    EXPECT_PIXEL (image, 5, 12, 0xffa6a9b0, 1);
    EXPECT_PIXEL (image, 20, 12, 0xff24262b, 1);
    // The track runs from y 4.5 to 19.5 and so touches rows 4 to 19, which makes 16.
    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (0, 4, 28, 16)) << "nothing but the switch";
    toggle.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawing, ButtonBackgroundOffOnAndHeld)
{
    juce::TextButton button;
    button.setLookAndFeel (&lnf);
    button.setBounds (0, 0, 100, 30);
    button.setColour (juce::TextButton::buttonOnColourId, accentColour);

    const auto drawBackground = [&] (bool highlighted, bool down)
    {
        // Green is the background colour argument. None of the expected colours below contain it,
        // so the method must draw from the theme instead.
        return draw (100, 30, [&] (juce::Graphics& g) { lnf.drawButtonBackground (g, button, juce::Colours::green, highlighted, down); });
    };

    auto image = drawBackground (false, false);
    EXPECT_PIXEL (image, 50, 15, 0xff1c1d21, 0);
    EXPECT_PIXEL (image, 50, 0, 0xff303237, 1);

    image = drawBackground (true, false);
    EXPECT_PIXEL (image, 50, 0, 0xff4a4c53, 1);

    image = drawBackground (false, true);
    // A held button gets black at alpha 0x33, a fifth, on top: red 28 drops to about 22.
    EXPECT_PIXEL (image, 50, 15, over (juce::Colour (0xff1c1d21), juce::Colour (0x33000000)), 1);
    // Covering half a row halves the alpha, from 0x33 (51) to about 0x1a (26).
    EXPECT_PIXEL (image, 50, 0, over (juce::Colour (0xff303237), juce::Colour (0x1a000000)), 2) << "half the top row";

    button.setToggleState (true, juce::dontSendNotification);
    image = drawBackground (true, false);
    // The on state is a 22 % tint straight over the black background; the off state's dark fill
    // isn't under it.
    EXPECT_PIXEL (image, 50, 15, over (juce::Colours::black, accentColour.withAlpha (0.22f)), 1);
    EXPECT_PIXEL (image, 50, 0, accentColour, 1);

    image = drawBackground (false, true);
    // The order matters: the tint goes over the background first, then the held shade over both.
    EXPECT_PIXEL (image, 50, 15, over (over (juce::Colours::black, accentColour.withAlpha (0.22f)), juce::Colour (0x33000000)), 1);

    // A button outside the view and its panels keeps the dark style in the light theme.
    useLightTheme();
    button.setToggleState (false, juce::dontSendNotification);
    image = drawBackground (false, false);
    EXPECT_PIXEL (image, 50, 15, 0xff1c1d21, 0);
    EXPECT_PIXEL (image, 50, 0, 0xff303237, 1);
    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawing, TextButtonFonts)
{
    juce::TextButton button ("BYPASS");
    // The height passed in is 40, yet the font keeps its fixed size.
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (button, 40).getHeight(), 12.5f);
    button.getProperties().set (PropertyIds::smallText, true);
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (button, 40).getHeight(), 11.0f);
    EXPECT_EQ (lnf.getTextButtonFont (button, 40).getTypefacePtr(), getBoldTypeface());
}

//==============================================================================
TEST_F (LookAndFeelDrawing, PopupBackgroundIsOpaqueInsideItsOutline)
{
    // On a transparent background a fill that wasn't opaque would show up in the alpha of the
    // middle pixel.
    const auto image = draw (100, 60, [&] (juce::Graphics& g) { lnf.drawPopupMenuBackground (g, 100, 60); }, juce::Colours::transparentBlack);

    EXPECT_PIXEL (image, 50, 30, 0xff17181b, 0);
    EXPECT_PIXEL (image, 50, 0, 0xff303237, 1);
    EXPECT_PIXEL (image, 0, 30, 0xff303237, 1);

    // The menu window is opaque on Linux: its corners are painted, not left undefined.
    if (! juce::Desktop::canUseSemiTransparentWindows())
        EXPECT_PIXEL (image, 0, 0, 0xff17181b, 0);
}

TEST_F (LookAndFeelDrawing, PopupSeparatorAndHighlight)
{
    const juce::Rectangle<int> item (0, 0, 200, 24);
    // The two null pointers stand for no icon and no text colour of the item's own, so the text
    // takes the look-and-feel's colour.
    const auto drawItem = [&] (bool separator, bool active, bool highlighted, bool ticked, bool subMenu)
    {
        return draw (200, 24, [&] (juce::Graphics& g) { lnf.drawPopupMenuItem (g, item, separator, active, highlighted, ticked, subMenu, "Default", {}, nullptr, nullptr); });
    };

    auto image = drawItem (true, true, false, false, false);
    // The line sits in the middle row, 12 of 24, at alpha 46 of 255: red 241 over black gives
    // about 43. Columns 7 and 193 lie beyond its ends.
    EXPECT_PIXEL (image, 100, 12, over (juce::Colours::black, juce::Colour (0xfff1efe9).withAlpha ((juce::uint8) 46)), 1);
    EXPECT_PIXEL (image, 100, 11, 0xff000000, 0);
    EXPECT_PIXEL (image, 7, 12, 0xff000000, 0);
    EXPECT_PIXEL (image, 193, 12, 0xff000000, 0);
    EXPECT_EQ (brightest (image, { 0, 0, 200, 11 }), 0) << "no text on a separator";

    image = drawItem (false, true, true, false, false);
    // A corner spot clear of the text, so this is the bare highlight; the two probes after it show
    // that the highlight is inset from the row's edges.
    EXPECT_PIXEL (image, 190, 2, 0xff2a2d33, 0);
    EXPECT_PIXEL (image, 1, 12, 0xff000000, 0);
    EXPECT_PIXEL (image, 100, 0, 0xff000000, 0);
    const auto highlightedText = brightest (image, { 32, 0, 100, 24 });
    EXPECT_GT (highlightedText, 240);

    // Inactive: no highlight, and text at half alpha.
    image = drawItem (false, false, true, false, false);
    EXPECT_PIXEL (image, 190, 2, 0xff000000, 0);
    const auto inactiveText = brightest (image, { 32, 0, 100, 24 });
    // Over black, brightness goes with alpha, so half the alpha gives half the brightest red.
    EXPECT_NEAR (inactiveText, brightest (drawItem (false, true, false, false, false), { 32, 0, 100, 24 }) / 2, 3);

    // The tick sits in its own area left of the text; the chevron at the right.
    const juce::Rectangle<int> tickArea (10, 0, 16, 24), arrowArea (184, 0, 12, 24);
    // Each mark is checked twice: its area is empty without the flag and bright with it, so
    // nothing else can account for the brightness.
    EXPECT_EQ (brightest (drawItem (false, true, false, false, false), tickArea), 0);
    EXPECT_GT (brightest (drawItem (false, true, false, true, false), tickArea), 200);
    EXPECT_EQ (brightest (drawItem (false, true, false, false, false), arrowArea), 0);
    EXPECT_GT (brightest (drawItem (false, true, false, false, true), arrowArea), 200);
}

TEST_F (LookAndFeelDrawing, PopupMenuItemUsesItsOwnColour)
{
    const juce::Colour blue (0xff3060ff);
    const auto image = draw (200, 24, [&] (juce::Graphics& g) { lnf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, false, false, false, "MMMM", {}, nullptr, &blue); });
    // The background adds no red, so the result is the item colour's own red. It is reached where
    // a stroke covers a whole pixel, which the wide letters help to provide.
    EXPECT_EQ (brightest (image, { 32, 0, 100, 24 }), 0x30 + 0) << "text in the item's colour";
}

TEST_F (LookAndFeelDrawing, PopupSectionHeadingIsInTheEmbeddedBoldFace)
{
    juce::Image image (juce::Image::ARGB, 200, 24, true);
    GlyphFontRecorder recorder (image);
    {
        // Graphics draws through the recorder instead of making its own renderer, so each glyph
        // passes through drawGlyph.
        juce::Graphics g (recorder);
        lnf.drawPopupMenuSectionHeaderWithOptions (g, { 0, 0, 200, 24 }, "MY PRESETS", juce::PopupMenu::Options());
    }

    // The space draws no glyph, so ten characters give nine fonts. The check also keeps the loop
    // below from passing on an empty list.
    ASSERT_EQ (recorder.fonts.size(), (size_t) juce::String ("MYPRESETS").length());
    for (const auto& font : recorder.fonts)
    {
        EXPECT_EQ (font.getTypefacePtr(), getBoldTypeface());
        EXPECT_FLOAT_EQ (font.getHeight(), lnf.getPopupMenuFont().getHeight());
    }
    EXPECT_GT (brightest (image, { 12, 0, 100, 20 }), 0) << "the heading is drawn";
}

//==============================================================================
TEST_F (LookAndFeelDrawing, CornerResizerStrokes)
{
    const auto drawResizer = [&] (bool over)
    {
        return draw (30, 30, [&] (juce::Graphics& g) { lnf.drawCornerResizer (g, 30, 30, over, false); }, juce::Colours::transparentBlack);
    };

    // Centres of the two strokes: 30 - 0.7071 * 12.5 and 30 - 0.7071 * 18. No pixel lies wholly
    // inside a 1.6 px diagonal stroke, so the alpha is checked as a range.
    const auto expectStroke = [] (const juce::Image& image, int x, int y, juce::uint32 rgb, int alpha)
    {
        // The pixel's own alpha is put into the expected colour, so this line tests only red,
        // green and blue. The alpha gets its own range below: for 140 that is 105 to 140.
        const auto pixel = image.getPixelAt (x, y);
        EXPECT_PIXEL (image, x, y, juce::Colour (rgb).withAlpha (pixel.getAlpha()), 3);
        EXPECT_GE (pixel.getAlpha(), alpha * 3 / 4) << "at (" << x << ", " << y << ")";
        EXPECT_LE (pixel.getAlpha(), alpha) << "at (" << x << ", " << y << ")";
    };

    auto image = drawResizer (false);
    // The two centres come to 21.2 and 17.3, hence pixels 21 and 17 on the diagonal.
    expectStroke (image, 21, 21, 0xff8a8d95, 140);
    expectStroke (image, 17, 17, 0xff8a8d95, 140);
    expectStroke (image, 20, 14, 0xff8a8d95, 140); // the long stroke, towards its end
    // The middle of pixel (19, 19) is 10.5 * 1.414 = 14.8 px from the corner, past the first
    // stroke's edge at 13.3 and short of the second's at 17.2.
    EXPECT_EQ (image.getPixelAt (19, 19).getAlpha(), 0) << "gap between the strokes";
    EXPECT_EQ (image.getPixelAt (26, 26).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (23, 17).getAlpha(), 0) << "the short stroke is short";
    EXPECT_EQ (inkBounds (image, juce::Colours::transparentBlack).getY(), 12);

    image = drawResizer (true);
    expectStroke (image, 21, 21, 0xfff1efe9, 191);

    useLightTheme();
    image = drawResizer (false);
    expectStroke (image, 21, 21, 0xff4f4b45, 140);
}

TEST_F (LookAndFeelDrawing, LevelMeterBarWidth)
{
    const auto drawMeter = [&] (float level)
    {
        return draw (100, 10, [&] (juce::Graphics& g) { lnf.drawLevelMeter (g, 100, 10, level); });
    };
    // White at alpha 36 of 255, about 14 %, shows where the bar is unlit.
    const auto track = over (juce::Colours::black, juce::Colours::white.withAlpha ((juce::uint8) 0x24));

    struct Case
    {
        float level;
        int litUpTo; // last fully lit column, -1 for none
    };

    // The bar's length is the fourth root of the level: 0.0001 gives 0.1, or 10 of 100 columns,
    // the last being 9; 0.0625 gives 0.5 and column 49. Levels above 1 fill the meter and negative
    // ones leave it empty.
    for (const auto& c : { Case { 0.0f, -1 }, Case { 0.0001f, 9 }, Case { 0.0625f, 49 }, Case { 1.0f, 99 }, Case { 4.0f, 99 }, Case { -1.0f, -1 } })
    {
        const auto image = drawMeter (c.level);

        // Probes keep 2 px inside and 3 px beyond the bar's end, away from its edge. For an end at
        // 9 they read columns 7 and 12. An empty bar has no lit column to probe, and a full one
        // has no track left.
        if (c.litUpTo >= 2)
            EXPECT_PIXEL (image, c.litUpTo - 2, 5, 0xffffffff, 0) << "level " << c.level;

        if (c.litUpTo < 97)
            EXPECT_PIXEL (image, c.litUpTo + 3, 5, track, 1) << "level " << c.level;

        // Rows 2 and 7 stay background: the meter uses just a narrow band in the middle of the
        // height.
        EXPECT_PIXEL (image, 50, 2, 0xff000000, 0);
        EXPECT_PIXEL (image, 50, 7, 0xff000000, 0);
    }

    // A bar of half a pixel or less is not drawn.
    const auto empty = drawMeter (0.0f);
    // The fourth root of this level is 0.004, which makes a bar of 0.4 px.
    const auto tiny = drawMeter (std::pow (0.004f, 4.0f));

    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ (tiny.getPixelAt (x, y), empty.getPixelAt (x, y)) << "at (" << x << ", " << y << ")";
}

//==============================================================================
TEST_F (LookAndFeelDrawing, TooltipGoesTowardsTheMiddleOfTheScreen)
{
    const juce::Rectangle<int> screen (0, 0, 1000, 800);
    // The size depends on how the font measures the text, so it is taken once here and the
    // expected positions are worked out from it.
    const auto tip = lnf.getTooltipBounds ("Tuner", { 100, 100 }, screen);
    const juce::Point<int> size (tip.getWidth(), tip.getHeight());
    EXPECT_GT (size.x, 20);
    EXPECT_GT (size.y, 12);

    struct Case
    {
        juce::Point<int> mouse;
        juce::Rectangle<int> expected;
    };

    // Left of the centre the tip starts 24 px right of the mouse; right of it, it ends 12 px
    // before the mouse. Vertically the gap is 6 px, below in the upper half and above in the
    // lower. For the mouse at (100, 600) the tip starts at x 124 and its bottom edge is at 594.
    const Case cases[] = {
        { { 100, 100 }, { 124, 106, size.x, size.y } },
        { { 800, 600 }, { 800 - 12 - size.x, 600 - 6 - size.y, size.x, size.y } },
        { { 100, 600 }, { 124, 600 - 6 - size.y, size.x, size.y } },
        { { 800, 100 }, { 800 - 12 - size.x, 106, size.x, size.y } },
        { { 990, 795 }, { 990 - 12 - size.x, 795 - 6 - size.y, size.x, size.y } },
        { { 500, 400 }, { 524, 406, size.x, size.y } }, // the centre itself counts as the upper left
        { { 990, 10 }, { 990 - 12 - size.x, 16, size.x, size.y } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (lnf.getTooltipBounds ("Tuner", c.mouse, screen), c.expected) << c.mouse.toString();

    // Kept inside the area, and cut to it when larger.
    EXPECT_EQ (lnf.getTooltipBounds ("Tuner", { 5, 5 }, { 0, 0, 40, 10 }), juce::Rectangle<int> (0, 0, 40, 10));
    const auto nearEdge = lnf.getTooltipBounds ("Tuner", { 2, 700 }, { 0, 0, 60, 720 });
    // The usual left edge is 2 + 24 = 26. If the tip would then pass x 60, it is moved back to end
    // there.
    EXPECT_EQ (nearEdge.getRight(), juce::jmin (60, 26 + size.x));

    // Long tips wrap at 340 px of text.
    const auto wide = lnf.getTooltipBounds (juce::String::repeatedString ("word ", 60), { 100, 100 }, screen);
    // The margins may add up to 20 px to the 340 px of text.
    EXPECT_LE (wide.getWidth(), 360);
    // Compared with the one-line tip measured above, sixty words must take several lines.
    EXPECT_GT (wide.getHeight(), 3 * size.y);
}

TEST_F (LookAndFeelDrawing, TooltipBoxAndText)
{
    const auto image = draw (120, 30, [&] (juce::Graphics& g) { lnf.drawTooltip (g, "Tuner", 120, 30); }, juce::Colours::transparentBlack);
    EXPECT_PIXEL (image, 60, 0, 0xff34363c, 3);
    // The box is slightly see-through, alpha 0xf0, and column 100 lies to the right of the short
    // text.
    EXPECT_PIXEL (image, 100, 15, 0xf0141518, 2);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
    EXPECT_GT (brightest (image, { 10, 6, 60, 18 }), 200);
}
