/*
 * Draws rotary sliders through the look and feel into images and checks single pixels, whole
 * pictures and the properties that painting leaves on the slider. A KnobSetup describes the knob,
 * Knob turns it into a slider with those properties, and render paints it. The face properties are
 * written during painting, so a test renders before it reads them. Sample points are given as an
 * angle and a radius from the centre, mostly relative to the pointer or the painted face radius.
 * The theme is a global flag, which LightThemeScope switches on for the length of a block.
 */
#include <gtest/gtest.h>

#include "editor/art/PanelFittings.h"
#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

#include <cmath>

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    // Angles are in radians, clockwise from straight up. The sweep is 1.5 pi, or 270 degrees, from
    // lower left to lower right, with its middle at 2 pi, which is straight up again.
    constexpr float startAngle = 1.25f * pi;
    constexpr float endAngle = 2.75f * pi;
    const juce::String ticks ("0,1,2,3,4,5,6,7,8,9,10");

    enum class Style
    {
        flat,
        barTop,
        ribbed,
        screw
    };

    // The defaults give a square ribbed knob with eleven labels, standing at half its range. Tests
    // change just the fields they are about.
    struct KnobSetup
    {
        Style style = Style::ribbed;
        int width = 190, height = 190;
        double minimum = 0.0, maximum = 10.0, value = 5.0;
        juce::String scale = ticks;
        bool bipolar = false;
        bool worn = false;
        bool withBody = false;
        int wearSeed = 1234;
    };

    // A knob set up the way the view sets up its sliders, drawing over its whole area.
    struct Knob
    {
        Knob (QuorvelLookAndFeel& lookAndFeel, const KnobSetup& setup)
        {
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            slider.setRotaryParameters (startAngle, endAngle, true);
            // The range comes before the value because setValue clamps to the range in force: -12
            // would not survive a range that starts at 0.
            slider.setRange (setup.minimum, setup.maximum);
            slider.setValue (setup.value, juce::dontSendNotification);
            slider.setLookAndFeel (&lookAndFeel);

            auto& p = slider.getProperties();
            // Stored as 64 bits because an opaque ARGB value does not fit a signed 32-bit integer.
            p.set (PropertyIds::accent, (juce::int64) 0xffffb547);
            p.set (PropertyIds::bipolar, setup.bipolar);
            p.set (PropertyIds::scale, setup.scale);
            p.set (PropertyIds::wearSeed, setup.wearSeed);

            // Style, wear and body colour are set just when wanted, so otherwise the property is
            // absent rather than false. Ribbed sets no style property at all: it is what gets
            // drawn when none of the other three is there.
            if (setup.style == Style::flat)
                p.set (PropertyIds::flat, true);
            if (setup.style == Style::barTop)
                p.set (PropertyIds::barTop, true);
            if (setup.style == Style::screw)
                p.set (PropertyIds::screw, true);
            if (setup.worn)
                p.set (PropertyIds::worn, true);
            if (setup.withBody)
                p.set (PropertyIds::bodyColour, (juce::int64) 0xff3c0b0c);

            slider.setBounds (0, 0, setup.width, setup.height);
        }

        // The slider must let go of the look and feel before either is destroyed, since JUCE
        // expects no component to be using a LookAndFeel when that goes away.
        ~Knob() { slider.setLookAndFeel (nullptr); }

        // Starts from a transparent image, so alpha tells where the knob has drawn. A larger scale
        // gives more pixels per knob unit for thin details, while the slider keeps its size and
        // its layout.
        juce::Image render (int scale = 1)
        {
            juce::Image image (juce::Image::ARGB, slider.getWidth() * scale, slider.getHeight() * scale, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            slider.paintEntireComponent (g, false);
            return image;
        }

        float pointerAngle()
        {
            // With a range of 0 to 10, the value 5 has the proportion 0.5 and gives 1.25 pi + 0.75
            // pi = 2 pi, straight up.
            return startAngle + (float) slider.valueToProportionOfLength (slider.getValue()) * (endAngle - startAngle);
        }

        juce::Point<float> centre() const
        {
            return { slider.getWidth() / 2.0f, slider.getHeight() / 2.0f };
        }

        // A property that is not there converts to 0, so a knob that has not been rendered yet
        // gives 0 for its face values.
        double property (const char* name) const { return slider.getProperties()[name]; }

        juce::Slider slider;
    };

    // The pixel under a point given in knob units, for an image rendered at the given scale.
    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> centre, float angle, float radius, int scale = 1)
    {
        // Sine goes with x and minus cosine with y because the angle starts at the top and y grows
        // downwards. On a 100 unit knob, angle 2 pi and radius 45.5 give y = 50 - 45.5 = 4.5,
        // which is pixel row 4.
        return image.getPixelAt ((int) std::floor ((centre.x + radius * std::sin (angle)) * (float) scale),
                                 (int) std::floor ((centre.y - radius * std::cos (angle)) * (float) scale));
    }

    int colourDistance (juce::Colour a, juce::Colour b)
    {
        // Alpha is part of the sum, so a transparent pixel is not mistaken for an opaque one of
        // similar colour.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
               + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha());
    }

    // Asks which of two colours a pixel resembles more, which leaves room for antialiasing and
    // shading that an exact comparison would not. A tie counts as false.
    bool closerTo (juce::Colour c, juce::Colour expected, juce::Colour other)
    {
        return colourDistance (c, expected) < colourDistance (c, other);
    }

    bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    // The destructor sets the flag to false whatever it was before, so these scopes must not be
    // nested. It also runs when a test leaves the block early, which keeps the light theme out of
    // later tests.
    struct LightThemeScope
    {
        LightThemeScope() { lightModeActive = true; }
        ~LightThemeScope() { lightModeActive = false; }
    };
}

