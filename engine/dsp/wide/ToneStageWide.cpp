#include "engine/dsp/ToneStage.h"
#include "engine/dsp/wide/KernelLevel.h"

#include <limits>

#if defined(__GNUC__) && defined(__x86_64__)
    #include <immintrin.h>

// Everything in the anonymous namespace below is built for AVX2 with FMA and only ever called
// after a run-time check. It includes nothing further, so no inline function that baseline code
// might share is ever emitted in this form.

namespace
{
// Plain loops and ternaries only in here: a standard template instantiated in this region could
// be merged with the baseline one.
QUORVEL_WIDE_KERNEL inline void fillZero (float* d, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        d[i] = 0.0f;
}

QUORVEL_WIDE_KERNEL inline void copyTo (const float* from, int n, float* to) noexcept
{
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
}

constexpr int maxBlock = 128; // 32 base-rate samples at four times the rate
constexpr int maxQuads = 3;
constexpr int delay = 1;      // steps between one section's output and the next section's use of it
constexpr int margin = 8;     // scratch room before and after a block: at least delay * 7 + 1

// One biquad step on four lanes in double with fused multiply-adds: y = b0 x + s1,
// s1 = b1 x + s2 - a1 y, s2 = b2 x - a2 y; the recursion through s1 is two fused operations
// long. Masked, a lane whose sample index t - lag lies outside [0, count) keeps its state.
template <bool masked>
QUORVEL_WIDE_KERNEL __attribute__ ((always_inline)) inline __m256d sectionStep (__m256d b0, __m256d b1, __m256d b2, __m256d a1, __m256d a2,
                                                                                __m256d& s1, __m256d& s2, __m256d lag, __m256d x,
                                                                                int t, __m256d count) noexcept
{
    const __m256d y = _mm256_fmadd_pd (b0, x, s1);
    const __m256d n1 = _mm256_fnmadd_pd (a1, y, _mm256_fmadd_pd (b1, x, s2));
    const __m256d n2 = _mm256_fnmadd_pd (a2, y, _mm256_mul_pd (b2, x));

    if constexpr (masked)
    {
        const __m256d index = _mm256_sub_pd (_mm256_set1_pd ((double) t), lag);
        const __m256d active = _mm256_and_pd (_mm256_cmp_pd (index, _mm256_setzero_pd(), _CMP_GE_OQ),
                                              _mm256_cmp_pd (index, count, _CMP_LT_OQ));
        s1 = _mm256_blendv_pd (s1, n1, active);
        s2 = _mm256_blendv_pd (s2, n2, active);
    }
    else
    {
        s1 = n1;
        s2 = n2;
    }

    return y;
}

// Up to twelve sections in one pass, four to a vector. Lane l of quad q holds section
// k = first + 3 - l of its chain, which at step t works on sample t - delay k: within a step the
// lanes are independent, so their recursions overlap. A section's output reaches the next
// section through registers, delay steps later, which hides the float conversions between them.
// During the lead-in and run-out some lanes have no sample of their own; they keep their state.
struct QuadPass
{
    __m256d b0[maxQuads], b1[maxQuads], b2[maxQuads], a1[maxQuads], a2[maxQuads], s1[maxQuads], s2[maxQuads];
    __m256d laneLag[maxQuads];
    float* block[maxQuads];
    int outputLag[maxQuads];
    Biquad* owner[maxQuads][4];
    int quads = 0;
    int longestLag = 0;

    // A chain of count sections run in series over data in place (with margins either side); its
    // last quad is padded with sections that pass their input unchanged.
    QUORVEL_WIDE_KERNEL void addChain (Biquad* const* sections, int count, float* data) noexcept
    {
        const int padded = (count + 3) / 4 * 4;
        for (int first = 0; first < count; first += 4)
        {
            const int q = quads++;
            alignas (32) double c[7][4];
            for (int l = 0; l < 4; ++l)
            {
                const int k = first + 3 - l;
                const Biquad identity;
                Biquad* s = k < count ? sections[k] : nullptr;
                const Biquad& b = s != nullptr ? *s : identity;
                c[0][l] = b.b0;
                c[1][l] = b.b1;
                c[2][l] = b.b2;
                c[3][l] = b.a1;
                c[4][l] = b.a2;
                c[5][l] = b.s1;
                c[6][l] = b.s2;
                owner[q][l] = s;
            }
            b0[q] = _mm256_load_pd (c[0]);
            b1[q] = _mm256_load_pd (c[1]);
            b2[q] = _mm256_load_pd (c[2]);
            a1[q] = _mm256_load_pd (c[3]);
            a2[q] = _mm256_load_pd (c[4]);
            s1[q] = _mm256_load_pd (c[5]);
            s2[q] = _mm256_load_pd (c[6]);
            laneLag[q] = _mm256_set_pd (delay * first, delay * (first + 1), delay * (first + 2), delay * (first + 3));
            block[q] = data;
            outputLag[q] = delay * (padded - 1);
        }
        longestLag = longestLag > delay * (padded - 1) ? longestLag : delay * (padded - 1);
    }

