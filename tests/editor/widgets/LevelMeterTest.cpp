/*
 * Checks the meter's mapping from decibels to a position between 0 and 1, the movement of its bar
 * and peak mark, and the pixels it paints. The meter's time is counted in setLevel calls, one per
 * tick, so the tests need no timer. The last test ties movement and painting together: it repaints
 * only the areas the meter asks for and compares the result with a full repaint after every tick.
 */
#include <gtest/gtest.h>

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/widgets/LevelMeter.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/RepaintRecorder.h"

#include <cmath>
#include <vector>

namespace
{
// The unit of value depends on the scale: a linear amplitude for the level meter, decibels for
// gain reduction.
struct PositionCase
{
    bool gainReduction;
    float value;
    float expected;
};

// Calls the static mapping without a meter, so that a wrong position can be told apart from a
// wrong movement.
float positionFor (const PositionCase& c)
{
    if (c.gainReduction)
        return LevelMeter::meterPosition (c.value, LevelMeter::gainReductionThresholds, LevelMeter::gainReductionFloor);

    // Zero and negative amplitudes have no logarithm to use, so they take -100 dB, which maps to
    // position 0. An amplitude of 0.5 becomes about -6.02 dB.
    const auto db = c.value > 0.0f ? std::max (20.0f * std::log10 (c.value), -100.0f) : -100.0f;
    return LevelMeter::meterPosition (db, LevelMeter::levelThresholds, LevelMeter::levelFloor);
}

// One tick of value on a fresh meter gives its position, since the first rise is instant.
float displayedAfterOneTick (const PositionCase& c)
{
    LevelMeter meter (c.gainReduction);
    meter.setLevel (c.value);
    return meter.getDisplayedLevel();
}

// Paints straight into a transparent image, so any alpha read back comes from the meter alone. The
// size is set first because the drawing depends on it.
juce::Image paintMeter (LevelMeter& meter, int w = 10, int h = 100)
{
    meter.setSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    meter.paint (g);
    return image;
}
} // namespace

TEST (LevelMeter, PositionsOnBothScales)
{
    // Covers both ends of each scale and beyond. An amplitude of 0.001 is -60 dB and already gives
    // 0, while 2.0 is above full scale and stays at 1; gain reduction is full at 15 dB, and 40 dB
    // goes no further.
    const std::vector<PositionCase> cases {
        { false, 1.0f, 1.0f },      { false, 0.5f, 0.74957f },  { false, 0.25f, 0.62414f },
        { false, 0.1f, 0.45833f },  { false, 0.01f, 0.20833f }, { false, 0.001f, 0.0f },
        { false, 0.0f, 0.0f },      { false, -1.0f, 0.0f },     { false, 2.0f, 1.0f },
        { true, 0.0f, 0.0f },       { true, 0.5f, 0.0625f },    { true, 1.0f, 0.125f },
        { true, 5.0f, 0.5625f },    { true, 12.0f, 0.925f },    { true, 15.0f, 1.0f },
        { true, 40.0f, 1.0f },      { true, -3.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.gainReduction ? "GR " : "level ") + juce::String (c.value));
        EXPECT_NEAR (positionFor (c), c.expected, 1.0e-5f);
        EXPECT_NEAR (displayedAfterOneTick (c), c.expected, 1.0e-5f);
    }
}

TEST (LevelMeter, RisesAtOnceAndFallsFourteenPercentPerTick)
{
    LevelMeter meter (false);
    meter.setLevel (1.0f);
    // Each tick covers 14% of the way to the new position. With a target of 0 this leaves 0.86 of
    // the bar: 0.86, then 0.86 x 0.86 = 0.7396, and so on.
    const float expected[] = { 0.86f, 0.7396f, 0.636056f, 0.54700816f };

    for (auto e : expected)
    {
        meter.setLevel (0.0f);
        EXPECT_NEAR (meter.getDisplayedLevel(), e, 1.0e-6f);
    }

    // A rise is not smoothed: the bar goes from about 0.547 to the new position in one tick.
    meter.setLevel (0.5f);
    EXPECT_NEAR (meter.getDisplayedLevel(), 0.74957f, 1.0e-5f);
}