class KnobDrawingTest : public ::testing::Test
{
protected:
    // Belongs to the fixture, so it outlives the knobs that a test body creates.
    QuorvelLookAndFeel lookAndFeel;
};

TEST_F (KnobDrawingTest, FlatPointerStandsAtTheValuesAngle)
{
    const juce::Colour cap (0xff36373c);

    for (const auto value : { 0.0, 2.5, 5.0, 7.5, 10.0 })
    {
        KnobSetup setup;
        setup.style = Style::flat;
        setup.width = setup.height = 100;
        setup.scale = {};
        setup.value = value;
        Knob knob (lookAndFeel, setup);
        const auto image = knob.render();

        const auto a = knob.pointerAngle();
        EXPECT_NEAR (a, startAngle + (float) (value / 10.0) * 1.5f * pi, 1.0e-5f);

        // About 21.3 units from the centre. Half a radian to either side is some 10 units away
        // along the circle, clear of the pointer, so the cap must show there.
        const auto pointerMiddle = 0.6f * (48.0f * 0.74f);
        EXPECT_TRUE (closerTo (pixelAt (image, knob.centre(), a, pointerMiddle), juce::Colours::white, cap)) << value;
        EXPECT_TRUE (closerTo (pixelAt (image, knob.centre(), a + 0.5f, pointerMiddle), cap, juce::Colours::white)) << value;
        EXPECT_TRUE (closerTo (pixelAt (image, knob.centre(), a - 0.5f, pointerMiddle), cap, juce::Colours::white)) << value;
    }
}

