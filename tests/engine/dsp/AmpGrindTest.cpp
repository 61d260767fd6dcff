#include "engine/dsp/AmpModel.h"
#include "engine/dsp/GrindStage.h"
#include "engine/dsp/PostEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
AmpModelChannel preparedAmp (double fs, float drive = 5.0f, float presence = 5.0f, float bass = 5.0f, float treble = 5.0f)
{
    AmpModelChannel amp;
    amp.sampleRate = 4.0 * fs;
    updateAmpModel (amp, { drive, presence, bass, treble, 10.0f, 5.0f });
    return amp;
}

GrindChannel preparedGrind (double fs, float level)
{
    GrindChannel grind;
    grind.sampleRate = 4.0 * fs;
    grind.dcBlocker.coefficient = DcBlocker::coefficientForRate (4.0 * fs);
    updateGrind (grind, { 7.0f, 581.0f, 4.0f, 5.0f, level });
    return grind;
}

void expectFlat (const Biquad& s)
{
    EXPECT_NEAR (s.b0, 1.0, 1e-12);
    EXPECT_NEAR (s.b1, s.a1, 1e-12);
    EXPECT_NEAR (s.b2, s.a2, 1e-12);
}
} // namespace

TEST (AmpModel, ShaperGainAndFixedFields)
{
    const float cases[][2] = { { 0.0f, 0.71644026f }, { 5.0f, 4.0732231f }, { 10.0f, 13.054975f } };
    for (const auto& c : cases)
    {
        const auto amp = preparedAmp (48000.0, c[0]);
        EXPECT_FLOAT_EQ (amp.shaperGain, c[1]) << "drive " << c[0];
        EXPECT_EQ (amp.shaperExponent, 19.119f);
        EXPECT_FLOAT_EQ (amp.shaperInverseExponent, 0.052303992f);
        EXPECT_FLOAT_EQ (amp.outputScale, 0.0082534403f);
        EXPECT_EQ (amp.mix, 1.0f);
        EXPECT_EQ (amp.level, 1.0f);
    }

    // Out-of-range drive is clamped like the knob.
    EXPECT_EQ (preparedAmp (48000.0, 14.0f).shaperGain, preparedAmp (48000.0, 10.0f).shaperGain);
}

TEST (AmpModel, KnobsAtFiveGiveFlatSplineShelves)
{
    // The bass knob reaches the amp through mapBassKnob: 4.1667 on the knob is 5 at the amp.
    const auto amp = preparedAmp (44100.0, 3.0f, 5.0f, mapBassKnob (25.0f / 6.0f), 5.0f);
    for (int i : { 4, 9, 10, 11 })
    {
        SCOPED_TRACE (i + 1);
        expectFlat (amp.sections[(size_t) i]);
    }
}