TEST (LevelMeter, PeakHoldsThirtyTicksThenFallsToZero)
{
    LevelMeter meter (false);
    meter.setLevel (1.0f);

    for (int tick = 0; tick < 30; ++tick)
    {
        meter.setLevel (0.0f);
        ASSERT_FLOAT_EQ (meter.getPeak(), 1.0f) << "tick " << tick;
    }

    // The 31st tick after the peak is the first to lower it, by a fixed 0.015 rather than by a
    // share of its height.
    meter.setLevel (0.0f);
    EXPECT_NEAR (meter.getPeak(), 0.985f, 1.0e-6f);
    meter.setLevel (0.0f);
    EXPECT_NEAR (meter.getPeak(), 0.97f, 1.0e-6f);

    // From 0.97 at 0.015 a tick the mark needs 65 ticks to reach the bottom. The remaining ones
    // show that it stops at exactly 0.
    for (int tick = 0; tick < 200; ++tick)
        meter.setLevel (0.0f);

    EXPECT_EQ (meter.getPeak(), 0.0f);

    // A new peak after the long fall holds again.
    meter.setLevel (0.1f);
    for (int tick = 0; tick < 30; ++tick)
        meter.setLevel (0.0f);
    EXPECT_NEAR (meter.getPeak(), 0.45833f, 1.0e-5f);
}

TEST (LevelMeter, GainReductionKeepsNoPeak)
{
    LevelMeter meter (true);
    meter.setLevel (15.0f);
    meter.setLevel (0.0f);
    EXPECT_EQ (meter.getPeak(), 0.0f);
    EXPECT_NEAR (meter.getDisplayedLevel(), 0.86f, 1.0e-6f);
}

TEST (LevelMeter, PaintsTrackBarAndPeakMark)
{
    // The expected colours hold with this flag off, so it is set here instead of relying on what
    // ran before.
    lightModeActive = false;

    // Column 3..6 of a 10 wide meter; sample its middle.
    auto alphaAt = [] (const juce::Image& image, int y) { return image.getPixelAt (4, y).getAlpha(); };

    {
        LevelMeter silent (false);
        const auto image = paintMeter (silent);
        // 0.14 x 255 = 35.7, which rounds to 36.
        EXPECT_EQ (alphaAt (image, 50), 36) << "the track is always drawn at alpha 0.14";
        EXPECT_EQ (image.getPixelAt (0, 50).getAlpha(), 0) << "nothing outside the 4 pixel column";
    }

    {
        LevelMeter grMeter (true);
        grMeter.setLevel (6.0f); // position 0.625: 62.5 px from the top
        const auto image = paintMeter (grMeter);
        EXPECT_EQ (image.getPixelAt (4, 10), juce::Colour (0xffffb547));
        EXPECT_EQ (alphaAt (image, 90), 36) << "the GR bar grows from the top";
    }

    {
        LevelMeter in (false);
        in.setLevel (1.0f);
        // Twenty ticks are within the thirty of the hold, so the mark is still at the top while
        // the bar is about 5 px high.
        for (int tick = 0; tick < 20; ++tick)
            in.setLevel (0.0f); // bar falls to 0.86^20 = 0.049, peak held at 1

        const auto image = paintMeter (in);
        EXPECT_EQ (image.getPixelAt (4, 98), juce::Colours::white) << "bar at the bottom";
        EXPECT_EQ (image.getPixelAt (4, 50).getAlpha(), 36) << "track between bar and mark";
        // Alpha 0.8 over 0.14 gives 0.8 + 0.2 x 0.14 = 0.828, or 211 of 255.
        EXPECT_NEAR (image.getPixelAt (5, 1).getAlpha(), 211, 2) << "peak mark (alpha 0.8) over the track at the top";
    }

    {
        // The mark hides while it is within 3 px of the bar top: peak at 100 px, bar at 98 px.
        LevelMeter in (false);
        in.setLevel (1.0f);
        // The bar covers 14% of the way from 1 to 0.857, so it ends at 1 - 0.14 x 0.143 = 0.98.
        in.setLevel (0.6738f); // position 0.857
        ASSERT_NEAR (in.getDisplayedLevel(), 0.98f, 1.0e-3f);
        const auto image = paintMeter (in);
        EXPECT_EQ (image.getPixelAt (5, 1).getAlpha(), 36);
        EXPECT_EQ (image.getPixelAt (4, 50), juce::Colours::white);
    }

    {
        // Below half a pixel no bar is drawn.
        LevelMeter grMeter (true);
        // That is 0.375 px, so the top pixels show the track alone.
        grMeter.setLevel (0.03f); // position 0.00375 of 100 px
        const auto image = paintMeter (grMeter);
        EXPECT_EQ (image.getPixelAt (5, 1).getAlpha(), 36);
    }
}

