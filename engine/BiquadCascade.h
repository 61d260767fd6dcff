#pragma once

#include "engine/Biquad.h"

#if defined(__SSE2__) || defined(_M_X64)
    #include <emmintrin.h>
    #define QUORVEL_CASCADE_SSE2 1
#endif

// Runs numSections sections in series over a block in place, rounding to float between them,
// with exactly the arithmetic of running them sample by sample. Section k works on sample t - k
// at step t, so within a step the sections are independent: their recursions overlap in the
// pipeline, and neighbouring sections share one two-lane vector (the same IEEE double
// operations, two at a time).
template <int numSections>
void runCascade (Biquad* const (&sections)[numSections], float* samples, int numSamples) noexcept
{
    // An odd count gets an identity section at the end; it passes every finite value unchanged.
    constexpr int padded = numSections + (numSections % 2);
    double b0[padded], b1[padded], b2[padded], a1[padded], a2[padded], s1[padded], s2[padded];

    for (int k = 0; k < padded; ++k)
    {
        const Biquad identity;
        const Biquad& s = k < numSections ? *sections[k] : identity;
        b0[k] = s.b0;
        b1[k] = s.b1;
        b2[k] = s.b2;
        a1[k] = s.a1;
        a2[k] = s.a2;
        s1[k] = s.s1;
        s2[k] = s.s2;
    }

    const auto step = [&] (int k, int i)
    {
        const double x = (double) samples[i];
        const double y = b0[k] * x + s1[k];
        s1[k] = b1[k] * x - a1[k] * y + s2[k];
        s2[k] = b2[k] * x - a2[k] * y;
        samples[i] = (float) y;
    };

    const auto partialStep = [&] (int t)
    {
        for (int k = 0; k < padded; ++k)
        {
            const int i = t - k;
            if (i >= 0 && i < numSamples)
                step (k, i);
        }
    };

    int t = 0;
    for (; t < padded - 1; ++t)
        partialStep (t);

#if QUORVEL_CASCADE_SSE2
    if (t < numSamples)
    {
        // Pair p holds section 2p + 1 in lane 0 and section 2p in lane 1, so that its two
        // samples, t - 2p - 1 and t - 2p, sit next to each other in lane order.
        constexpr int pairs = padded / 2;
        __m128d vb0[pairs], vb1[pairs], vb2[pairs], va1[pairs], va2[pairs], vs1[pairs], vs2[pairs];

        for (int p = 0; p < pairs; ++p)
        {
            const int hi = 2 * p, lo = 2 * p + 1;
            vb0[p] = _mm_set_pd (b0[hi], b0[lo]);
            vb1[p] = _mm_set_pd (b1[hi], b1[lo]);
            vb2[p] = _mm_set_pd (b2[hi], b2[lo]);
            va1[p] = _mm_set_pd (a1[hi], a1[lo]);
            va2[p] = _mm_set_pd (a2[hi], a2[lo]);
            vs1[p] = _mm_set_pd (s1[hi], s1[lo]);
            vs2[p] = _mm_set_pd (s2[hi], s2[lo]);
        }

        for (; t < numSamples; ++t)
        {
            for (int p = 0; p < pairs; ++p)
            {
                float* where = samples + (t - 2 * p - 1);
                const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 ((const __m128i*) where)));
                const __m128d y = _mm_add_pd (_mm_mul_pd (vb0[p], x), vs1[p]);
                vs1[p] = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (vb1[p], x), _mm_mul_pd (va1[p], y)), vs2[p]);
                vs2[p] = _mm_sub_pd (_mm_mul_pd (vb2[p], x), _mm_mul_pd (va2[p], y));
                _mm_storel_epi64 ((__m128i*) where, _mm_castps_si128 (_mm_cvtpd_ps (y)));
            }
        }

        for (int p = 0; p < pairs; ++p)
        {
            const int hi = 2 * p, lo = 2 * p + 1;
            _mm_storeh_pd (&s1[hi], vs1[p]);
            _mm_storel_pd (&s1[lo], vs1[p]);
            _mm_storeh_pd (&s2[hi], vs2[p]);
            _mm_storel_pd (&s2[lo], vs2[p]);
        }
    }
