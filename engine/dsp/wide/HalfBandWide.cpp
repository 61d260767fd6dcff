#include "engine/dsp/wide/HalfBandWide.h"

#include "engine/dsp/wide/KernelLevel.h"

#if defined(__GNUC__) && defined(__x86_64__)
    #include <immintrin.h>

// The kernels are built for AVX2 and only called after a run-time check; nothing they use is
// shared with baseline code (anonymous namespace, no standard templates).

namespace
{
// One chain of first-order allpass stages: output = a x + v; v = x - a output, stage by stage,
// in single precision with separate multiplies and adds.
struct AllpassChain
{
    const float* coefficients;
    float* state;
    int count;
    const float* in;
    int inStride;
    float* out;
    int outStride;
};

// Both chains of a stage, each of one to four sections, in one eight-lane vector: the low half
// holds the first chain, the high half the second. Lane l of a half holds section k = 3 - l,
// which at step t works on sample t - k; a section's output reaches the next section one step
// later through a lane shift that stays within the half. During the lead-in and run-out some
// lanes have no sample of their own; they keep their state.
template <bool masked>
QUORVEL_WIDE_KERNEL inline void pairStep (const AllpassChain (&chains)[2], __m256 a, __m256& v, __m256& history, __m256 lag, __m256i outputLane, int t, int n) noexcept
{
    __m128 first = _mm_setzero_ps(), second = _mm_setzero_ps();
    if (! masked || t < n)
    {
        first = _mm_load_ss (chains[0].in + t * chains[0].inStride);
        second = _mm_load_ss (chains[1].in + t * chains[1].inStride);
    }

    const __m256 previous = _mm256_set_m128 (second, first);
    const __m256 x = _mm256_castsi256_ps (_mm256_alignr_epi8 (_mm256_castps_si256 (previous), _mm256_castps_si256 (history), 4));
    const __m256 y = _mm256_add_ps (_mm256_mul_ps (a, x), v);
    const __m256 nv = _mm256_sub_ps (x, _mm256_mul_ps (a, y));

    if constexpr (masked)
    {
        const __m256 index = _mm256_sub_ps (_mm256_set1_ps ((float) t), lag);
        const __m256 active = _mm256_and_ps (_mm256_cmp_ps (index, _mm256_setzero_ps(), _CMP_GE_OQ),
                                             _mm256_cmp_ps (index, _mm256_set1_ps ((float) n), _CMP_LT_OQ));
        v = _mm256_blendv_ps (v, nv, active);
    }
    else
    {
        v = nv;
    }

    history = y;

    // Each chain's last section sits in a lane of its own half.
    const __m256 outputs = _mm256_permutevar8x32_ps (y, outputLane);
    const int i0 = t - (chains[0].count - 1), i1 = t - (chains[1].count - 1);
    if (! masked || (i0 >= 0 && i0 < n))
        chains[0].out[i0 * chains[0].outStride] = _mm256_cvtss_f32 (outputs);
    if (! masked || (i1 >= 0 && i1 < n))
        chains[1].out[i1 * chains[1].outStride] = _mm256_cvtss_f32 (_mm256_permute_ps (outputs, 1));
}

QUORVEL_WIDE_KERNEL void runPair (const AllpassChain (&chains)[2], int n) noexcept
{
    alignas (32) float ca[8], cv[8], cl[8];
    for (int c = 0; c < 2; ++c)
        for (int l = 0; l < 4; ++l)
        {
            const int k = 3 - l;
            ca[4 * c + l] = k < chains[c].count ? chains[c].coefficients[k] : 0.0f;
            cv[4 * c + l] = k < chains[c].count ? chains[c].state[k] : 0.0f;
            cl[4 * c + l] = (float) k;
        }

    const __m256 a = _mm256_load_ps (ca), lag = _mm256_load_ps (cl);
    __m256 v = _mm256_load_ps (cv), history = _mm256_setzero_ps();
    const __m256i outputLane = _mm256_setr_epi32 (3 - (chains[0].count - 1), 4 + 3 - (chains[1].count - 1), 0, 0, 0, 0, 0, 0);

    const int longest = (chains[0].count > chains[1].count ? chains[0].count : chains[1].count) - 1;
    const int fullTo = n > longest ? n : longest;
    int t = 0;
    for (; t < longest; ++t)
        pairStep<true> (chains, a, v, history, lag, outputLane, t, n);
    for (; t < fullTo; ++t)
        pairStep<false> (chains, a, v, history, lag, outputLane, t, n);
    for (; t < n + longest; ++t)
        pairStep<true> (chains, a, v, history, lag, outputLane, t, n);

    _mm256_store_ps (cv, v);
    for (int c = 0; c < 2; ++c)
        for (int l = 0; l < 4; ++l)
        {
            const int k = 3 - l;
            if (k < chains[c].count)
                chains[c].state[k] = cv[4 * c + l];
        }
}

} // namespace

void halfBandUpWide (const HalfBandStage& stage, float* state, const float* in, float* out, int n) noexcept
{
    const AllpassChain chains[2] = {
        { stage.coefficients, state, stage.directCount, in, 1, out, 2 },
        { stage.coefficients + stage.directCount, state + stage.directCount, stage.delayedCount, in, 1, out + 1, 2 },
    };
    runPair (chains, n);
}

void halfBandDownWide (const HalfBandStage& stage, float* state, float& delay, const float* in, float* out, float* scratch, int n) noexcept
{
    const AllpassChain chains[2] = {
        { stage.coefficients, state, stage.directCount, in, 2, out, 1 },
        { stage.coefficients + stage.directCount, state + stage.directCount, stage.delayedCount, in + 1, 2, scratch, 1 },
    };
    runPair (chains, n);

    float previous = delay;
    for (int i = 0; i < n; ++i)
    {
        out[i] = (previous + out[i]) * 0.5f;
        previous = scratch[i];
    }
    delay = previous;
}

#else

void halfBandUpWide (const HalfBandStage&, float*, const float*, float*, int) noexcept {}
void halfBandDownWide (const HalfBandStage&, float*, float&, const float*, float*, float*, int) noexcept {}

#endif
