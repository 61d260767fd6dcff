#include "engine/dsp/AmpModel.h"
#include "engine/dsp/GrindStage.h"
#include "engine/dsp/PostEq.h"
#include "engine/dsp/ToneStage.h"
#include "tests/support/SectionResponse.h"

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

// Checks each section's response at its own frequency, an octave either side and three fixed
// frequencies against its design.
template <size_t N>
void expectSectionsFollow (const std::array<Biquad, N>& sections, const SectionDesign (&designs)[N], double rate)
{
    for (size_t i = 0; i < N; ++i)
        for (double f : { designs[i].frequency, designs[i].frequency * 0.5, designs[i].frequency * 2.0, 100.0, 1000.0, 8000.0 })
            EXPECT_NEAR (magnitudeDb (sections[i], rate, f), prototypeMagnitudeDb (designs[i], rate, f), 1e-5)
                << "section " << i + 1 << " at " << f << " Hz";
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

TEST (AmpModel, SectionsFollowTheirDesignTable)
{
    // Two settings with every knob-driven shelf away from 0 dB and presence apart from treble;
    // the shelf gains are the knob curves worked out by hand (presence 2 lies in the first
    // segment of its curves).
    struct Setting
    {
        float presence, bass, treble;
        double presenceLowGain, bassGain, trebleGain, presenceHighGain;
    };
    const Setting settings[] = { { 2.0f, 7.0f, 8.5f, -6.47158176, 2.61033408, 8.55736496, -3.07113846 },
                                 { 8.0f, 1.0f, 3.0f, 0.870190576, -13.3070869, -3.56372624, 7.20000552 } };

    for (const auto& k : settings)
    {
        SCOPED_TRACE (testing::Message() << "presence " << k.presence << ", bass " << k.bass << ", treble " << k.treble);
        const auto amp = preparedAmp (48000.0, 5.0f, k.presence, k.bass, k.treble);
        const SectionDesign table[] = {
            { Shape::highpass, 18.0, 0.707, 0.0 },
            { Shape::lowShelf, 18.6984, 0.926218, -22.128 },
            { Shape::peak, 724.074, 2.69931, -32.5699 },
            { Shape::peak, 1829.68, 0.141794, 23.9993 },
            { Shape::highShelf, 479.44, 0.617193, k.presenceLowGain },
            { Shape::lowShelf, 205.943, 1.14313, 27.1534 },
            { Shape::peak, 2489.56, 0.0965992, 23.9999 },
            { Shape::lowpass, 4815.53, 0.719942, 0.0 },
            { Shape::lowpass, 4815.53, 0.719505, 0.0 },
            { Shape::lowShelf, 171.793, 0.399486, k.bassGain },
            { Shape::highShelf, 1938.72, 0.482857, k.trebleGain },
            { Shape::highShelf, 5928.98, 0.30217, k.presenceHighGain },
        };
        expectSectionsFollow (amp.sections, table, 4.0 * 48000.0);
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

TEST (AmpModel, ShaperInTheAudioPathFollowsItsCurveAndSaturatesToSign)
{
    // Pass-through sections and unit output scale leave only the waveshaper u / (1 + |u|^n)^(1/n)
    // between input and output. Expected values are that curve worked out in double.
    AmpModelChannel amp;
    amp.shaperExponent = 19.119f;
    amp.shaperInverseExponent = (float) (1.0 / 19.119);
    GrindChannel unusedGrind;

    // From about 103.6 on |u|^n overflows, where the formula alone would give 0.
    const float cases[][2] = { { 0.01f, 0.01f }, { -0.3f, -0.3f }, { 0.9f, 0.894124529f }, { 1.0f, 0.964394955f }, { -2.5f, -0.999999999f }, { 50.0f, 1.0f }, { 103.5f, 1.0f }, { 104.0f, 1.0f }, { -1e6f, -1.0f }, { std::numeric_limits<float>::max(), 1.0f } };
    for (const auto& c : cases)
    {
        float x = c[0];
        processToneStage (amp, unusedGrind, false, &x, 1);
        EXPECT_NEAR (x, c[1], 1e-6f) << "u = " << c[0];
    }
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

TEST (GrindStage, ClipperInTheAudioPathIsAsymmetricAndSaturates)
{
    // Pass-through sections, unit gains and a silent amplifier leave tanh (1.4 c (v)) at the
    // output of a first sample: c (v) = v / (1 + v^2.5)^0.4 above 0, 0.8 tanh (1.25 v) below.
    // Expected values are those curves worked out in double.
    AmpModelChannel silentAmp;
    silentAmp.outputScale = 0.0f;
    GrindChannel grind;
    grind.driveGain = 1.0f;
    grind.postGain = 1.0f;
    grind.level = 1.0f;
    grind.dcBlocker.coefficient = 0.999f;

    const float cases[][2] = { { 0.0f, 0.0f }, { 0.0005f, 0.000699999884f }, { 0.2f, 0.271072685f }, { 1.0f, 0.786046901f }, { 3.0f, 0.877687991f }, { 1e6f, 0.885351648f }, { 1e30f, 0.885351648f }, { -0.2f, -0.267629703f }, { -1.0f, -0.739818215f }, { -3.0f, -0.807137791f }, { -1e6f, -0.807568917f } };
    for (const auto& c : cases)
    {
        resetGrindState (grind);
        float x = c[0];
        processToneStage (silentAmp, grind, true, &x, 1);
        EXPECT_NEAR (x, c[1], 1e-6f) << "v = " << c[0];
    }
}

TEST (GrindStage, SectionsFollowTheirDesignTable)
{
    const auto grind = preparedGrind (44100.0, 5.0f);
    const double rate = 4.0 * 44100.0;
    const SectionDesign table[] = {
        { Shape::highpass, 581.0, 0.7071, 0.0 },
        { Shape::highpass, 581.0, 0.7071, 0.0 },
        { Shape::highpass, 581.0, 0.7071, 0.0 },
        { Shape::highpass, 581.0, 0.7071, 0.0 },
        { Shape::peak, 1100.0, 0.7, 6.0 },
        { Shape::lowpass, 6500.0, 0.707, 0.0 },
        { Shape::peak, 1800.0, 1.0, -2.4 },
        { Shape::lowpass, 5159.46, 0.8, 0.0 },
        { Shape::lowpass, 9500.0, 0.6, 0.0 },
    };
    expectSectionsFollow (grind.sections, table, rate);

    // At their own frequencies: the pre peak lifts by 6 dB, the mid peak (mid 4) cuts by 2.4 dB.
    EXPECT_NEAR (magnitudeDb (grind.sections[GrindChannel::prePeak], rate, 1100.0), 6.0, 1e-6);
    EXPECT_NEAR (magnitudeDb (grind.sections[GrindChannel::midPeak], rate, 1800.0), -2.4, 1e-6); // a float gain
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

TEST (PostEq, ScoopAndCabinetResponses)
{
    // The scoop cuts 480 Hz by its value (at most 10 dB); the cabinet is a 6 kHz shelf, half
    // its cut at 6 kHz and all of it, 15 dB, at the top.
    const float settings[][4] = { { 0.0f, 0.0f, 0.0f, 0.0f }, { 2.0f, 0.5f, -2.0f, -7.5f }, { 10.0f, 1.0f, -10.0f, -15.0f }, { 12.0f, 1.0f, -10.0f, -15.0f } };
    for (const auto& k : settings)
    {
        SCOPED_TRACE (testing::Message() << "scoop " << k[0] << ", cab " << k[1]);
        PostEqChannel post;
        post.sampleRate = 48000.0;
        updatePostEq (post, k[0], k[1]);

        EXPECT_NEAR (magnitudeDb (post.scoopFilter, 48000.0, 480.0), k[2], 1e-9);
        EXPECT_NEAR (magnitudeDb (post.cabFilter, 48000.0, 6000.0), k[3] * 0.5, 1e-9);
        EXPECT_NEAR (magnitudeDb (post.cabFilter, 48000.0, 24000.0), k[3], 1e-9);

        const std::array<Biquad, 2> sections { post.scoopFilter, post.cabFilter };
        const SectionDesign table[] = { { Shape::peak, 480.0, 1.0, k[2] }, { Shape::highShelf, 6000.0, 1.0, k[3] } };
        expectSectionsFollow (sections, table, 48000.0);
    }
}
