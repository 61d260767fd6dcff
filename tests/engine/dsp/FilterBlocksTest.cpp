/*
 * Checks the small filter and gain blocks against stored constants, hand-worked values or a
 * separate recurrence. A design call replaces a Biquad's coefficients and leaves its state, while
 * process advances the state, so some tests compare designs without running them and others run a
 * section first and redesign it. The DC blocker is likewise given its coefficient before it is
 * run. Tolerances are tight, and where a result should be free of rounding the comparison is
 * exact.
 */
#include "engine/dsp/DcBlocker.h"
#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/GainCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
void expectCoefficients (const Biquad& s, const double (&expected)[5], double tolerance = 1e-13)
{
    EXPECT_NEAR (s.b0, expected[0], tolerance);
    EXPECT_NEAR (s.b1, expected[1], tolerance);
    EXPECT_NEAR (s.b2, expected[2], tolerance);
    EXPECT_NEAR (s.a1, expected[3], tolerance);
    EXPECT_NEAR (s.a2, expected[4], tolerance);
}

void expectSameCoefficients (const Biquad& a, const Biquad& b)
{
    EXPECT_DOUBLE_EQ (a.b0, b.b0);
    EXPECT_DOUBLE_EQ (a.b1, b.b1);
    EXPECT_DOUBLE_EQ (a.b2, b.b2);
    EXPECT_DOUBLE_EQ (a.a1, b.a1);
    EXPECT_DOUBLE_EQ (a.a2, b.a2);
}

using Designer = std::function<void (Biquad&, double sampleRate, double frequency)>;

// One signature for five designers, so a test can sweep rate and frequency with the rest fixed.
// Mind the argument order: designPeak takes the gain last, the shelves take it right after the
// frequency.
const Designer allDesigners[] = {
    [] (Biquad& s, double fs, double f) { designLowpass (s, fs, f, 0.707); },
    [] (Biquad& s, double fs, double f) { designHighpass (s, fs, f, 0.707); },
    [] (Biquad& s, double fs, double f) { designPeak (s, fs, f, 1.0, 6.0); },
    [] (Biquad& s, double fs, double f) { designLowShelf (s, fs, f, 6.0, 0.8); },
    [] (Biquad& s, double fs, double f) { designHighShelf (s, fs, f, 6.0, 0.8); },
};
} // namespace