TEST (LevelMeter, RepaintsEveryPixelThatChanges)
{
    lightModeActive = false;

    // A level that jumps, holds, decays to nothing and comes back, so that the bar grows and
    // shrinks past its rounded ends, vanishes, and the peak mark holds, falls and hides.
    std::vector<float> levels;
    // The fixed seed gives the same levels in each run, so a failing tick can be found again.
    juce::Random random (7);
    for (int tick = 0; tick < 400; ++tick)
    {
        // Each 100 ticks hold 20 at full range, 20 up to 0.3, 30 of silence, then a slow ramp from
        // 0.002 to 0.06.
        const auto phase = tick % 100;
        levels.push_back (phase < 40 ? random.nextFloat() * (phase < 20 ? 1.0f : 0.3f) : (phase < 70 ? 0.0f : 0.002f * (float) (phase - 69)));
    }

    // Opaque, so that filling an area wipes its old pixels. Without that the translucent track
    // would grow darker with each partial repaint.
    const auto background = juce::Colour (0xff202428);

    for (const bool gainReduction : { false, true })
    {
        SCOPED_TRACE (gainReduction ? "GR meter" : "level meter");
        LevelMeter meter (gainReduction);
        meter.setBounds (0, 0, 12, 66);
        // JUCE passes on no repaint requests from an invisible component, so the recorder would
        // get nothing to record.
        meter.setVisible (true);
        juce::RectangleList<int> asked;
        meter.setCachedComponentImage (new RepaintRecorder (asked));

        auto paintAreas = [&] (juce::Image& image, const juce::RectangleList<int>& areas)
        {
            juce::Graphics g (image);
            g.reduceClipRegion (areas);
            g.fillAll (background);
            meter.paint (g);
        };

        // This image lives through the whole run and is touched only where the meter asks, like a
        // window on screen.
        juce::Image shown (juce::Image::ARGB, 12, 66, true);
        paintAreas (shown, meter.getLocalBounds());

        for (size_t tick = 0; tick < levels.size(); ++tick)
        {
            asked.clear();
            // Scaled to as much as 16 dB, so that the gain reduction meter also runs past its full
            // 15 dB.
            meter.setLevel (gainReduction ? 16.0f * levels[tick] : levels[tick]);
            if (! asked.isEmpty())
                paintAreas (shown, asked);

            // Painted from nothing each tick as the truth. A pixel that differs has changed
            // without being asked for.
            juce::Image whole (juce::Image::ARGB, 12, 66, true);
            paintAreas (whole, meter.getLocalBounds());
            ASSERT_EQ (differingPixels (shown, whole), 0) << "tick " << tick;
        }
    }
}