TEST_F (KnobDrawingTest, FlatValueArcRunsFromItsFixedEnd)
{
    const juce::Colour accent (0xffffb547);
    const juce::Colour track (0xff3a3b40);

    struct Case
    {
        const char* name;
        double minimum, maximum, value;
        bool bipolar;
        std::vector<float> accentAngles, trackAngles;
    };

    // The arc runs between the value's angle and a fixed end, which is the start of the sweep or,
    // for a bipolar knob with zero inside its range, the angle of zero. For -24 to 12, zero lies
    // at 24/36 of the sweep, 1.25 pi + pi = 2.25 pi, and -12 lies at 12/36, 1.75 pi. The arc
    // therefore covers 1.85 pi and 2.2 pi but not 1.6 pi or 2.35 pi.
    const std::vector<Case> cases {
        { "unipolar half way", 0.0, 1.0, 0.5, false, { 1.4f * pi, 1.9f * pi }, { 2.1f * pi, 2.6f * pi } },
        { "input boost from the top", -24.0, 24.0, 12.0, true, { 2.05f * pi, 2.3f * pi }, { 1.5f * pi, 1.95f * pi, 2.5f * pi } },
        { "input cut from the top", -24.0, 24.0, -12.0, true, { 1.7f * pi, 1.95f * pi }, { 1.5f * pi, 2.05f * pi } },
        { "output cut grows anticlockwise from two thirds", -24.0, 12.0, -12.0, true, { 1.85f * pi, 2.2f * pi }, { 1.6f * pi, 2.35f * pi } },
        { "output boost", -24.0, 12.0, 6.0, true, { 2.3f * pi, 2.45f * pi }, { 2.15f * pi, 2.6f * pi } },
        { "bipolar without a zero inside starts at the start", 0.0, 10.0, 5.0, true, { 1.4f * pi, 1.9f * pi }, { 2.1f * pi } },
        { "bipolar at zero draws no arc", -24.0, 24.0, 0.0, true, {}, { 1.9f * pi, 1.98f * pi, 2.02f * pi, 2.1f * pi } },
    };

    for (const auto& c : cases)
    {
        KnobSetup setup;
        setup.style = Style::flat;
        setup.width = setup.height = 100;
        setup.scale = {};
        setup.minimum = c.minimum;
        setup.maximum = c.maximum;
        setup.value = c.value;
        setup.bipolar = c.bipolar;
        Knob knob (lookAndFeel, setup);
        const auto image = knob.render();

        // The radius of 45.5 lies on the ring that holds both the arc and its track. An empty list
        // of accent angles, as for zero, leaves just the track to check.
        for (const auto angle : c.accentAngles)
            EXPECT_TRUE (closerTo (pixelAt (image, knob.centre(), angle, 45.5f), accent, track)) << c.name << " at " << angle / pi;

        for (const auto angle : c.trackAngles)
            EXPECT_TRUE (closerTo (pixelAt (image, knob.centre(), angle, 45.5f), track, accent)) << c.name << " at " << angle / pi;
    }
}

TEST_F (KnobDrawingTest, NeutralAccentDarkensOnlyInTheLightTheme)
{
    const juce::Colour track (0xffaaa49a);

    auto arcColour = [this] (juce::Colour knobAccent)
    {
        KnobSetup setup;
        setup.style = Style::flat;
        setup.width = setup.height = 100;
        setup.scale = {};
        setup.minimum = 0.0;
        setup.maximum = 1.0;
        // At the maximum the arc fills the whole sweep, so the sample at the top is sure to lie on
        // it.
        setup.value = 1.0;
        Knob knob (lookAndFeel, setup);
        // Replaces the accent set by the constructor, which has to happen before the render below.
        knob.slider.getProperties().set (PropertyIds::accent, (juce::int64) knobAccent.getARGB());
        return pixelAt (knob.render(), knob.centre(), 2.0f * pi, 45.5f);
    };

    {
        LightThemeScope light;
        // Each call builds and paints a new knob under the theme of the moment. The neutral accent
        // turns dark here, while the coloured one on the next line must stay as it is.
        EXPECT_TRUE (closerTo (arcColour (neutralAccent), juce::Colour (0xff3d3a35), neutralAccent));
        EXPECT_TRUE (closerTo (arcColour (juce::Colour (0xff58c4b4)), juce::Colour (0xff58c4b4), track));
    }

    EXPECT_TRUE (closerTo (arcColour (neutralAccent), neutralAccent, juce::Colour (0xff3d3a35)));
}

