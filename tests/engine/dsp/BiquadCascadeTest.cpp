/*
 * Checks that running a chain of biquads over a block gives exactly the floats of running the
 * chain one sample at a time. Both sides start from equal copies of the same seven sections, so
 * they share coefficients and starting state but not memory. The single-chain test compares
 * runCascade with a hand-written loop, and the two-chain test then takes runCascade as its
 * reference for runTwoCascades. Comparisons are exact, so even a change in rounding can fail them.
 */
#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/FilterDesign.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
std::array<Biquad, 7> someSections()
{
    // Seven sections because N goes up to 7 below; the loops index with k < N unchecked, so a
    // larger N needs more sections here.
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
        // The sine runs on over the calls: with 5 samples per block, call 2 starts at 0.05 * 10.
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

        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (a[(size_t) i], b[(size_t) i]) << N << " sections, " << numSamples << " samples, call " << call << ", sample " << i;
    }

    // Equal output could still hide a wrong final state, which would only show in a later block.
    for (int k = 0; k < N; ++k)
    {
        EXPECT_EQ (blockwise[(size_t) k].s1, reference[(size_t) k].s1);
        EXPECT_EQ (blockwise[(size_t) k].s2, reference[(size_t) k].s2);
    }
}

template <int N>
void forSizes()
{
    // Blocks shorter than the chain matter too: with N = 7 and n = 1 there are more sections than
    // samples.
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

TEST (BiquadCascade, TwoChainsInOnePassMatchEachOnItsOwn)
{
    for (int n : { 1, 4, 6, 9, 128 })
    {
        auto s = someSections();
        auto t = someSections();
        auto r = someSections();
        auto u = someSections();
        std::vector<float> a ((size_t) n), b ((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            a[(size_t) i] = (float) std::sin (0.3 * i);
            b[(size_t) i] = (float) std::cos (0.11 * i) * 0.5f;
        }
        auto a2 = a, b2 = b;

        // Unequal lengths, five and four, with the second chain in reverse order.
        Biquad* const first[] = { &s[0], &s[1], &s[2], &s[3], &s[4] };
        Biquad* const second[] = { &t[6], &t[5], &t[4], &t[3] };
        runTwoCascades (first, a.data(), second, b.data(), n);

        Biquad* const firstAlone[] = { &r[0], &r[1], &r[2], &r[3], &r[4] };
        Biquad* const secondAlone[] = { &u[6], &u[5], &u[4], &u[3] };
        runCascade (firstAlone, a2.data(), n);
        runCascade (secondAlone, b2.data(), n);

        EXPECT_EQ (a, a2) << n;
        EXPECT_EQ (b, b2) << n;
        EXPECT_EQ (s[4].s1, r[4].s1);
        EXPECT_EQ (t[3].s2, u[3].s2);
    }
}