    QUORVEL_WIDE_KERNEL void storeStates() const noexcept
    {
        for (int q = 0; q < quads; ++q)
        {
            alignas (32) double t1[4], t2[4];
            _mm256_store_pd (t1, s1[q]);
            _mm256_store_pd (t2, s2[q]);
            for (int l = 0; l < 4; ++l)
                if (owner[q][l] != nullptr)
                {
                    owner[q][l]->s1 = t1[l];
                    owner[q][l]->s2 = t2[l];
                }
        }
    }
};

// One section step per lane (sectionStep). history holds each quad's float outputs of the last
// delay steps; the quads run from the last to the first, so each reads its predecessor's output
// before it is replaced. The first chain has firstQuads quads, the second (if any) the rest.
template <int quads, int firstQuads, bool masked>
QUORVEL_WIDE_KERNEL inline void step (const QuadPass& c, __m256d (&s1)[quads], __m256d (&s2)[quads], __m128 (&history)[quads][delay], int t, int slot, __m256d count) noexcept
{
    #pragma GCC unroll 4
    for (int q = quads - 1; q >= 0; --q)
    {
        const bool starts = q == 0 || q == firstQuads;
        const bool ends = q == firstQuads - 1 || q == quads - 1;
        const __m128 previous = starts ? _mm_load_ss (c.block[q] + t) : history[q > 0 ? q - 1 : 0][slot];
        const __m128 input = _mm_castsi128_ps (_mm_alignr_epi8 (_mm_castps_si128 (previous), _mm_castps_si128 (history[q][slot]), 4));
        const __m256d y = sectionStep<masked> (c.b0[q], c.b1[q], c.b2[q], c.a1[q], c.a2[q], s1[q], s2[q],
                                               c.laneLag[q], _mm256_cvtps_pd (input), t, count);

        const __m128 out = _mm256_cvtpd_ps (y);
        history[q][slot] = out;
        if (ends)
            _mm_store_ss (c.block[q] + (t - c.outputLag[q]), out);
    }
}

template <int quads, int firstQuads>
QUORVEL_WIDE_KERNEL void runPass (QuadPass& c, int n) noexcept
{
    __m256d s1[quads], s2[quads];
    __m128 history[quads][delay];
    for (int q = 0; q < quads; ++q)
    {
        s1[q] = c.s1[q];
        s2[q] = c.s2[q];
        for (int d = 0; d < delay; ++d)
            history[q][d] = _mm_setzero_ps();
    }

    const __m256d count = _mm256_set1_pd ((double) n);
    const int fullFrom = c.longestLag, fullTo = n > c.longestLag ? n : c.longestLag;
    int t = 0, slot = 0;
    for (; t < fullFrom; ++t, slot = slot + 1 == delay ? 0 : slot + 1)
        step<quads, firstQuads, true> (c, s1, s2, history, t, slot, count);
    for (; t < fullTo; ++t, slot = slot + 1 == delay ? 0 : slot + 1)
        step<quads, firstQuads, false> (c, s1, s2, history, t, slot, count);
    for (; t < n + c.longestLag; ++t, slot = slot + 1 == delay ? 0 : slot + 1)
        step<quads, firstQuads, true> (c, s1, s2, history, t, slot, count);

    for (int q = 0; q < quads; ++q)
    {
        c.s1[q] = s1[q];
        c.s2[q] = s2[q];
    }
    c.storeStates();
}

// One chain of five or seven sections (two quads), or the amplifier's five before the shaper with
// the grind's four before its clipper beside them (three quads).
QUORVEL_WIDE_KERNEL void runChains (Biquad* const* first, int firstCount, float* firstData, Biquad* const* second, int secondCount, float* secondData, int n) noexcept
{
    QuadPass c;
    c.addChain (first, firstCount, firstData);
    if (second != nullptr)
        c.addChain (second, secondCount, secondData);

    if (c.quads == 2)
        runPass<2, 2> (c, n);
    else
        runPass<3, 2> (c, n);
}

// The amplifier's seven sections after the shaper and the grind's five after its DC blocker, packed
// into three quads with no idle lane: quad 0 holds amplifier sections 3..0, quad 1 grind section 4
// and amplifier sections 6..4, quad 2 grind sections 3..0 (lane 0 first). Quad 1's lane 0 takes
// its input from quad 2 instead of from its own neighbour; everything else is as in runPass.
struct PackedPost
{
    __m256d b0[3], b1[3], b2[3], a1[3], a2[3], s1[3], s2[3], laneLag[3];
    Biquad* owner[3][4];