TEST_F (KnobDrawingTest, FacePropertiesOnlyOnAmpKnobStyles)
{
    struct Case
    {
        Style style;
        juce::String scale;
        int width, height;
        bool writesFace;
        float expectedRadius;
    };

    // With labels: label height clamp(S * 0.07, 8.5, 12), face radius S / 2 - h - 12.
    const std::vector<Case> cases {
        { Style::flat, {}, 90, 84, false, 0.0f },
        { Style::screw, {}, 18, 18, false, 0.0f },
        { Style::barTop, ticks, 112, 112, true, 56.0f - 8.5f - 12.0f },
        { Style::barTop, {}, 112, 112, true, 56.0f - 5.0f },
        { Style::ribbed, ticks, 190, 176, true, 88.0f - 12.0f - 12.0f },
        { Style::ribbed, ticks, 150, 200, true, 75.0f - 10.5f - 12.0f },
    };

    for (const auto& c : cases)
    {
        KnobSetup setup;
        setup.style = c.style;
        setup.scale = c.scale;
        setup.width = c.width;
        setup.height = c.height;
        setup.value = 7.0;
        Knob knob (lookAndFeel, setup);
        knob.render();

        const auto& p = knob.slider.getProperties();
        EXPECT_EQ (p.contains (PropertyIds::faceX), c.writesFace);
        EXPECT_EQ (p.contains (PropertyIds::faceY), c.writesFace);
        EXPECT_EQ (p.contains (PropertyIds::faceR), c.writesFace);
        EXPECT_EQ (p.contains (PropertyIds::faceA), c.writesFace);
        // No case here is worn, so none may leave an outline.
        EXPECT_FALSE (p.contains (PropertyIds::faceShape));

        if (c.writesFace)
        {
            // Centred in the square of the shorter side.
            EXPECT_NEAR (knob.property (PropertyIds::faceX), c.width / 2.0, 1.0e-4);
            EXPECT_NEAR (knob.property (PropertyIds::faceY), c.height / 2.0, 1.0e-4);
            EXPECT_NEAR (knob.property (PropertyIds::faceR), c.expectedRadius, 1.0e-4);
            // The value 7 of 10 gives 1.25 pi + 0.7 * 1.5 pi = 2.3 pi.
            EXPECT_NEAR (knob.property (PropertyIds::faceA), startAngle + 0.7 * 1.5 * pi, 1.0e-5);
        }
    }
}

TEST_F (KnobDrawingTest, FacePropertiesFollowEveryPaint)
{
    KnobSetup setup;
    setup.style = Style::barTop;
    Knob knob (lookAndFeel, setup);

    for (const auto value : { 0.0, 10.0, 3.0 })
    {
        // The same slider is painted again and again, also from a higher value to a lower one, so
        // an angle kept from an earlier paint would be noticed.
        knob.slider.setValue (value, juce::dontSendNotification);
        knob.render();
        EXPECT_NEAR (knob.property (PropertyIds::faceA), knob.pointerAngle(), 1.0e-5) << value;
    }
}

TEST_F (KnobDrawingTest, ScrewIsTheScrewHeadTurnedByTheValue)
{
    for (const auto value : { 0.0, 4.0, 10.0 })
    {
        KnobSetup setup;
        setup.style = Style::screw;
        setup.width = setup.height = 18;
        setup.value = value;
        Knob knob (lookAndFeel, setup);

        juce::Image expected (juce::Image::ARGB, 18, 18, true);
        {
            juce::Graphics g (expected);
            // The screw has a turn of its own, 1.25 pi over the range plus a fixed 0.6, and not
            // the sweep of the pointer: value 4 gives 0.5 pi + 0.6. The setup keeps its default
            // labels, so an exact match also means that a screw draws none of them.
            drawScrewHead (g, { 9.0f, 9.0f }, (float) (value / 10.0) * pi * 1.25f + 0.6f);
        }

        EXPECT_TRUE (sameImages (knob.render(), expected)) << value;
    }
}

TEST_F (KnobDrawingTest, TickScaleMarksEveryLabelAndHalfway)
{
    KnobSetup setup;
    setup.style = Style::barTop;
    setup.width = setup.height = 176;
    Knob knob (lookAndFeel, setup);
    const auto image = knob.render (4);

    // The grey ticks stand out from the black cast shadow, which the lower ones lie under, by their brightness.
    auto brightness = [&] (float angle, float radius)
    {
        const auto c = pixelAt (image, knob.centre(), angle, radius, 4);
        // Black has no green, so the shadow counts as 0 however opaque it is, and a grey tick
        // counts by its own brightness and coverage.
        return c.getGreen() * c.getAlpha() / 255;
    };

    // At 176 units the face radius is 64, so this is 67. Major ticks are then sampled at 72, minor
    // ones at 70.6, and the space beyond the minor ones at 73. Eleven labels leave ten gaps of
    // 0.15 pi, or 27 degrees.
    const auto scaleRadius = (float) knob.property (PropertyIds::faceR) + 3.0f;
    const auto step = 1.5f * pi / 10.0f;

    for (int i = 0; i <= 10; ++i)
    {
        const auto t = startAngle + (float) i * step;
        EXPECT_GT (brightness (t, scaleRadius + 5.0f), 50) << "major " << i;

        // The last label has no gap after it, hence ten minor ticks to eleven major ones.
        if (i < 10)
        {
            EXPECT_GT (brightness (t + 0.5f * step, scaleRadius + 3.6f), 25) << "minor " << i;
            // Minor ticks are short: nothing at the outer end of the major ones.
            EXPECT_LT (brightness (t + 0.5f * step, scaleRadius + 6.0f), 6) << "minor " << i;
            EXPECT_LT (brightness (t + 0.25f * step, scaleRadius + 4.0f), 6) << "gap " << i;
        }
    }

    // No tick below the start or beyond the end.
    EXPECT_LT (brightness (startAngle - 0.5f * step, scaleRadius + 4.0f), 6);
    // Half a step outside the sweep is where a further minor tick would stand if the loop that
    // draws them ran too far.
    EXPECT_LT (brightness (endAngle + 0.5f * step, scaleRadius + 4.0f), 6);
}

