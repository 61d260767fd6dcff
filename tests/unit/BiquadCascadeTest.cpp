/*
 * Runs the same filters over the same signal in two ways, block by block through runCascade and
 * one sample at a time through processSample, and requires exactly equal output. Both sides start
 * as copies of one section array and keep their state over three calls. The final state must match
 * as well.
 */
#include "engine/BiquadCascade.h"
#include "engine/FilterDesign.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
std::array<Biquad, 7> someSections()
{
    std::array<Biquad, 7> s;
    designHighpass (s[0], 192000.0, 18.0, 0.707);
    designLowShelf (s[1], 192000.0, 205.9, 27.15, 1.14);
    designPeak (s[2], 192000.0, 2489.6, 0.0966, 24.0);
    designLowpass (s[3], 192000.0, 4815.5, 0.72);
    designHighShelf (s[4], 192000.0, 1938.7, -8.0, 0.48);
    designPeak (s[5], 192000.0, 724.0, 2.7, -32.6);
    designLowpass (s[6], 192000.0, 9500.0, 0.6);
    return s;
}

template <int N>
void expectSameAsSampleBySample (int numSamples)
{
    auto blockwise = someSections();
    auto reference = blockwise;
    std::vector<float> a ((size_t) numSamples), b;

    // Three calls in a row, so state carried between blocks is checked too.
    for (int call = 0; call < 3; ++call)
    {
        // The call offset keeps the sine continuous across blocks. With one sample, the first call
        // still gets a nonzero input: sin(0) + 0.5 = 0.5.
        for (int i = 0; i < numSamples; ++i)
            a[(size_t) i] = (float) std::sin (0.05 * (i + call * numSamples)) + (i % 17 == 0 ? 0.5f : 0.0f);
        b = a;

        Biquad* sections[N];
        for (int k = 0; k < N; ++k)
            sections[k] = &blockwise[(size_t) k];
        runCascade<N> (sections, a.data(), numSamples);

        for (auto& x : b)
            for (int k = 0; k < N; ++k)
                x = reference[(size_t) k].processSample (x);

        // A mismatch leaves only this function, so forSizes still tries the remaining sizes.
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (a[(size_t) i], b[(size_t) i]) << N << " sections, " << numSamples << " samples, call " << call << ", sample " << i;
    }

    // Catches state errors from the last samples, which no later output would reveal.
    for (int k = 0; k < N; ++k)
    {
        EXPECT_EQ (blockwise[(size_t) k].s1, reference[(size_t) k].s1);
        EXPECT_EQ (blockwise[(size_t) k].s2, reference[(size_t) k].s2);
    }
}

template <int N>
void forSizes()
{
    for (int n : { 1, 2, 3, 5, 8, 31, 128 })
        expectSameAsSampleBySample<N> (n);
}
} // namespace

TEST (BiquadCascade, BitIdenticalToRunningSectionsSampleBySample)
{
    forSizes<1>();
    forSizes<2>();
    forSizes<3>();
    forSizes<4>();
    forSizes<5>();
    forSizes<7>();
}
