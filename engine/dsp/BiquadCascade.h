#pragma once

#include "engine/dsp/Biquad.h"

#if defined(__SSE2__) || defined(_M_X64)
    #include <emmintrin.h>
    #define QUORVEL_CASCADE_SSE2 1
#endif

namespace cascade_detail
{
// Sections laid out for one pass: section j works on data[j] at sample t - offset[j] during step
// t, so within a step the sections are independent and their recursions overlap. Neighbouring
// sections (2p, 2p + 1) share one two-lane vector; they must work on the same block with
// offsets one apart.
template <int padded>
struct Sections
{
    double b0[padded], b1[padded], b2[padded], a1[padded], a2[padded], s1[padded], s2[padded];
    float* data[padded];
    int offset[padded];

    void load (int j, const Biquad& s, float* block, int place) noexcept
    {
        b0[j] = s.b0;
        b1[j] = s.b1;
        b2[j] = s.b2;
        a1[j] = s.a1;
        a2[j] = s.a2;
        s1[j] = s.s1;
        s2[j] = s.s2;
        data[j] = block;
        offset[j] = place;
    }

    void store (int j, Biquad& s) const noexcept
    {
        s.s1 = s1[j];
        s.s2 = s2[j];
    }
};

// Runs every section over numSamples samples of its block, in place, with exactly the arithmetic
// of running each section sample by sample (the vector lanes do the same IEEE double operations).
template <int padded>
void run (Sections<padded>& c, int lastOffset, int numSamples) noexcept
{
    const auto step = [&c] (int j, int i)
    {
        const double x = (double) c.data[j][i];
        const double y = c.b0[j] * x + c.s1[j];
        c.s1[j] = c.b1[j] * x - c.a1[j] * y + c.s2[j];
        c.s2[j] = c.b2[j] * x - c.a2[j] * y;
        c.data[j][i] = (float) y;
    };

    const auto partialStep = [&] (int t)
    {
        for (int j = 0; j < padded; ++j)
        {
            const int i = t - c.offset[j];
            if (i >= 0 && i < numSamples)
                step (j, i);
        }
    };

    int t = 0;
    for (; t < lastOffset; ++t)
        partialStep (t);

#if QUORVEL_CASCADE_SSE2
    if (t < numSamples)
    {
        // Pair p holds section 2p + 1 in lane 0 and section 2p in lane 1, so that their two
        // samples sit next to each other in lane order.
        constexpr int pairs = padded / 2;
        __m128d vb0[pairs], vb1[pairs], vb2[pairs], va1[pairs], va2[pairs], vs1[pairs], vs2[pairs];
        float* where[pairs];
        int pairOffset[pairs];

        for (int p = 0; p < pairs; ++p)
        {
            const int hi = 2 * p, lo = 2 * p + 1;
            vb0[p] = _mm_set_pd (c.b0[hi], c.b0[lo]);
            vb1[p] = _mm_set_pd (c.b1[hi], c.b1[lo]);
            vb2[p] = _mm_set_pd (c.b2[hi], c.b2[lo]);
            va1[p] = _mm_set_pd (c.a1[hi], c.a1[lo]);
            va2[p] = _mm_set_pd (c.a2[hi], c.a2[lo]);
            vs1[p] = _mm_set_pd (c.s1[hi], c.s1[lo]);
            vs2[p] = _mm_set_pd (c.s2[hi], c.s2[lo]);
            where[p] = c.data[lo];
            pairOffset[p] = c.offset[lo];
        }

        for (; t < numSamples; ++t)
        {
            for (int p = 0; p < pairs; ++p)
            {
                float* d = where[p] + (t - pairOffset[p]);
                const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 ((const __m128i*) d)));
                const __m128d y = _mm_add_pd (_mm_mul_pd (vb0[p], x), vs1[p]);
                vs1[p] = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (vb1[p], x), _mm_mul_pd (va1[p], y)), vs2[p]);
                vs2[p] = _mm_sub_pd (_mm_mul_pd (vb2[p], x), _mm_mul_pd (va2[p], y));
                _mm_storel_epi64 ((__m128i*) d, _mm_castps_si128 (_mm_cvtpd_ps (y)));
            }
        }

        for (int p = 0; p < pairs; ++p)
        {
            const int hi = 2 * p, lo = 2 * p + 1;
            _mm_storeh_pd (&c.s1[hi], vs1[p]);
            _mm_storel_pd (&c.s1[lo], vs1[p]);
            _mm_storeh_pd (&c.s2[hi], vs2[p]);
            _mm_storel_pd (&c.s2[lo], vs2[p]);
        }
    }
#else
    for (; t < numSamples; ++t)
        for (int j = 0; j < padded; ++j)
            step (j, t - c.offset[j]);
#endif

    for (; t < numSamples + lastOffset; ++t)
        partialStep (t);
}
} // namespace cascade_detail

// Runs numSections sections in series over a block in place, rounding to float between them,
// with exactly the arithmetic of running them sample by sample. Section k works on sample t - k
// at step t, so within a step the sections are independent: their recursions overlap in the
// pipeline, and neighbouring sections share one two-lane vector.
template <int numSections>
void runCascade (Biquad* const (&sections)[numSections], float* samples, int numSamples) noexcept
{
    // An odd count gets an identity section at the end; it passes every finite value unchanged.
    constexpr int padded = numSections + (numSections % 2);
    cascade_detail::Sections<padded> c;

    for (int k = 0; k < padded; ++k)
    {
        const Biquad identity;
        c.load (k, k < numSections ? *sections[k] : identity, samples, k);
    }

    cascade_detail::run (c, padded - 1, numSamples);

    for (int k = 0; k < numSections; ++k)
        c.store (k, *sections[k]);
}

// Two independent chains (each in its own block) in one pass, so that each step has more
// independent sections to overlap. Same arithmetic as running each chain on its own.
template <int firstSections, int secondSections>
void runTwoCascades (Biquad* const (&first)[firstSections], float* firstSamples,
                     Biquad* const (&second)[secondSections], float* secondSamples,
                     int numSamples) noexcept
{
    constexpr int paddedFirst = firstSections + (firstSections % 2);
    constexpr int paddedSecond = secondSections + (secondSections % 2);
    cascade_detail::Sections<paddedFirst + paddedSecond> c;

    for (int k = 0; k < paddedFirst; ++k)
    {
        const Biquad identity;
        c.load (k, k < firstSections ? *first[k] : identity, firstSamples, k);
    }
    for (int k = 0; k < paddedSecond; ++k)
    {
        const Biquad identity;
        c.load (paddedFirst + k, k < secondSections ? *second[k] : identity, secondSamples, k);
    }

    constexpr int lastOffset = (paddedFirst > paddedSecond ? paddedFirst : paddedSecond) - 1;
    cascade_detail::run (c, lastOffset, numSamples);

    for (int k = 0; k < firstSections; ++k)
        c.store (k, *first[k]);
    for (int k = 0; k < secondSections; ++k)
        c.store (paddedFirst + k, *second[k]);
}
