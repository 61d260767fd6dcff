#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
    #include <emmintrin.h>
    #define QUORVEL_TANH_SSE2 1
#endif

// Single-precision tanh worked out in double without tables or library calls, accurate to about
// 1e-15 before the final rounding, so it agrees with std::tanh to within float rounding. Inline
// and branch-light, so that a loop over a block keeps several evaluations in flight.
namespace precise
{
// e^x for |x| below about 700: 2^k * e^r with |r| <= ln2 / 2 and a degree-12 Taylor polynomial.
inline double exp (double x) noexcept
{
    constexpr double invLn2 = 1.4426950408889634;
    constexpr double ln2Hi = 6.93147180369123816490e-01;
    constexpr double ln2Lo = 1.90821492927058770002e-10;
    constexpr double roundingShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer

    const double k = (x * invLn2 + roundingShift) - roundingShift;
    const double r = (x - k * ln2Hi) - k * ln2Lo;

    double p = 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;

    const auto exponent = (std::uint64_t) ((std::int64_t) k + 1023) << 52;
    double scale;
    std::memcpy (&scale, &exponent, sizeof (scale));
    return p * scale;
}

inline float tanh (float xf) noexcept
{
    const double ax = std::abs ((double) xf);

    if (ax >= 10.0) // rounds to +-1 in single precision
        return std::copysign (1.0f, xf);

    if (ax < 1.0 / 8192.0) // tanh x = x (1 - x^2/3 ...) rounds to x
        return xf;

    // Below 2^-13 would lose digits to the cancellation in e - 1; above it the loss stays
    // under 1e-12, far below float precision.
    const double e = precise::exp (2.0 * ax);
    const double t = (e - 1.0) / (e + 1.0);
    return (float) std::copysign (t, (double) xf);
}
// tanh over a block in place, two samples per vector; the same operations as tanh() above
// (above 10 it works at 10, which rounds to +-1 just the same).
inline void tanhInPlace (float* samples, int numSamples) noexcept
{
    int i = 0;
#if QUORVEL_TANH_SSE2
    const __m128d signMask = _mm_set1_pd (-0.0);
    const __m128d ten = _mm_set1_pd (10.0);
    const __m128d tiny = _mm_set1_pd (1.0 / 8192.0);
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d two = _mm_set1_pd (2.0);
    const __m128d invLn2 = _mm_set1_pd (1.4426950408889634);
    const __m128d ln2Hi = _mm_set1_pd (6.93147180369123816490e-01);
    const __m128d ln2Lo = _mm_set1_pd (1.90821492927058770002e-10);
    const __m128d shift = _mm_set1_pd (6755399441055744.0);
    const __m128i bias = _mm_set1_epi64x (1023);
    const double c[13] = { 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0 };

    for (; i + 2 <= numSamples; i += 2)
    {
        const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 ((const __m128i*) (samples + i))));
        const __m128d ax = _mm_andnot_pd (signMask, x);
        const __m128d y = _mm_mul_pd (two, _mm_min_pd (ten, ax)); // a NaN stays a NaN

        const __m128d kShifted = _mm_add_pd (_mm_mul_pd (y, invLn2), shift);
        const __m128d k = _mm_sub_pd (kShifted, shift);
        const __m128d r = _mm_sub_pd (_mm_sub_pd (y, _mm_mul_pd (k, ln2Hi)), _mm_mul_pd (k, ln2Lo));

        __m128d p = _mm_set1_pd (c[0]);
        for (int j = 1; j < 13; ++j)
            p = _mm_add_pd (_mm_mul_pd (p, r), _mm_set1_pd (c[j]));

        // kShifted holds k in its low mantissa bits: k + 1023 shifted into the exponent is 2^k.
        const __m128d scale = _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (_mm_castpd_si128 (kShifted), bias), 52));
        const __m128d e = _mm_mul_pd (p, scale);
        __m128d t = _mm_div_pd (_mm_sub_pd (e, one), _mm_add_pd (e, one));
        t = _mm_or_pd (t, _mm_and_pd (signMask, x));

        const __m128d small = _mm_cmplt_pd (ax, tiny);
        t = _mm_or_pd (_mm_and_pd (small, x), _mm_andnot_pd (small, t));
        _mm_storel_epi64 ((__m128i*) (samples + i), _mm_castps_si128 (_mm_cvtpd_ps (t)));
    }
#endif
    for (; i < numSamples; ++i)
        samples[i] = tanh (samples[i]);
}
} // namespace precise
