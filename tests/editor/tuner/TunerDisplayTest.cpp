#include "editor/tuner/TunerDisplay.h"
#include "editor/tuner/TunerDetector.h"
#include "editor/tuner/TunerDrawing.h"
#include "editor/tuner/TunerReadout.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The fixed layout: tunerArea (75, 160, 540, 436) gives the scale from x 115
// with marks 9.2 apart on y 453, the note window at (250, 250) and the glyph
// box at (315, 276, 60, 104).
const juce::Rectangle<int> tunerArea { 75, 160, 540, 436 };
constexpr float scaleLeft = 115.0f;
constexpr float markSpacing = 9.2f;
constexpr int markY = 453;

juce::Image render (const TunerReadout& readout)
{
    juce::Image image (juce::Image::ARGB, 690, 596, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    drawTunerDisplay (g, tunerArea, readout);
    return image;
}

TunerReadout reading (const char* note, float cents)
{
    TunerReadout r;
    r.noteName = note;
    r.cents = cents;
    r.holdTicks = 30;
    return r;
}

juce::Colour markPixel (const juce::Image& image, int index)
{
    return image.getPixelAt ((int) (scaleLeft + (float) index * markSpacing), markY);
}

// A lit mark shows its colour at full strength; an unlit one stays dark.
bool looksLike (juce::Colour pixel, juce::uint32 argb)
{
    const juce::Colour c (argb);
    return std::abs (pixel.getRed() - c.getRed()) < 30
        && std::abs (pixel.getGreen() - c.getGreen()) < 30
        && std::abs (pixel.getBlue() - c.getBlue()) < 30;
}

bool isDark (juce::Colour pixel) { return pixel.getBrightness() < 0.45f; }

// Hue closeness (the needle glow tints the lit marks near it).
bool hasHueOf (juce::Colour pixel, juce::uint32 argb)
{
    const float d = std::abs (pixel.getHue() - juce::Colour (argb).getHue());
    return juce::jmin (d, 1.0f - d) < 0.06f;
}

constexpr juce::uint32 green = 0xff4fe07a, amber = 0xffffc23d, red = 0xffff3a36;

std::vector<int> litMarks (const juce::Image& image)
{
    std::vector<int> lit;
    for (int i = 0; i <= 50; ++i)
        if (! isDark (markPixel (image, i)))
            lit.push_back (i);
    return lit;
}

// Segment centres in glyph coordinates (60 x 104, thickness 10.2), slanted as drawn.
juce::Colour segmentPixel (const juce::Image& image, float gx, float gy)
{
    const float x = gx - 0.11f * gy + 0.055f * 104.0f + 315.0f;
    return image.getPixelAt (juce::roundToInt (x), juce::roundToInt (gy + 276.0f));
}

struct Segments
{
    bool top, upperRight, lowerRight, bottom, lowerLeft, upperLeft, middleLeft, middleRight;
};

Segments litSegments (const juce::Image& image)
{
    auto lit = [&] (float gx, float gy) { return looksLike (segmentPixel (image, gx, gy), 0xffff4a40); };
    return { lit (30.0f, 5.1f), lit (54.9f, 28.0f), lit (54.9f, 76.0f), lit (30.0f, 98.9f),
             lit (5.1f, 76.0f), lit (5.1f, 28.0f), lit (18.0f, 52.0f), lit (42.0f, 52.0f) };
}

bool sharpLampLit (const juce::Image& image)
{
    int redPixels = 0;
    for (int y = 274; y < 304; ++y)
        for (int x = 391; x < 421; ++x)
            if (looksLike (image.getPixelAt (x, y), red))
                ++redPixels;
    return redPixels > 20;
}
} // namespace

TEST (TunerDisplay, WithoutAReadingShowsADashDimLampsAndNoNeedle)
{
    TunerReadout stale = reading ("C#", 10.0f);
    stale.holdTicks = 0; // an old note no longer shown

    const auto image = render (stale);
    const auto seg = litSegments (image);
    EXPECT_TRUE (seg.middleLeft && seg.middleRight);
    EXPECT_FALSE (seg.top || seg.upperRight || seg.lowerRight || seg.bottom || seg.lowerLeft || seg.upperLeft);
    EXPECT_FALSE (sharpLampLit (image));
    EXPECT_TRUE (litMarks (image).empty());

    // No needle glow anywhere along the strip, above the marks (only glass sheen).
    for (int x = 105; x < 585; ++x)
        ASSERT_LT (image.getPixelAt (x, markY - 17).getBrightness(), 0.25f) << x;
}

