#include "engine/dsp/ToneStage.h"

#include <limits>

#if defined(__GNUC__) && defined(__x86_64__)
    #include <immintrin.h>
    #include <sleef.h>

// Everything below is built for AVX2 with FMA and only ever called after a run-time check. It
// stays in an anonymous namespace (and includes nothing further), so no inline function that
// baseline code might share is ever emitted in this form.
    #pragma GCC push_options
    #pragma GCC target("avx2,fma")

// The library's AVX2 builds (1.0 ulp); its header declares them only for builds that target AVX2.
extern "C"
{
    __m256 Sleef_powf8_u10avx2 (__m256, __m256);
    __m256 Sleef_tanhf8_u10avx2 (__m256);
}

namespace
{
// Plain loops and ternaries only in here: a standard template instantiated in this region could
// be merged with the baseline one.
inline void fillZero (float* d, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        d[i] = 0.0f;
}

inline void copyTo (const float* from, int n, float* to) noexcept
{
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
}

constexpr int maxBlock = 128;  // 32 base-rate samples at four times the rate
constexpr int margin = 8;      // scratch room before and after a block
constexpr int maxQuads = 4;

// Up to sixteen sections in one pipelined pass, four to a vector. Lane l of quad q holds section
// first + 3 - l of its chain, which at step t works on sample t - (first + 3 - l): within a step
// the lanes are independent and their four samples sit next to each other, lane order matching
// memory order. During the lead-in and run-out some lanes have no sample of their own; they work
// on the scratch margins and keep their state.
struct QuadPass
{
    __m256d b0[maxQuads], b1[maxQuads], b2[maxQuads], a1[maxQuads], a2[maxQuads], s1[maxQuads], s2[maxQuads];
    __m256d laneOffset[maxQuads];
    float* block[maxQuads];
    int offset[maxQuads]; // lane 0's
    Biquad* owner[maxQuads][4];
    int quads = 0;
    int lastOffset = 0;

    // A chain of count sections run in series over block (with margins either side).
    void addChain (Biquad* const* sections, int count, float* data) noexcept
    {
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
            laneOffset[q] = _mm256_set_pd (first, first + 1, first + 2, first + 3);
            block[q] = data;
            offset[q] = first + 3;
            lastOffset = lastOffset > first + 3 ? lastOffset : first + 3;
        }
    }