TEST (AmpModel, ZeroInGivesZeroOutAndDcDecays)
{
    auto amp = preparedAmp (48000.0, 10.0f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (processAmpSample (amp, 0.0f), 0.0f);

    float last = 0.0f;
    float early = 0.0f;
    for (int i = 0; i < 4 * 48000 * 2; ++i)
    {
        last = processAmpSample (amp, 0.25f);
        if (i < 2000)
            early = std::max (early, std::abs (last));
    }
    EXPECT_GT (early, 1e-3f);
    EXPECT_LT (std::abs (last), 1e-5f);
}

TEST (AmpModel, ShaperFollowsTheCurveAndSaturatesToSignOnOverflow)
{
    const float n = 19.119f, inv = (float) (1.0 / 19.119);
    for (float u : { 0.0f, 0.01f, -0.3f, 0.9f, 1.0f, -2.5f, 50.0f, -103.0f })
        EXPECT_EQ (ampShaper (u, n, inv), u / std::pow (1.0f + std::pow (std::abs (u), n), inv)) << u;

    // Here |u|^n overflows; the formula itself would give 0.
    for (float u : { 104.0f, 200.0f, 1e6f, std::numeric_limits<float>::max() })
    {
        EXPECT_EQ (u / std::pow (1.0f + std::pow (u, n), inv), 0.0f);
        EXPECT_EQ (ampShaper (u, n, inv), 1.0f) << u;
        EXPECT_EQ (ampShaper (-u, n, inv), -1.0f) << u;
    }

    // No drop in level either side of the overflow point.
    EXPECT_NEAR (ampShaper (103.5f, n, inv), 1.0f, 1e-6f);
}

TEST (GrindStage, GainsAndLevels)
{
    const auto grind = preparedGrind (48000.0, 2.5f);
    EXPECT_NEAR (grind.driveGain, 190.546f, 1e-3f);
    EXPECT_NEAR (grind.postGain, 0.2137778f, 1e-6f);
    EXPECT_FLOAT_EQ (grind.level, 0.125f);

    const float levels[][2] = { { 0.0f, 0.0f }, { 5.0f, 0.5f }, { 10.0f, 2.0f }, { 20.0f, 2.0f }, { -3.0f, 0.0f } };
    for (const auto& l : levels)
        EXPECT_FLOAT_EQ (preparedGrind (48000.0, l[0]).level, l[1]) << l[0];
}

TEST (GrindStage, ClipperLimitsAndDrivenPeaks)
{
    EXPECT_NEAR (grindClipper (1e6f), 1.0f, 1e-3f);
    EXPECT_EQ (grindClipper (1e30f), 1.0f); // v^2.5 overflows here
    EXPECT_NEAR (grindClipper (-1e6f), -0.8f, 1e-6f);
    EXPECT_EQ (grindClipper (0.0f), 0.0f);
    EXPECT_NEAR (std::tanh (1.4f * grindClipper (1e6f)), 0.885f, 1e-3f);
    EXPECT_NEAR (std::tanh (1.4f * grindClipper (-1e6f)), -0.807f, 1e-3f);
}

TEST (GrindStage, ResetClearsStateButKeepsCoefficients)
{
    auto grind = preparedGrind (48000.0, 5.0f);
    for (int i = 0; i < 500; ++i)
        processGrindSample (grind, std::sin (i * 0.05f));

    const float coefficient = grind.dcBlocker.coefficient;
    const double b0 = grind.sections[GrindChannel::toneLowpass].b0;
    resetGrindState (grind);

    for (const auto& s : grind.sections)
    {
        EXPECT_EQ (s.s1, 0.0);
        EXPECT_EQ (s.s2, 0.0);
    }
    EXPECT_EQ (grind.dcBlocker.previousInput, 0.0f);
    EXPECT_EQ (grind.dcBlocker.previousOutput, 0.0f);
    EXPECT_EQ (grind.dcBlocker.coefficient, coefficient);
    EXPECT_EQ (grind.sections[GrindChannel::toneLowpass].b0, b0);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (processGrindSample (grind, 0.0f), 0.0f);
}

TEST (PostEq, BassKnobMappingAndRedesignOnChange)
{
    const float bass[][2] = { { 0.0f, 0.0f }, { 2.5f, 3.0f }, { 5.0f, 6.0f }, { 8.5f, 8.8f }, { 10.0f, 10.0f } };
    for (const auto& b : bass)
        EXPECT_FLOAT_EQ (mapBassKnob (b[0]), b[1]) << b[0];

    PostEqChannel post;
    post.sampleRate = 48000.0;
    updatePostEq (post, 0.0f, 0.0f);
    expectFlat (post.scoopFilter);
    expectFlat (post.cabFilter);
    EXPECT_EQ (post.lastScoop, 0.0f);

    updatePostEq (post, 10.0f, 1.0f);
    const Biquad scoop = post.scoopFilter;
    EXPECT_LT (scoop.b0, 1.0);

    // Moves of 1e-6 or less are ignored.
    updatePostEq (post, 10.0000005f, 1.0f);
    EXPECT_EQ (post.scoopFilter.b0, scoop.b0);
    EXPECT_EQ (post.lastScoop, 10.0f);

    // The cut is clamped to 10 dB, but the stored value is not.
    updatePostEq (post, 12.0f, 1.0f);
    EXPECT_EQ (post.lastScoop, 12.0f);
    EXPECT_EQ (post.scoopFilter.b0, scoop.b0);
}