TEST (TunerDisplay, LightsTheNoteTheSharpAndTheMarksAroundThePitch)
{
    struct Row
    {
        const char* note;
        float cents;
        std::vector<int> lit;
        juce::uint32 needleColour;
        int needleMark;
    };

    const Row rows[] = {
        { "C#", 10.0f, { 29, 30, 31 }, amber, 30 },
        { "E", -2.0f, { 23, 24, 25 }, green, 25 }, // in tune: the centre mark and the glow stay central
        { "G", 50.0f, { 49, 50 }, red, 50 },
        { "A#", -50.0f, { 0, 1 }, red, 0 },
        { "D", 0.0f, { 24, 25, 26 }, green, 25 },
        // Just outside the in-tune limit of 3 cents the centre mark stays dark.
        { "F", 4.0f, { 26, 27, 28 }, amber, 27 },
        { "B", -4.5f, { 22, 23, 24 }, amber, 23 },
    };

    for (const auto& row : rows)
    {
        const auto image = render (reading (row.note, row.cents));
        EXPECT_EQ (litMarks (image), row.lit) << row.note << row.cents;

        for (int i : row.lit)
        {
            const juce::uint32 expected = std::abs (25 - i) < 2 ? green : (std::abs (25 - i) < 11 ? amber : red);
            if (expected != row.needleColour && std::abs (i - row.needleMark) < 2)
                continue; // next to a needle of another colour, a mark takes on its tint
            EXPECT_TRUE (hasHueOf (markPixel (image, i), expected)) << row.note << " mark " << i;
        }

        // The needle glow tints the strip just above the marks at the needle.
        const auto glow = image.getPixelAt ((int) (scaleLeft + (float) row.needleMark * markSpacing + 4.6f), markY - 17);
        EXPECT_GT (glow.getBrightness(), 0.25f) << row.note;
        EXPECT_TRUE (hasHueOf (glow, row.needleColour)) << row.note;

        EXPECT_EQ (sharpLampLit (image), juce::String (row.note).contains ("#")) << row.note;
    }
}

TEST (TunerDisplay, GlyphsFollowTheSegmentTable)
{
    struct Row
    {
        const char* note;
        Segments expected;
    };

    const Row rows[] = {
        { "A", { true, true, true, false, true, true, true, true } },
        { "B", { false, false, true, true, true, true, true, true } },
        { "C#", { true, false, false, true, true, true, false, false } },
        { "D", { false, true, true, true, true, false, true, true } },
        { "E", { true, false, false, true, true, true, true, true } },
        { "F", { true, false, false, false, true, true, true, true } },
        { "G", { true, false, true, true, true, true, false, true } },
    };

    for (const auto& row : rows)
    {
        const auto seg = litSegments (render (reading (row.note, 0.0f)));
        const auto& e = row.expected;
        EXPECT_EQ (seg.top, e.top) << row.note;
        EXPECT_EQ (seg.upperRight, e.upperRight) << row.note;
        EXPECT_EQ (seg.lowerRight, e.lowerRight) << row.note;
        EXPECT_EQ (seg.bottom, e.bottom) << row.note;
        EXPECT_EQ (seg.lowerLeft, e.lowerLeft) << row.note;
        EXPECT_EQ (seg.upperLeft, e.upperLeft) << row.note;
        EXPECT_EQ (seg.middleLeft, e.middleLeft) << row.note;
        EXPECT_EQ (seg.middleRight, e.middleRight) << row.note;
    }
}