    DcBlocker& dcBlocker;
    float postGain;
    int samples = 0;

    QUORVEL_WIDE_KERNEL PackedPost (Biquad* const* amp, Biquad* const* grind, DcBlocker& grindDcBlocker, float grindPostGain) noexcept
        : dcBlocker (grindDcBlocker), postGain (grindPostGain)
    {
        Biquad* const layout[3][4] = { { amp[3], amp[2], amp[1], amp[0] },
                                       { grind[4], amp[6], amp[5], amp[4] },
                                       { grind[3], grind[2], grind[1], grind[0] } };
        const double lags[3][4] = { { 3, 2, 1, 0 }, { 4, 6, 5, 4 }, { 3, 2, 1, 0 } };

        for (int q = 0; q < 3; ++q)
        {
            alignas (32) double c[8][4];
            for (int l = 0; l < 4; ++l)
            {
                const Biquad& b = *layout[q][l];
                c[0][l] = b.b0;
                c[1][l] = b.b1;
                c[2][l] = b.b2;
                c[3][l] = b.a1;
                c[4][l] = b.a2;
                c[5][l] = b.s1;
                c[6][l] = b.s2;
                c[7][l] = lags[q][l];
                owner[q][l] = layout[q][l];
            }
            b0[q] = _mm256_load_pd (c[0]);
            b1[q] = _mm256_load_pd (c[1]);
            b2[q] = _mm256_load_pd (c[2]);
            a1[q] = _mm256_load_pd (c[3]);
            a2[q] = _mm256_load_pd (c[4]);
            s1[q] = _mm256_load_pd (c[5]);
            s2[q] = _mm256_load_pd (c[6]);
            laneLag[q] = _mm256_load_pd (c[7]);
        }
    }

    template <bool masked>
    QUORVEL_WIDE_KERNEL inline void quadStep (int q, __m128 input, __m128& history, int t, __m256d count) noexcept
    {
        const __m256d y = sectionStep<masked> (b0[q], b1[q], b2[q], a1[q], a2[q], s1[q], s2[q], laneLag[q],
                                               _mm256_cvtps_pd (input), t, count);

        history = _mm256_cvtpd_ps (y);
    }

    // The scratch margins take the inputs read past the end and the outputs written before the
    // start or past the end; no lane with a sample of its own ever reads them.
    template <bool masked>
    QUORVEL_WIDE_KERNEL inline void step (float* amp, float* grind, __m128 (&history)[3], int t, __m256d count) noexcept
    {
        __m128 in1 = _mm_castsi128_ps (_mm_alignr_epi8 (_mm_castps_si128 (history[0]), _mm_castps_si128 (history[1]), 4));
        in1 = _mm_blend_ps (in1, history[2], 1);
        const __m128 in0 = _mm_castsi128_ps (_mm_alignr_epi8 (_mm_castps_si128 (_mm_load_ss (amp + t)), _mm_castps_si128 (history[0]), 4));
        // The grind's DC blocker and post gain run here, one sample ahead of the sections, so that
        // their recursion overlaps with the pass instead of running on its own.
        const __m128 fresh = ! masked || t < samples ? _mm_set_ss (dcBlocker.process (grind[t]) * postGain) : _mm_setzero_ps();
        const __m128 in2 = _mm_castsi128_ps (_mm_alignr_epi8 (_mm_castps_si128 (fresh), _mm_castps_si128 (history[2]), 4));

        quadStep<masked> (1, in1, history[1], t, count);
        quadStep<masked> (0, in0, history[0], t, count);
        quadStep<masked> (2, in2, history[2], t, count);

        amp[t - 6] = _mm_cvtss_f32 (_mm_shuffle_ps (history[1], history[1], 1));
        grind[t - 4] = _mm_cvtss_f32 (history[1]);
    }