// Expected values worked out separately from the cookbook formulas (a0 kept explicit).
TEST (FilterDesign, MatchesCookbookCoefficients)
{
    struct Case
    {
        const char* name;
        std::function<void (Biquad&)> design;
        // In the order b0, b1, b2, a1, a2, already divided by a0. For the 1 kHz lowpass the b
        // values sum to 0.0156643 and so does 1 + a1 + a2, which is unity gain at DC.
        double expected[5];
    };

    const Case cases[] = {
        { "lowpass 1 kHz", [] (Biquad& s) { designLowpass (s, 48000.0, 1000.0, 0.707); }, { 0.0039160766836994635, 0.0078321533673989269, 0.0039160766836994635, -1.8153179156742147, 0.83098222240901265 } },
        { "highpass 250 Hz", [] (Biquad& s) { designHighpass (s, 48000.0, 250.0, 0.5); }, { 0.96805831359922112, -1.9361166271984422, 0.96805831359922112, -1.9355981778615989, 0.93663507653528533 } },
        { "peak +6 dB", [] (Biquad& s) { designPeak (s, 48000.0, 1000.0, 2.0, 6.0); }, { 1.0224727682198582, -1.9381165805572229, 0.93236774391073318, -1.9381165805572229, 0.95484051213059151 } },
        { "peak -10 dB", [] (Biquad& s) { designPeak (s, 48000.0, 480.0, 1.0, -10.0); }, { 0.96384388725618475, -1.8905072965388308, 0.93040126940016021, -1.8905072965388308, 0.89424515665634496 } },
        { "low shelf +9 dB", [] (Biquad& s) { designLowShelf (s, 48000.0, 200.0, 9.0, 0.8); }, { 1.0109979215261262, -1.9673672613296727, 0.95750165482973293, -1.9677325385767053, 0.96813429910882676 } },
        { "high shelf -15 dB", [] (Biquad& s) { designHighShelf (s, 48000.0, 6000.0, -15.0, 1.0); }, { 0.28263111448325179, -0.14520903580169012, 0.061790862271949049, -1.2770922918009175, 0.47630523275442843 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Biquad s;
        c.design (s);
        expectCoefficients (s, c.expected);
    }
}

TEST (FilterDesign, FrequencyIsClampedToFiveHertzAndNearNyquist)
{
    for (const auto& design : allDesigners)
    {
        Biquad atLimit, above, far, atFive, below, zero;
        // The upper limit is 0.45 times the sample rate: 0.45 * 48000 = 21600, so 21600.5 and
        // 90000 both land there.
        design (atLimit, 48000.0, 21600.0);
        design (above, 48000.0, 21600.5);
        design (far, 48000.0, 90000.0);
        expectSameCoefficients (above, atLimit);
        expectSameCoefficients (far, atLimit);

        design (atFive, 48000.0, 5.0);
        design (below, 48000.0, 1.0);
        design (zero, 48000.0, -20.0);
        expectSameCoefficients (below, atFive);
        expectSameCoefficients (zero, atFive);

    }

    // At a sample rate of 10 Hz the upper bound (4.5 Hz) is tested first and wins over 5 Hz.
    Biquad tiny;
    designLowpass (tiny, 10.0, 100.0, 0.707);
    // 2 pi * 0.45 is the angle of 4.5 Hz at a rate of 10 Hz. Had 5 Hz won, the angle would be pi,
    // alpha about 0 and a2 about 1.
    const double c = std::cos (6.283185307179586 * 0.45), alpha = std::sin (6.283185307179586 * 0.45) / (2.0 * 0.707);
    EXPECT_NEAR (tiny.b1, (1.0 - c) / (1.0 + alpha), 1e-14);
    EXPECT_NEAR (tiny.a2, (1.0 - alpha) / (1.0 + alpha), 1e-14);
}

TEST (FilterDesign, ZeroDecibelPeakAndShelvesPassTheSignal)
{
    Biquad sections[3];
    designPeak (sections[0], 48000.0, 700.0, 2.7, 0.0);
    designLowShelf (sections[1], 48000.0, 170.0, 0.0, 0.4);
    designHighShelf (sections[2], 48000.0, 5900.0, 0.0, 0.3);

    for (auto& s : sections)
    {
        EXPECT_NEAR (s.b0, 1.0, 1e-15);
        EXPECT_NEAR (s.b1, s.a1, 1e-15);
        EXPECT_NEAR (s.b2, s.a2, 1e-15);

        // Numerator and denominator cancel, so from cleared state the output follows the input;
        // the looser tolerance leaves room for rounding carried along in the state.
        for (int i = 0; i < 200; ++i)
        {
            const double x = std::sin (i * 0.37) + (i == 3 ? 1.0 : 0.0);
            EXPECT_NEAR (s.process (x), x, 1e-12);
        }
    }
}

TEST (Biquad, FreshSectionIsIdentityAndRunsTransposedDirectForm)
{
    Biquad fresh;
    // The second call shows that 0.75 left nothing behind in the state.
    EXPECT_EQ (fresh.process (0.75), 0.75);
    EXPECT_EQ (fresh.processSample (-0.25f), -0.25f);

    // Against the direct form difference equation.
    Biquad s;
    designLowpass (s, 44100.0, 3000.0, 0.9);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    for (int n = 0; n < 300; ++n)
    {
        const double x = std::sin (n * 0.21) * (n % 7 == 0 ? 2.0 : 0.5);
        // Must be worked out from the old history, before x1 to y2 are shifted below. The history
        // takes the section's own output y, so rounding differences between the two forms do not
        // build up over the 300 samples.
        const double direct = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
        const double y = s.process (x);
        ASSERT_NEAR (y, direct, 1e-12) << n;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
}

TEST (Biquad, RedesignKeepsStateAndClearStateZeroesIt)
{
    Biquad s;
    designLowpass (s, 48000.0, 500.0, 0.7);
    for (int i = 0; i < 10; ++i)
        s.process (1.0);

    const double s1 = s.s1, s2 = s.s2;
    // With zero state the equalities after the redesign would prove nothing.
    ASSERT_NE (s1, 0.0);
    designHighShelf (s, 48000.0, 6000.0, -15.0, 1.0);
    EXPECT_EQ (s.s1, s1);
    EXPECT_EQ (s.s2, s2);

    s.clearState();
    EXPECT_EQ (s.s1, 0.0);
    EXPECT_EQ (s.s2, 0.0);
}

TEST (SplineGain, PassesThroughKnotsAndClampsPosition)
{
    // Gains at t = 0, 0.25, 0.75 and 1. There is no g2 because the middle knot, t = 0.5, is fixed
    // at 0; positions outside 0 to 1 take the end values.
    const double g0 = -15.7188, g1 = -4.67007, g3 = 0.628852, g4 = 2.10747;
    const double knots[][2] = { { 0.0, g0 }, { 0.25, g1 }, { 0.5, 0.0 }, { 0.75, g3 }, { 1.0, g4 }, { -1.0, g0 }, { 2.0, g4 } };

    for (const auto& k : knots)
        EXPECT_NEAR (splineGain (g0, g1, g3, g4, k[0]), k[1], 1e-12) << "t = " << k[0];

    // Inside the first and the last segment, worked out by hand from the knot table.
    EXPECT_NEAR (splineGain (g0, g1, g3, g4, 0.125), -9.79576875, 1e-9);
    // 0.85 lies 0.4 of the way into the last segment. A straight line would give 0.628852 + 0.4 *
    // 1.478618 = 1.2203, so this also tells the spline from linear interpolation.
    EXPECT_NEAR (splineGain (g0, g1, g3, g4, 0.85), 1.1591160, 1e-6);
    EXPECT_EQ (splineGain (-18.8088, -5.89643, 3.57945, 11.6948, 0.5), 0.0);
}

TEST (CompressorCurve, ThresholdRatioAndKnee)
{
    // Level in dB against gain reduction in dB. Above the knee the reduction is 0.75 dB per dB
    // over -10: at 0 dB, 0.75 * 10 = 7.5. The knee runs from -13 to -7 and is quadratic: at -10,
    // 0.75 * 3 * 3 / 12 = 0.5625.
    const float cases[][2] = { { -30.0f, 0.0f }, { -13.0f, 0.0f }, { -10.0f, 0.5625f }, { -7.0f, 2.25f }, { 0.0f, 7.5f }, { 12.0f, 16.5f }, { -180.0f, 0.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (compressorCurve (c[0]), c[1]) << "level " << c[0];

    // The knee meets the straight part continuously.
    EXPECT_NEAR (compressorCurve (-7.0001f), compressorCurve (-6.9999f), 1e-3f);
}

TEST (DcBlocker, StepResponseDecaysByTheCoefficient)
{
    DcBlocker blocker;
    blocker.coefficient = DcBlocker::coefficientForRate (48000.0);
    EXPECT_FLOAT_EQ (blocker.coefficient, (float) std::exp (-2.0 * 3.141592653589793 * 8.0 / 48000.0));

    float expected = 1.0f;
    EXPECT_EQ (blocker.process (1.0f), 1.0f);

    for (int i = 1; i < 48000; ++i)
    {
        // With a constant input the difference between successive inputs is 0, so each output is
        // the previous one times the coefficient.
        expected *= blocker.coefficient;
        ASSERT_FLOAT_EQ (blocker.process (1.0f), expected) << i;
    }
    EXPECT_LT (expected, 1e-3f);

    blocker.clearState();
    EXPECT_EQ (blocker.previousInput, 0.0f);
    EXPECT_EQ (blocker.previousOutput, 0.0f);
}