TEST (TunerDisplay, StaysInsideItsAreaAndSurvivesDegenerateAreas)
{
    const auto image = render (reading ("A", 0.0f));
    for (int y = 0; y < 596; y += 2)
        for (int x = 0; x < 690; x += 2)
            if (! tunerArea.contains (x, y))
                ASSERT_EQ (image.getPixelAt (x, y).getARGB(), 0xff000000u) << x << "," << y;

    // Areas too small or too flat for the readout: it is drawn where its layout puts it, and
    // nothing spreads beyond the note window, the strip and the marks by more than the glows.
    for (auto area : { juce::Rectangle<int> (0, 0, 0, 0), juce::Rectangle<int> (10, 10, 60, 40), juce::Rectangle<int> (0, 0, 2000, 20) })
    {
        SCOPED_TRACE (area.toString());
        const juce::Point<int> origin (200, 400);
        juce::Image canvas (juce::Image::ARGB, 2400, 800, true);
        {
            juce::Graphics g (canvas);
            g.setOrigin (origin);
            drawTunerDisplay (g, area, reading ("F#", 33.0f));
        }

        const int x0 = area.getX() + 40, f = area.getWidth() - 80;
        const int y0 = area.getY() + (juce::jmax (area.getHeight(), 0) - 290) / 2;
        const juce::Rectangle<int> window (x0 + (f - 190) / 2, y0 + 17, 190, 156);
        const int s = juce::jmin (f, 540), E = x0 + (f - s) / 2;
        const juce::Rectangle<int> strip (E - 12, y0 + 200, juce::jmax (s + 24, 0), 40);
        const auto marks = juce::Rectangle<int>::leftTopRightBottom (juce::jmin (E, E + s) - 4, y0 + 203, juce::jmax (E, E + s) + 4, y0 + 237);
        const auto bound = window.getUnion (strip).getUnion (marks).expanded (60) + origin;

        int inside = 0, outside = 0;
        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                if (canvas.getPixelAt (x, y).getAlpha() > 0)
                    ++(bound.contains (x, y) ? inside : outside);
        EXPECT_GT (inside, 1000);
        EXPECT_EQ (outside, 0);
    }
}

namespace
{
// A textured backdrop, so that every blend of the display shows in the pixels.
juce::Image backdrop (int width, int height, int seed = 7)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Random random (seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (60), (juce::uint8) random.nextInt (60), (juce::uint8) random.nextInt (60)));
    return image;
}

juce::Image renderAtScale (float scale, const TunerReadout& readout, TunerGlowCache* glows, juce::Rectangle<int> clip = {}, const juce::Image& under = {})
{
    const int w = juce::roundToInt (690.0f * scale), h = juce::roundToInt (596.0f * scale);
    auto image = under.isValid() ? under.createCopy() : backdrop (w, h);
    juce::Graphics g (image);
    if (! clip.isEmpty())
        g.reduceClipRegion (clip);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawTunerDisplay (g, tunerArea, readout, glows);
    return image;
}
} // namespace

// The cached glows give the picture of a paint that blurs every glow afresh, at every scale,
// whichever readings filled the cache before.
TEST (TunerDisplay, CachedGlowsGiveThePixelsOfFreshBlurs)
{
    const TunerReadout readings[] = { {}, reading ("C#", 10.0f), reading ("E", -2.0f), reading ("A", 50.0f),
                                      reading ("G#", -37.3f), reading ("C#", 10.0f) };

    for (const float scale : { 0.7f, 1.0f, 1.5f, 2.0f })
    {
        TunerGlowCache glows;
        for (const auto& r : readings)
        {
            SCOPED_TRACE (juce::String (scale) + " " + r.noteName + " " + juce::String (r.cents));
            EXPECT_EQ (differingPixels (renderAtScale (scale, r, &glows), renderAtScale (scale, r, nullptr)), 0);
        }
        EXPECT_LE (glows.size(), 20u); // one digit and one mark set per reading, two radii each
    }
}

