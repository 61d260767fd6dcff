#include "engine/dsp/ToneStage.h"
#include "engine/dsp/wide/KernelLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Units in the last place between two floats (same sign or zero assumed by the callers).
long ulpsApart (float a, float b)
{
    if (a == b)
        return 0;
    std::int32_t ia, ib;
    std::memcpy (&ia, &a, sizeof (ia));
    std::memcpy (&ib, &b, sizeof (ib));
    return std::labs ((long) ia - (long) ib);
}

// Inputs from 1e-4 to 1e4 in small ratio steps, both signs, plus the points where the curves
// change their form.
std::vector<float> sweep (std::initializer_list<float> extra)
{
    std::vector<float> v { 0.0f };
    for (double x = 1e-4; x < 1e4; x *= 1.0007)
    {
        v.push_back ((float) x);
        v.push_back ((float) -x);
    }
    for (float x : extra)
    {
        v.push_back (x);
        v.push_back (-x);
    }
    return v;
}

// The amplifier shaper exactly, with the stored float exponent and its stored inverse; where
// |u|^n leaves the float range the curve's limit sign (u).
float exactShaper (float u, float n, float inverse)
{
    const long double p = std::pow (std::abs ((long double) u), (long double) n);
    if (p > (long double) std::numeric_limits<float>::max())
        return std::copysign (1.0f, u);
    return (float) ((long double) u / std::pow (1.0L + p, (long double) inverse));
}

// tanh (1.4 c) with the clipper's c, every single-precision step rounded once from the exact value.
float exactGrind (float v)
{
    float c;
    if (v > 0.0f)
    {
        const long double p = std::pow ((long double) v, 2.5L);
        c = p > (long double) std::numeric_limits<float>::max() ? 1.0f : (float) ((long double) v / std::pow (1.0L + p, (long double) 0.4f));
    }
    else
    {
        c = 0.8f * (float) std::tanh ((long double) (1.25f * v));
    }
    return (float) std::tanh ((long double) (1.4f * c));
}
} // namespace

// The wide kernels' own single-precision curves hold this bound over the whole input range.
TEST (WideKernels, NonlinearStagesStayWithinThreeUlpsOfTheExactCurves)
{
    if (! kernelLevelSupported (KernelLevel::wide))
        GTEST_SKIP() << "no AVX2 on this machine";

    AmpModelChannel amp;
    amp.shaperGain = 1.0f;
    amp.shaperExponent = 19.119f;
    amp.shaperInverseExponent = (float) (1.0 / 19.119);

    auto u = sweep ({ 0.389f, 0.39f, 0.391f, 1.0f, 2.49f, 2.5f, 103.5f, 104.0f, 1e30f, std::numeric_limits<float>::max() });
    auto shaped = u;
    ampShaperWide (amp, shaped.data(), (int) shaped.size());

    long worst = 0;
    for (size_t i = 0; i < u.size(); ++i)
    {
        const float expected = exactShaper (u[i], amp.shaperExponent, amp.shaperInverseExponent);
        ASSERT_LE (ulpsApart (shaped[i], expected), 3) << "shaper at " << u[i] << ": " << shaped[i] << " for " << expected;
        worst = std::max (worst, ulpsApart (shaped[i], expected));
    }
    RecordProperty ("shaperWorstUlps", (int) worst);

    auto v = sweep ({ 0.000999f, 0.001f, 0.00101f, 1.0f, 7.9f, 8.0f, 8.1f, 1e15f, 3e15f, 1e30f });
    auto driven = v;
    grindShapeWide (1.0f, driven.data(), (int) driven.size());

    worst = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const float expected = exactGrind (v[i]);
        ASSERT_LE (ulpsApart (driven[i], expected), 3) << "grind at " << v[i] << ": " << driven[i] << " for " << expected;
        worst = std::max (worst, ulpsApart (driven[i], expected));
    }
    RecordProperty ("grindWorstUlps", (int) worst);

    // A block length that is not a multiple of the vector width gives the same samples.
    auto part = std::vector<float> (v.begin(), v.begin() + 13);
    grindShapeWide (1.0f, part.data(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (part[(size_t) i], driven[(size_t) i]) << i;

    // A NaN stays a NaN rather than turning into a plausible sample.
    float nans[2] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };
    ampShaperWide (amp, nans, 1);
    grindShapeWide (1.0f, nans + 1, 1);
    EXPECT_TRUE (std::isnan (nans[0]));
    EXPECT_TRUE (std::isnan (nans[1]));
}


// The whole oversampled stage against the per-sample reading of the amplifier and grind, through
// block lengths that start and end the pipelines in every phase, with grind switching on and off
// between blocks (its state cleared on the way in, as the processor does).
TEST (WideKernels, ToneStageFollowsThePerSampleReading)
{
    if (! kernelLevelSupported (KernelLevel::wide))
        GTEST_SKIP() << "no AVX2 on this machine";

    for (double fs : { 44100.0, 192000.0 })
    {
        SCOPED_TRACE (fs);
        AmpModelChannel amp;
        amp.sampleRate = 4.0 * fs;
        updateAmpModel (amp, { 7.5f, 3.0f, 8.0f, 6.0f, 10.0f, 5.0f });
        GrindChannel grind;
        grind.sampleRate = 4.0 * fs;
        grind.dcBlocker.coefficient = DcBlocker::coefficientForRate (4.0 * fs);
        updateGrind (grind, { 7.0f, 581.0f, 4.0f, 5.0f, 10.0f });
        auto ampRef = amp;
        auto grindRef = grind;

        std::vector<float> wide, plain;
        int position = 0;
        const int lengths[] = { 128, 4, 8, 12, 28, 64, 256, 100, 128, 36 };
        for (int round = 0; round < 30; ++round)
        {
            const int n = lengths[round % 10];
            const bool grindOn = (round / 4) % 2 == 0;
            if (grindOn && round % 4 == 0 && round > 0)
            {
                resetGrindState (grind);
                resetGrindState (grindRef);
            }

            std::vector<float> block ((size_t) n);
            for (int i = 0; i < n; ++i, ++position)
                block[(size_t) i] = (float) (0.6 * std::sin (0.003 * position) + 0.3 * std::sin (0.05 * position));

            auto ours = block;
            processToneStageWide (amp, grind, grindOn, ours.data(), n);
            wide.insert (wide.end(), ours.begin(), ours.end());

            for (float x : block)
            {
                float a = processAmpSample (ampRef, x);
                if (grindOn)
                    a = a + grindRef.level * processGrindSample (grindRef, x);
                plain.push_back (a);
            }
        }

        float peak = 0.0f, worst = 0.0f;
        for (size_t i = 0; i < plain.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (wide[i])) << i;
            peak = std::max (peak, std::abs (plain[i]));
            worst = std::max (worst, std::abs (wide[i] - plain[i]));
        }
        ASSERT_GT (peak, 0.1f);
        EXPECT_LE (worst, 1e-6f * peak);
    }
}