#else
    for (; t < numSamples; ++t)
        for (int k = 0; k < padded; ++k)
            step (k, t - k);
#endif

    for (; t < numSamples + padded - 1; ++t)
        partialStep (t);

    for (int k = 0; k < numSections; ++k)
    {
        sections[k]->s1 = s1[k];
        sections[k]->s2 = s2[k];
    }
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
    constexpr int padded = paddedFirst + paddedSecond;

    // Section j: its filter values, the block it works on and its place in its chain.
    double b0[padded], b1[padded], b2[padded], a1[padded], a2[padded], s1[padded], s2[padded];
    float* data[padded];
    int offset[padded];

    for (int j = 0; j < padded; ++j)
    {
        const bool inFirst = j < paddedFirst;
        const int k = inFirst ? j : j - paddedFirst;
        const int count = inFirst ? firstSections : secondSections;
        const Biquad identity;
        const Biquad& s = k < count ? *(inFirst ? first[k] : second[k]) : identity;
        b0[j] = s.b0;
        b1[j] = s.b1;
        b2[j] = s.b2;
        a1[j] = s.a1;
        a2[j] = s.a2;
        s1[j] = s.s1;
        s2[j] = s.s2;
        data[j] = inFirst ? firstSamples : secondSamples;
        offset[j] = k;
    }

    const auto step = [&] (int j, int i)
    {
        const double x = (double) data[j][i];
        const double y = b0[j] * x + s1[j];
        s1[j] = b1[j] * x - a1[j] * y + s2[j];
        s2[j] = b2[j] * x - a2[j] * y;
        data[j][i] = (float) y;
    };

    const auto partialStep = [&] (int t)
    {
        for (int j = 0; j < padded; ++j)
        {
            const int i = t - offset[j];
            if (i >= 0 && i < numSamples)
                step (j, i);
        }
    };

    constexpr int lastOffset = (paddedFirst > paddedSecond ? paddedFirst : paddedSecond) - 1;
    int t = 0;
    for (; t < lastOffset; ++t)
        partialStep (t);

#if QUORVEL_CASCADE_SSE2
    if (t < numSamples)
    {
        constexpr int pairs = padded / 2;
        __m128d vb0[pairs], vb1[pairs], vb2[pairs], va1[pairs], va2[pairs], vs1[pairs], vs2[pairs];
        float* where[pairs];
        int pairOffset[pairs];

        for (int p = 0; p < pairs; ++p)
        {
            const int hi = 2 * p, lo = 2 * p + 1; // lane 1 and lane 0, as in runCascade
            vb0[p] = _mm_set_pd (b0[hi], b0[lo]);
            vb1[p] = _mm_set_pd (b1[hi], b1[lo]);
            vb2[p] = _mm_set_pd (b2[hi], b2[lo]);
            va1[p] = _mm_set_pd (a1[hi], a1[lo]);
            va2[p] = _mm_set_pd (a2[hi], a2[lo]);
            vs1[p] = _mm_set_pd (s1[hi], s1[lo]);
            vs2[p] = _mm_set_pd (s2[hi], s2[lo]);
            where[p] = data[lo];
            pairOffset[p] = offset[lo];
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
            _mm_storeh_pd (&s1[hi], vs1[p]);
            _mm_storel_pd (&s1[lo], vs1[p]);
            _mm_storeh_pd (&s2[hi], vs2[p]);
            _mm_storel_pd (&s2[lo], vs2[p]);
        }
    }
#else
    for (; t < numSamples; ++t)
        for (int j = 0; j < padded; ++j)
            step (j, t - offset[j]);
#endif

    for (; t < numSamples + lastOffset; ++t)
        partialStep (t);

    for (int k = 0; k < firstSections; ++k)
    {
        first[k]->s1 = s1[k];
        first[k]->s2 = s2[k];
    }
    for (int k = 0; k < secondSections; ++k)
    {
        second[k]->s1 = s1[paddedFirst + k];
        second[k]->s2 = s2[paddedFirst + k];
    }
}