TEST_F (KnobDrawingTest, SameWearSeedGivesIdenticalPixels)
{
    for (const auto style : { Style::barTop, Style::ribbed })
    {
        for (const auto worn : { false, true })
        {
            // Leaves three kinds to check: plain bar top, plain ribbed and worn ribbed. The seed
            // must matter even to the two without wear.
            if (worn && style == Style::barTop)
                continue;

            auto render = [&] (int seed)
            {
                KnobSetup setup;
                setup.style = style;
                setup.worn = worn;
                setup.withBody = worn;
                setup.wearSeed = seed;
                setup.value = 3.3;
                // A new knob for each render, so equal pictures come from the seed alone and not
                // from properties left by an earlier paint.
                Knob knob (lookAndFeel, setup);
                return knob.render();
            };

            const auto first = render (4711);
            EXPECT_TRUE (sameImages (first, render (4711)));
            EXPECT_FALSE (sameImages (first, render (4712)));
        }
    }
}

TEST_F (KnobDrawingTest, WornKnobsChipsTurnWithThePointer)
{
    for (const auto value : { 0.0, 2.0, 5.0, 8.5, 10.0 })
    {
        KnobSetup setup;
        setup.worn = true;
        setup.withBody = true;
        setup.value = value;
        Knob knob (lookAndFeel, setup);
        const auto image = knob.render (4);

        const auto R = (float) knob.property (PropertyIds::faceR);
        const auto a = knob.pointerAngle();
        // One unit inside the worn outline, which lies 0.3 inside the face radius. At 190 units
        // the face radius is 71, so this is 69.7, and the 0.32 radians to either side of the chip
        // are about 22 units along the rim.
        const auto justInsideRim = R - 0.3f - 1.0f;

        // The chip lets the shadow under the knob show through; the rim beside it is solid.
        EXPECT_LT (pixelAt (image, knob.centre(), a + 0.95f, justInsideRim, 4).getAlpha(), 200) << value;
        EXPECT_EQ (pixelAt (image, knob.centre(), a + 0.95f + 0.32f, justInsideRim, 4).getAlpha(), 255) << value;
        EXPECT_EQ (pixelAt (image, knob.centre(), a + 0.95f - 0.32f, justInsideRim, 4).getAlpha(), 255) << value;
    }
}

TEST_F (KnobDrawingTest, FaceShapeIsWrittenOnceAndKept)
{
    KnobSetup setup;
    setup.worn = true;
    setup.withBody = true;
    Knob knob (lookAndFeel, setup);
    knob.render();

    const auto shape = knob.slider.getProperties()[PropertyIds::faceShape].toString();
    // Stops the test here, since the checks below would mean nothing on an outline read from empty
    // text.
    ASSERT_TRUE (shape.isNotEmpty());

    // The outline is relative to the centre, before turning: chip 0 is a dent 0.95 rad clockwise of -y.
    juce::Path outline;
    outline.restoreFromString (shape);
    // At 190 units this is 71 - 0.3 = 70.7, which puts the dent at about (57.5, -41.1), up and to
    // the right of the centre.
    const auto r0 = (float) knob.property (PropertyIds::faceR) - 0.3f;
    const juce::Point<float> dent (r0 * std::sin (0.95f), -r0 * std::cos (0.95f));
    const juce::Point<float> rim (r0 * std::sin (1.5f), -r0 * std::cos (1.5f));
    EXPECT_FALSE (outline.contains (dent));
    // Moved in by one percent, because a point exactly on the outline could fall on either side by
    // rounding.
    EXPECT_TRUE (outline.contains (rim * 0.99f));
    EXPECT_NEAR (outline.getBounds().getWidth(), 2.0f * r0, 0.01f);

    // Repainting at another value and another size leaves the text as it was.
    knob.slider.setValue (9.0, juce::dontSendNotification);
    // The text survives a smaller size, so whoever uses the outline cannot take its radius for the
    // present face radius.
    knob.slider.setSize (120, 120);
    knob.render();
    EXPECT_EQ (knob.slider.getProperties()[PropertyIds::faceShape].toString(), shape);

    // A new knob of the smaller size writes a different text, with a radius near 39.2 instead of
    // 70.7. This shows that the outline does depend on size, and that the first knob kept its text
    // rather than writing an equal one.
    KnobSetup smaller = setup;
    smaller.width = smaller.height = 120;
    Knob other (lookAndFeel, smaller);
    other.render();
    EXPECT_NE (other.slider.getProperties()[PropertyIds::faceShape].toString(), shape);
}