    void storeStates() const noexcept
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

// One section step per lane, in double with fused multiply-adds: y = b0 x + s1,
// s1 = b1 x + s2 - a1 y, s2 = b2 x - a2 y. The recursion through s1 is two fused operations long.
// The states live in registers for the whole pass.
template <int quads, bool masked>
inline void step (const QuadPass& c, float* const (&where)[quads], __m256d (&s1)[quads], __m256d (&s2)[quads], int t, __m256d count) noexcept
{
    #pragma GCC unroll 4
    for (int q = 0; q < quads; ++q)
    {
        float* d = where[q] + t;
        const __m256d x = _mm256_cvtps_pd (_mm_loadu_ps (d));
        const __m256d y = _mm256_fmadd_pd (c.b0[q], x, s1[q]);
        const __m256d n1 = _mm256_fnmadd_pd (c.a1[q], y, _mm256_fmadd_pd (c.b1[q], x, s2[q]));
        const __m256d n2 = _mm256_fnmadd_pd (c.a2[q], y, _mm256_mul_pd (c.b2[q], x));

        if constexpr (masked)
        {
            const __m256d index = _mm256_sub_pd (_mm256_set1_pd ((double) t), c.laneOffset[q]);
            const __m256d active = _mm256_and_pd (_mm256_cmp_pd (index, _mm256_setzero_pd(), _CMP_GE_OQ),
                                                  _mm256_cmp_pd (index, count, _CMP_LT_OQ));
            s1[q] = _mm256_blendv_pd (s1[q], n1, active);
            s2[q] = _mm256_blendv_pd (s2[q], n2, active);
        }
        else
        {
            s1[q] = n1;
            s2[q] = n2;
        }

        _mm_storeu_ps (d, _mm256_cvtpd_ps (y));
    }
}

template <int quads>
void runPass (QuadPass& c, int n) noexcept
{
    __m256d s1[quads], s2[quads];
    float* where[quads];
    for (int q = 0; q < quads; ++q)
    {
        s1[q] = c.s1[q];
        s2[q] = c.s2[q];
        where[q] = c.block[q] - c.offset[q];
    }

    const __m256d count = _mm256_set1_pd ((double) n);
    const int fullFrom = c.lastOffset, fullTo = n > c.lastOffset ? n : c.lastOffset;
    int t = 0;
    for (; t < fullFrom; ++t)
        step<quads, true> (c, where, s1, s2, t, count);
    for (; t < fullTo; ++t)
        step<quads, false> (c, where, s1, s2, t, count);
    for (; t < n + c.lastOffset; ++t)
        step<quads, true> (c, where, s1, s2, t, count);

    for (int q = 0; q < quads; ++q)
    {
        c.s1[q] = s1[q];
        c.s2[q] = s2[q];
    }
    c.storeStates();
}

void runChains (Biquad* const* first, int firstCount, float* firstData, Biquad* const* second, int secondCount, float* secondData, int n) noexcept
{
    QuadPass c;
    c.addChain (first, firstCount, firstData);
    if (second != nullptr)
        c.addChain (second, secondCount, secondData);

    switch (c.quads)
    {
        case 1: runPass<1> (c, n); break;
        case 2: runPass<2> (c, n); break;
        case 3: runPass<3> (c, n); break;
        default: runPass<4> (c, n); break;
    }
}

inline __m256 signOf (__m256 v) noexcept { return _mm256_and_ps (v, _mm256_set1_ps (-0.0f)); }

// The amplifier's shaper, eight samples at a time (the scratch margin takes the overhang).
// Below |u| = 0.39, 1 + |u|^19.119 rounds to 1, so the shaper passes u unchanged; where |u|^n
// overflows the curve's limit is sign (u).
void runShaper (const AmpModelChannel& amp, float* d, int n) noexcept
{
    const __m256 gain = _mm256_set1_ps (amp.shaperGain);
    const __m256 exponent = _mm256_set1_ps (amp.shaperExponent);
    const __m256 inverse = _mm256_set1_ps (amp.shaperInverseExponent);
    const __m256 one = _mm256_set1_ps (1.0f);
    const __m256 largest = _mm256_set1_ps (std::numeric_limits<float>::max());
    const bool standardExponent = amp.shaperExponent == 19.119f;
    const __m256 passLimit = _mm256_set1_ps (standardExponent ? 0.39f : 0.0f);

    for (int i = 0; i < n; i += 8)
    {
        const __m256 u = _mm256_mul_ps (gain, _mm256_loadu_ps (d + i));
        const __m256 magnitude = _mm256_andnot_ps (_mm256_set1_ps (-0.0f), u);
        const __m256 passes = _mm256_cmp_ps (magnitude, passLimit, _CMP_LT_OQ);

        if (_mm256_movemask_ps (passes) == 0xff)
        {
            _mm256_storeu_ps (d + i, u);
            continue;
        }

        const __m256 p = Sleef_powf8_u10avx2 (magnitude, exponent);
        __m256 w = _mm256_div_ps (u, Sleef_powf8_u10avx2 (_mm256_add_ps (one, p), inverse));
        w = _mm256_blendv_ps (w, _mm256_or_ps (one, signOf (u)), _mm256_cmp_ps (p, largest, _CMP_GT_OQ));
        _mm256_storeu_ps (d + i, _mm256_blendv_ps (w, u, passes));
    }
}

// Drive, clipper and tanh of the grind path, eight samples at a time, then its DC blocker and
// post gain sample by sample. Positive half: v / (1 + v^2.5)^0.4 with v^2.5 = v^2 sqrt (v) in
// double rounded once, v itself below 0.001 and 1 where v^2.5 overflows; negative half:
// 0.8 tanh (1.25 v).
void runGrindNonlinear (GrindChannel& grind, float* d, int n) noexcept
{
    const __m256 drive = _mm256_set1_ps (grind.driveGain);
    const __m256 one = _mm256_set1_ps (1.0f);
    const __m256 largest = _mm256_set1_ps (std::numeric_limits<float>::max());

    for (int i = 0; i < n; i += 8)
    {
        const __m256 v = _mm256_mul_ps (_mm256_loadu_ps (d + i), drive);
        const __m256 positive = _mm256_cmp_ps (v, _mm256_setzero_ps(), _CMP_GT_OQ);
        const int positiveLanes = _mm256_movemask_ps (positive);

        __m256 c = _mm256_setzero_ps();

        if (positiveLanes != 0)
        {
            const __m256d lo = _mm256_cvtps_pd (_mm256_castps256_ps128 (v));
            const __m256d hi = _mm256_cvtps_pd (_mm256_extractf128_ps (v, 1));
            const __m128 pLo = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_mul_pd (lo, lo), _mm256_sqrt_pd (lo)));
            const __m128 pHi = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_mul_pd (hi, hi), _mm256_sqrt_pd (hi)));
            const __m256 p = _mm256_set_m128 (pHi, pLo);

            __m256 up = _mm256_div_ps (v, Sleef_powf8_u10avx2 (_mm256_add_ps (one, p), _mm256_set1_ps (0.4f)));
            up = _mm256_blendv_ps (up, one, _mm256_cmp_ps (p, largest, _CMP_GT_OQ));
            up = _mm256_blendv_ps (up, v, _mm256_cmp_ps (v, _mm256_set1_ps (0.001f), _CMP_LT_OQ));
            c = up;
        }

        if (positiveLanes != 0xff)
        {
            const __m256 down = _mm256_mul_ps (_mm256_set1_ps (0.8f), Sleef_tanhf8_u10avx2 (_mm256_mul_ps (_mm256_set1_ps (1.25f), v)));
            c = _mm256_blendv_ps (down, c, positive);
        }

        _mm256_storeu_ps (d + i, Sleef_tanhf8_u10avx2 (_mm256_mul_ps (_mm256_set1_ps (1.4f), c)));
    }

    const float post = grind.postGain;
    for (int i = 0; i < n; ++i)
        d[i] = grind.dcBlocker.process (d[i]) * post;
}

void runBlock (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* x, int n) noexcept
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
        runGrindNonlinear (grind, grindOut, n);
        runChains (ampPost, 7, ampOut, grindPost, 5, grindOut, n);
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

void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += maxBlock)
        runBlock (amp, grind, grindActive, samples + start, numSamples - start < maxBlock ? numSamples - start : maxBlock);
}

    #pragma GCC pop_options

#else

void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    processToneStage (amp, grind, grindActive, samples, numSamples);
}

#endif