    QUORVEL_WIDE_KERNEL void run (float* amp, float* grind, int n) noexcept
    {
        samples = n;
        __m128 history[3] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
        const __m256d count = _mm256_set1_pd ((double) n);
        const int fullTo = n > 6 ? n : 6;
        int t = 0;
        for (; t < 6; ++t)
            step<true> (amp, grind, history, t, count);
        for (; t < fullTo; ++t)
            step<false> (amp, grind, history, t, count);
        for (; t < n + 6; ++t)
            step<true> (amp, grind, history, t, count);

        for (int q = 0; q < 3; ++q)
        {
            alignas (32) double t1[4], t2[4];
            _mm256_store_pd (t1, s1[q]);
            _mm256_store_pd (t2, s2[q]);
            for (int l = 0; l < 4; ++l)
            {
                owner[q][l]->s1 = t1[l];
                owner[q][l]->s2 = t2[l];
            }
        }
    }
};

// Single-precision ln, exp and tanh over eight lanes with Cephes' polynomials, each within about
// one ulp. The curves below are arranged so that no step magnifies those errors: the shaper and
// the grind path's tanh (1.4 c) stay within 3 ulps of the exactly rounded curves (2 and 3 ulps
// measured over the whole float range).

// ln x for positive normal x: x = 2^e m with m in [sqrt 1/2, sqrt 2), ln m from a degree-9
// polynomial in m - 1, e ln 2 added in two parts.
QUORVEL_WIDE_KERNEL inline __m256 lnPositive (__m256 x) noexcept
{
    const __m256i bits = _mm256_castps_si256 (x);
    __m256 m = _mm256_castsi256_ps (_mm256_or_si256 (_mm256_and_si256 (bits, _mm256_set1_epi32 (0x007fffff)), _mm256_set1_epi32 (0x3f800000)));
    __m256i e = _mm256_sub_epi32 (_mm256_srli_epi32 (bits, 23), _mm256_set1_epi32 (127));
    const __m256 big = _mm256_cmp_ps (m, _mm256_set1_ps (1.41421356f), _CMP_GT_OQ);
    m = _mm256_blendv_ps (m, _mm256_mul_ps (m, _mm256_set1_ps (0.5f)), big);
    e = _mm256_sub_epi32 (e, _mm256_castps_si256 (big));
    const __m256 fe = _mm256_cvtepi32_ps (e);

    const __m256 z = _mm256_sub_ps (m, _mm256_set1_ps (1.0f));
    const __m256 z2 = _mm256_mul_ps (z, z);
    __m256 p = _mm256_set1_ps (7.0376836292e-2f);
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-1.1514610310e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (1.1676998740e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-1.2420140846e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (1.4249322787e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-1.6668057665e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (2.0000714765e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-2.4999993993e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (3.3333331174e-1f));
    __m256 y = _mm256_mul_ps (_mm256_mul_ps (p, z), z2);
    y = _mm256_fmadd_ps (fe, _mm256_set1_ps (-2.12194440e-4f), y);
    y = _mm256_fnmadd_ps (_mm256_set1_ps (0.5f), z2, y);
    return _mm256_fmadd_ps (fe, _mm256_set1_ps (0.693359375f), _mm256_add_ps (z, y));
}

// e^x for x in [-87, 88]: 2^k e^r with k = round (x / ln 2), |r| <= ln 2 / 2 and a degree-7
// polynomial.
QUORVEL_WIDE_KERNEL inline __m256 expBounded (__m256 x) noexcept
{
    const __m256 k = _mm256_round_ps (_mm256_mul_ps (x, _mm256_set1_ps (1.44269504088896341f)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256 r = _mm256_fnmadd_ps (k, _mm256_set1_ps (0.693359375f), x);
    r = _mm256_fnmadd_ps (k, _mm256_set1_ps (-2.12194440e-4f), r);

    __m256 p = _mm256_set1_ps (1.9875691500e-4f);
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (1.3981999507e-3f));
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (8.3334519073e-3f));
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (4.1665795894e-2f));
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (1.6666665459e-1f));
    p = _mm256_fmadd_ps (p, r, _mm256_set1_ps (5.0000001201e-1f));
    p = _mm256_fmadd_ps (p, _mm256_mul_ps (r, r), _mm256_add_ps (r, _mm256_set1_ps (1.0f)));

    const __m256i scale = _mm256_slli_epi32 (_mm256_add_epi32 (_mm256_cvtps_epi32 (k), _mm256_set1_epi32 (127)), 23);
    return _mm256_mul_ps (p, _mm256_castsi256_ps (scale));
}

// tanh x: an odd polynomial below |x| = 0.625, 1 - 2 / (e^2|x| + 1) above, with |x| taken no
// higher than 10 (tanh rounds to +-1 from there).
QUORVEL_WIDE_KERNEL inline __m256 tanhEight (__m256 x) noexcept
{
    const __m256 signMask = _mm256_set1_ps (-0.0f);
    const __m256 magnitude = _mm256_min_ps (_mm256_andnot_ps (signMask, x), _mm256_set1_ps (10.0f));
    const __m256 one = _mm256_set1_ps (1.0f);
    const __m256 large = _mm256_sub_ps (one, _mm256_div_ps (_mm256_set1_ps (2.0f), _mm256_add_ps (expBounded (_mm256_add_ps (magnitude, magnitude)), one)));

    const __m256 z = _mm256_mul_ps (x, x);
    __m256 p = _mm256_set1_ps (-5.70498872745e-3f);
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (2.06390887954e-2f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-5.37397155531e-2f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (1.33314422036e-1f));
    p = _mm256_fmadd_ps (p, z, _mm256_set1_ps (-3.33332819422e-1f));
    const __m256 small = _mm256_fmadd_ps (_mm256_mul_ps (p, z), x, x);

    const __m256 result = _mm256_or_ps (large, _mm256_and_ps (signMask, x));
    return _mm256_blendv_ps (result, small, _mm256_cmp_ps (magnitude, _mm256_set1_ps (0.625f), _CMP_LT_OQ));
}

// x / (1 + x^n)^inverse for positive x, with y = e^(-n |ln x|) and g = ln (1 + y): below 1 it is
// x e^(-inverse g); from 1 on it is e^(k ln x - inverse g) with k = 1 - inverse n, so the large
// logarithms cancel exactly and never overflow.
QUORVEL_WIDE_KERNEL inline __m256 softClip (__m256 x, __m256 n, __m256 inverse, __m256 k) noexcept
{
    const __m256 l = lnPositive (x);
    const __m256 magnitude = _mm256_andnot_ps (_mm256_set1_ps (-0.0f), l);
    const __m256 y = expBounded (_mm256_max_ps (_mm256_mul_ps (_mm256_sub_ps (_mm256_setzero_ps(), n), magnitude), _mm256_set1_ps (-80.0f)));
    const __m256 g = lnPositive (_mm256_add_ps (_mm256_set1_ps (1.0f), y));
    const __m256 above = _mm256_cmp_ps (x, _mm256_set1_ps (1.0f), _CMP_GE_OQ);
    const __m256 scale = _mm256_blendv_ps (x, _mm256_set1_ps (1.0f), above);
    const __m256 power = _mm256_fnmadd_ps (inverse, g, _mm256_and_ps (above, _mm256_mul_ps (k, l)));
    return _mm256_mul_ps (scale, expBounded (power));
}

QUORVEL_WIDE_KERNEL inline __m256 signOf (__m256 v) noexcept { return _mm256_and_ps (v, _mm256_set1_ps (-0.0f)); }

// The amplifier's shaper u / (1 + |u|^n)^(1/n) for eight samples, with the stored float n and 1/n.
// Below |u| = 0.39, 1 + |u|^19.119 rounds to 1, so the shaper passes u; from |u| = 2.5 on the
// result is within 0.03 ulp of +-1 and rounds to it (this also covers |u|^n overflowing in
// float, where the curve's limit is sign (u)).
QUORVEL_WIDE_KERNEL inline __m256 shapeEight (__m256 u, __m256 n, __m256 inverse, __m256 k) noexcept
{
    const __m256 magnitude = _mm256_andnot_ps (_mm256_set1_ps (-0.0f), u);
    const __m256 passes = _mm256_cmp_ps (magnitude, _mm256_set1_ps (0.39f), _CMP_NGE_UQ); // and NaN
    const __m256 saturates = _mm256_cmp_ps (magnitude, _mm256_set1_ps (2.5f), _CMP_GE_OQ);
    const __m256 limit = _mm256_or_ps (_mm256_set1_ps (1.0f), signOf (u));

    if (_mm256_movemask_ps (_mm256_or_ps (passes, saturates)) == 0xff)
        return _mm256_blendv_ps (limit, u, passes);

    const __m256 x = _mm256_min_ps (_mm256_max_ps (magnitude, _mm256_set1_ps (0.39f)), _mm256_set1_ps (2.5f));
    __m256 w = _mm256_or_ps (softClip (x, n, inverse, k), signOf (u));
    w = _mm256_blendv_ps (w, limit, saturates);
    return _mm256_blendv_ps (w, u, passes); // a NaN passes as a NaN
}

QUORVEL_WIDE_KERNEL void runShaper (const AmpModelChannel& amp, float* d, int n) noexcept
{
    if (amp.shaperExponent != 19.119f)
    {
        for (int i = 0; i < n; ++i)
            d[i] = ampShaper (amp.shaperGain * d[i], amp.shaperExponent, amp.shaperInverseExponent);
        return;
    }

    const __m256 gain = _mm256_set1_ps (amp.shaperGain);
    const __m256 exponent = _mm256_set1_ps (amp.shaperExponent);
    const __m256 inverse = _mm256_set1_ps (amp.shaperInverseExponent);
    const __m256 k = _mm256_set1_ps ((float) (1.0 - (double) amp.shaperInverseExponent * amp.shaperExponent));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps (d + i, shapeEight (_mm256_mul_ps (gain, _mm256_loadu_ps (d + i)), exponent, inverse, k));

    if (i < n)
    {
        alignas (32) float tail[8] = {};
        copyTo (d + i, n - i, tail);
        _mm256_store_ps (tail, shapeEight (_mm256_mul_ps (gain, _mm256_load_ps (tail)), exponent, inverse, k));
        copyTo (tail, n - i, d + i);
    }
}

// tanh (1.4 c) of the grind clipper's c for eight driven samples v. Positive half:
// c = v / (1 + v^2.5)^0.4, v itself below 0.001 (1 + v^2.5 rounds to 1) and 1 where v^2.5
// overflows in float; negative half: c = 0.8 tanh (1.25 v).
QUORVEL_WIDE_KERNEL inline __m256 grindEight (__m256 v) noexcept
{
    const __m256 positive = _mm256_cmp_ps (v, _mm256_setzero_ps(), _CMP_GT_OQ);
    const int positiveLanes = _mm256_movemask_ps (positive);
    __m256 c = _mm256_setzero_ps();

    if (positiveLanes != 0)
    {
        const __m256 x = _mm256_min_ps (_mm256_max_ps (v, _mm256_set1_ps (0.001f)), _mm256_set1_ps (2.5e15f));
        const __m256 k = _mm256_set1_ps ((float) (1.0 - (double) 0.4f * 2.5));
        __m256 up = softClip (x, _mm256_set1_ps (2.5f), _mm256_set1_ps (0.4f), k);
        up = _mm256_blendv_ps (up, _mm256_set1_ps (1.0f), _mm256_cmp_ps (v, _mm256_set1_ps (2.5e15f), _CMP_GT_OQ));
        c = _mm256_blendv_ps (up, v, _mm256_cmp_ps (v, _mm256_set1_ps (0.001f), _CMP_LT_OQ));
    }

    if (positiveLanes != 0xff)
    {
        const __m256 down = _mm256_mul_ps (_mm256_set1_ps (0.8f), tanhEight (_mm256_mul_ps (_mm256_set1_ps (1.25f), v)));
        c = _mm256_blendv_ps (down, c, positive);
    }

    const __m256 t = tanhEight (_mm256_mul_ps (_mm256_set1_ps (1.4f), c));
    return _mm256_blendv_ps (t, v, _mm256_cmp_ps (v, v, _CMP_UNORD_Q)); // a NaN stays a NaN
}

// Drive, clipper and tanh of the grind path, eight samples at a time.
QUORVEL_WIDE_KERNEL void runGrindShape (float driveGain, float* d, int n) noexcept
{
    const __m256 drive = _mm256_set1_ps (driveGain);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps (d + i, grindEight (_mm256_mul_ps (_mm256_loadu_ps (d + i), drive)));

    if (i < n)
    {
        alignas (32) float tail[8] = {};
        copyTo (d + i, n - i, tail);
        _mm256_store_ps (tail, grindEight (_mm256_mul_ps (_mm256_load_ps (tail), drive)));
        copyTo (tail, n - i, d + i);
    }
}

QUORVEL_WIDE_KERNEL void runBlock (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* x, int n) noexcept
{
    alignas (32) float ampScratch[margin + maxBlock + margin];
    alignas (32) float grindScratch[margin + maxBlock + margin];
    float* const ampOut = ampScratch + margin;
    float* const grindOut = grindScratch + margin;

    fillZero (ampScratch, margin);
    fillZero (ampOut + n, margin);
    copyTo (x, n, ampOut);

    auto* a = amp.sections.data();
    auto* g = grind.sections.data();
    Biquad* const ampPre[] = { a, a + 1, a + 2, a + 3, a + 4 };
    Biquad* const ampPost[] = { a + 5, a + 6, a + 7, a + 8, a + 9, a + 10, a + 11 };

    if (grindActive)
    {
        Biquad* const grindPre[] = { g + GrindChannel::highPass1, g + GrindChannel::highPass2, g + GrindChannel::prePeak, g + GrindChannel::preLowpass };
        Biquad* const grindPost[] = { g + GrindChannel::highPass3, g + GrindChannel::highPass4, g + GrindChannel::midPeak, g + GrindChannel::toneLowpass, g + GrindChannel::topLowpass };

        fillZero (grindScratch, margin);
        fillZero (grindOut + n, margin);
        copyTo (x, n, grindOut);

        runChains (ampPre, 5, ampOut, grindPre, 4, grindOut, n);
        runShaper (amp, ampOut, n);
        runGrindShape (grind.driveGain, grindOut, n);
        PackedPost (ampPost, grindPost, grind.dcBlocker, grind.postGain).run (ampOut, grindOut, n);
    }
    else
    {
        runChains (ampPre, 5, ampOut, nullptr, 0, nullptr, n);
        runShaper (amp, ampOut, n);
        runChains (ampPost, 7, ampOut, nullptr, 0, nullptr, n);
    }

    // ((1 - mix) x + scale y mix) level, then plus the grind at its level; no fused operations
    // here, so every sample is rounded as the plain formula rounds it.
    const __m256 dry = _mm256_set1_ps (1.0f - amp.mix), scale = _mm256_set1_ps (amp.outputScale);
    const __m256 mix = _mm256_set1_ps (amp.mix), level = _mm256_set1_ps (amp.level);
    const __m256 grindLevel = _mm256_set1_ps (grindActive ? grind.level : 0.0f);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m256 in = _mm256_loadu_ps (x + i);
        const __m256 wet = _mm256_mul_ps (_mm256_mul_ps (scale, _mm256_loadu_ps (ampOut + i)), mix);
        __m256 out = _mm256_mul_ps (_mm256_add_ps (_mm256_mul_ps (dry, in), wet), level);
        if (grindActive)
            out = _mm256_add_ps (out, _mm256_mul_ps (grindLevel, _mm256_loadu_ps (grindOut + i)));
        _mm256_storeu_ps (x + i, out);
    }
    for (; i < n; ++i)
    {
        float out = ((1.0f - amp.mix) * x[i] + amp.outputScale * ampOut[i] * amp.mix) * amp.level;
        if (grindActive)
            out = out + grind.level * grindOut[i];
        x[i] = out;
    }
}
} // namespace

void ampShaperWide (const AmpModelChannel& amp, float* samples, int numSamples) noexcept
{
    runShaper (amp, samples, numSamples);
}

void grindShapeWide (float driveGain, float* samples, int numSamples) noexcept
{
    runGrindShape (driveGain, samples, numSamples);
}

void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += maxBlock)
        runBlock (amp, grind, grindActive, samples + start, numSamples - start < maxBlock ? numSamples - start : maxBlock);
}

#else

void ampShaperWide (const AmpModelChannel& amp, float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = ampShaper (amp.shaperGain * samples[i], amp.shaperExponent, amp.shaperInverseExponent);
}

void grindShapeWide (float driveGain, float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = std::tanh (1.4f * grindClipper (driveGain * samples[i]));
}

void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    processToneStage (amp, grind, grindActive, samples, numSamples);
}

#endif