TEST_F (KnobDrawingTest, RibbedKnobWithoutWearWritesNoShapeAndKeepsItsRim)
{
    KnobSetup setup;
    Knob knob (lookAndFeel, setup);
    const auto image = knob.render();

    EXPECT_FALSE (knob.slider.getProperties().contains (PropertyIds::faceShape));

    const auto R = (float) knob.property (PropertyIds::faceR);
    const auto a = knob.pointerAngle();

    // The first offset is where the worn knob has its chip, so a solid rim there means that no
    // wear was drawn.
    for (const auto offset : { 0.95f, 3.8f, 5.45f })
        EXPECT_EQ (pixelAt (image, knob.centre(), a + offset, R - 1.6f).getAlpha(), 255) << offset;
}

TEST_F (KnobDrawingTest, BodyColourTintsTheCapAndItsAbsenceKeepsFixedGreys)
{
    auto capColour = [this] (bool withBody)
    {
        KnobSetup setup;
        setup.withBody = withBody;
        // The pointer stands at 1.25 pi, about 3.93 radians, well away from the sample at 2.5
        // radians, which is down to the right.
        setup.value = 0.0; // the pointer points down to the left
        Knob knob (lookAndFeel, setup);
        const auto image = knob.render();
        const auto R = (float) knob.property (PropertyIds::faceR);
        // On the cap top, on the side away from the light, clear of the glint and the pointer.
        return pixelAt (image, knob.centre(), 2.5f, 0.3f * R);
    };

    const auto plain = capColour (false);
    // Between the cap top's fixed shades 0xff19191c and 0xff131315.
    EXPECT_GE (plain.getRed(), 0x12);
    // The limits reach slightly beyond the two shades to allow for rounding. Blue may differ by 4
    // because the lighter shade already has 3 more blue than red.
    EXPECT_LE (plain.getRed(), 0x1b);
    EXPECT_LE (std::abs (plain.getRed() - plain.getGreen()), 1);
    EXPECT_LE (std::abs (plain.getBlue() - plain.getRed()), 4);

    const auto maroon = capColour (true);
    // The body colour has far more red than green or blue, 0x3c against 0x0b and 0x0c, and shading
    // the cap must leave red clearly ahead.
    EXPECT_GT (maroon.getRed(), maroon.getGreen() + 10);
    EXPECT_GT (maroon.getRed(), maroon.getBlue() + 10);
}

TEST_F (KnobDrawingTest, OnlyFlatKnobsChangeWithTheTheme)
{
    for (const auto style : { Style::flat, Style::barTop, Style::ribbed, Style::screw })
    {
        KnobSetup setup;
        setup.style = style;
        setup.worn = style == Style::ribbed;
        setup.scale = style == Style::flat ? juce::String() : ticks;
        Knob knob (lookAndFeel, setup);

        // Both pictures come from the same knob at the same value, so the theme flag is all that
        // changes between the two paints. The ribbed one is worn, so its chips are compared as
        // well.
        const auto dark = knob.render();
        juce::Image light;
        {
            LightThemeScope scope;
            light = knob.render();
        }

        // Works both ways: the flat knob has to change with the theme, and the other three have to
        // stay identical to the pixel.
        EXPECT_EQ (sameImages (dark, light), style != Style::flat) << (int) style;
    }
}