// The tick's repaints of the note or of the scale show the same pixels there as a whole paint:
// a glow reaching past the clip is not blurred against the cut.
TEST (TunerDisplay, PartialRepaintsMatchAWholePaint)
{
    TunerGlowCache glows;
    const auto r = reading ("F#", 4.0f);
    const auto whole = renderAtScale (1.0f, r, nullptr);

    for (const auto clip : { tunerScaleBounds (tunerArea), tunerNoteBounds (tunerArea) })
    {
        SCOPED_TRACE (clip.toString());
        const auto part = renderAtScale (1.0f, r, &glows, clip);
        int differing = 0;
        for (int y = clip.getY(); y < clip.getBottom(); ++y)
            for (int x = clip.getX(); x < clip.getRight(); ++x)
                differing += part.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

// What the display shows changes only with the note, the sharp, the reading and the pitch.
TEST (TunerDisplay, ShownStateAndItsRepaintAreas)
{
    const auto c10 = TunerDisplayState::of (reading ("C#", 10.0f));
    EXPECT_EQ (c10.letter, 'C');
    EXPECT_TRUE (c10.sharp);
    EXPECT_FLOAT_EQ (c10.pos, 30.0f);
    EXPECT_FALSE (c10.inTune);
    EXPECT_TRUE (TunerDisplayState::of (reading ("E", -2.0f)).inTune);

    TunerReadout held = reading ("C#", 10.0f);
    held.frequency = 70.0f; // not shown
    held.holdTicks = 3;
    EXPECT_TRUE (TunerDisplayState::of (held).sameNote (c10));
    EXPECT_TRUE (TunerDisplayState::of (held).sameScale (c10));
    EXPECT_FALSE (TunerDisplayState::of (reading ("C#", 10.5f)).sameScale (c10));
    EXPECT_FALSE (TunerDisplayState::of (reading ("C", 10.0f)).sameNote (c10));

    const auto none = TunerDisplayState::of ({});
    EXPECT_EQ (none.letter, '-');
    EXPECT_FALSE (none.sameScale (c10));
}

// A reading that glides, settles in tune, changes note, is lost and comes back. The display,
// given the picture under it, repaints only the areas a new reading changes, each over the last
// picture, and shows the pixels of a whole paint every time.
TEST (TunerDisplay, RepaintingTheChangedAreaGivesTheWholePicture)
{
    std::vector<TunerReadout> readings { {} };
    for (float cents = -48.0f; cents < 20.0f; cents += 0.61f)
        readings.push_back (reading ("E", cents));
    readings.push_back (reading ("F", 20.0f));
    readings.push_back (reading ("F#", 20.0f));
    readings.push_back (reading ("F#", -2.5f));
    readings.push_back (reading ("F#", -3.1f));
    readings.push_back ({});
    readings.push_back (reading ("B", 49.0f));

    // The display in a parent that paints the backdrop, as the view does.
    struct Parent final : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.drawImageAt (picture, 0, 0); }
        juce::Image picture = backdrop (690, 596);
    } parent;
    TunerReadout shown = readings.front();
    TunerDisplay display (shown);
    parent.setBounds (0, 0, 690, 596);
    parent.addAndMakeVisible (display);
    display.setBounds (tunerArea);
    display.setBackdrop (parent.picture);
    parent.setVisible (true);

    juce::RectangleList<int> asked;
    parent.setCachedComponentImage (new RepaintRecorder (asked));
    juce::Image frame (juce::Image::ARGB, 690, 596, true);
    auto paintAsked = [&] (const juce::RectangleList<int>& areas)
    {
        juce::Graphics g (frame);
        g.reduceClipRegion (areas);
        parent.paintEntireComponent (g, true);
    };
    paintAsked (parent.getLocalBounds());

    TunerGlowCache wholeGlows; // the cached glows are the fresh ones (tested above)
    for (size_t i = 1; i < readings.size(); ++i)
    {
        if (i == readings.size() / 2)
        {
            // A new picture under the display (another theme, say) is painted whole, and the
            // repaints after it show it too.
            parent.picture = backdrop (690, 596, 8);
            display.setBackdrop (parent.picture);
            paintAsked (parent.getLocalBounds());
        }

        shown = readings[i];
        asked.clear();
        display.readingChanged();
        paintAsked (asked);

        ASSERT_EQ (differingPixels (frame, renderAtScale (1.0f, shown, &wholeGlows, {}, parent.picture)), 0)
            << "reading " << i << ": " << shown.noteName << " " << shown.cents;
    }
}
