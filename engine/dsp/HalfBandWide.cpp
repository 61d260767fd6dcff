/*
 * Runs the two allpass chains of a half-band stage side by side in vectors, to double or halve the
 * sample rate. The up and down functions describe each chain by coefficients, state and strides;
 * runStage then picks the eight-lane pass for two short chains or the general four-lane one.
 * Sections work on staggered samples, so a pass takes extra steps to finish the block. Only the
 * state array and the down path's delay value carry over between blocks.
 */
#include "engine/dsp/HalfBandWide.h"

#if defined(__GNUC__) && defined(__x86_64__)
    #include <immintrin.h>

// Built for AVX2 and only called after a run-time check; nothing here is shared with baseline
// code (anonymous namespace, no standard templates).
    #pragma GCC push_options
    #pragma GCC target("avx2,fma")

namespace
{
constexpr int maxQuads = 4;

// One chain of first-order allpass stages: output = a x + v; v = x - a output, stage by stage,
// in single precision with separate multiplies and adds.
struct AllpassChain
{
    const float* coefficients;
    // One v per stage, read when a block starts and written back when it ends, so that the filters
    // run on across blocks.
    float* state;
    int count;
    const float* in;
    int inStride;
    float* out;
    int outStride;
};

// Both chains of a half-band stage in one pipelined pass: lane l of quad q holds stage
// k = first + 3 - l of its chain, which at step t works on sample t - k; a stage's output reaches
// the next stage through a lane shift one step later.
template <int quads>
void runChains (const AllpassChain (&chains)[2], const int (&quadsOf)[2], int n) noexcept
{
    __m128 a[quads], v[quads], lag[quads], history[quads];
    int chainOf[quads];
    bool starts[quads];
    bool ends[quads];
    __m128i outputLane[quads];

    int q = 0;
    // The last stage of the longer chain trails the input by this many steps, so the pass needs as
    // many extra steps to finish.
    int longest = 0;
    for (int c = 0; c < 2; ++c)
    {
        const auto& chain = chains[c];
        longest = chain.count - 1 > longest ? chain.count - 1 : longest;
        for (int j = 0; j < quadsOf[c]; ++j, ++q)
        {
            alignas (16) float ca[4], cv[4], cl[4];
            for (int l = 0; l < 4; ++l)
            {
                // Lanes run backwards: quad 0 holds stages 3, 2, 1, 0. Lanes past the chain's end
                // get zeros, and their results are neither output nor stored.
                const int k = 4 * j + 3 - l;
                ca[l] = k < chain.count ? chain.coefficients[k] : 0.0f;
                cv[l] = k < chain.count ? chain.state[k] : 0.0f;
                cl[l] = (float) k;
            }
            a[q] = _mm_load_ps (ca);
            v[q] = _mm_load_ps (cv);
            lag[q] = _mm_load_ps (cl);
            // Holds only values in flight within a block, so it can start at zero: stage k first
            // works at step k, when stage k - 1 has already produced sample 0.
            history[q] = _mm_setzero_ps();
            chainOf[q] = c;
            starts[q] = j == 0;
            ends[q] = j == quadsOf[c] - 1;
            // Lane of the chain's last stage, used only in its final quad: with six stages, stage
            // 5 sits in lane 7 - 5 = 2.
            outputLane[q] = _mm_set1_epi32 (4 * j + 3 - (chain.count - 1));
        }
    }

    const __m128 count = _mm_set1_ps ((float) n);

    for (int t = 0; t < n + longest; ++t)
    {
        const bool full = t >= longest && t < n;
        const __m128 now = _mm_set1_ps ((float) t);

    #pragma GCC unroll 4
        // Runs from the last quad down because each quad reads its predecessor's history from the
        // step before; going up would hand it a value one sample too new.
        for (int p = quads - 1; p >= 0; --p)
        {
            const auto& chain = chains[chainOf[p]];
            __m128 previous;
            if (starts[p])
                previous = t < n ? _mm_load_ss (chain.in + t * chain.inStride) : _mm_setzero_ps();
            else
                previous = history[p > 0 ? p - 1 : 0];

            // Lanes 0 to 2 take last step's outputs of lanes 1 to 3, and lane 3 takes the new
            // input or the previous quad's lane 0.
            const __m128 x = _mm_castsi128_ps (_mm_alignr_epi8 (_mm_castps_si128 (previous), _mm_castps_si128 (history[p]), 4));
            const __m128 y = _mm_add_ps (_mm_mul_ps (a[p], x), v[p]);
            const __m128 nv = _mm_sub_ps (x, _mm_mul_ps (a[p], y));

            if (full)
            {
                v[p] = nv;
            }
            else
            {
                const __m128 index = _mm_sub_ps (now, lag[p]);
                const __m128 active = _mm_and_ps (_mm_cmpge_ps (index, _mm_setzero_ps()), _mm_cmplt_ps (index, count));
                // Stages whose sample lies outside the block keep their v; otherwise the lead-in
                // and run-out steps would corrupt the saved state.
                v[p] = _mm_blendv_ps (v[p], nv, active);
            }

            history[p] = y;

            if (ends[p])
            {
                const int i = t - (chain.count - 1);
                if (i >= 0 && i < n)
                    _mm_store_ss (chain.out + i * chain.outStride, _mm_permutevar_ps (y, outputLane[p]));
            }
        }
    }

    q = 0;
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < quadsOf[c]; ++j, ++q)
        {
            alignas (16) float cv[4];
            _mm_store_ps (cv, v[q]);
            for (int l = 0; l < 4; ++l)
            {
                const int k = 4 * j + 3 - l;
                if (k < chains[c].count)
                    chains[c].state[k] = cv[l];
            }
        }
}

// Both chains of a stage, each of at most four sections, in one eight-lane vector: the low half
// holds the first chain, the high half the second, each laid out as in runChains. The shift
// from one section to the next stays within each half.
template <bool masked>
inline void pairStep (const AllpassChain (&chains)[2], __m256 a, __m256& v, __m256& history, __m256 lag, __m256i outputLane, int t, int n) noexcept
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

void runPair (const AllpassChain (&chains)[2], int n) noexcept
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
    // Counts of 3 and 4 give lanes 3 - 2 = 1 and 7 - 3 = 4.
    const __m256i outputLane = _mm256_setr_epi32 (3 - (chains[0].count - 1), 4 + 3 - (chains[1].count - 1), 0, 0, 0, 0, 0, 0);

    const int longest = (chains[0].count > chains[1].count ? chains[0].count : chains[1].count) - 1;
    // A block shorter than the lag gets no unmasked step: n = 2 with a lag of 3 runs steps 0 to 4
    // all masked.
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

void runStage (const AllpassChain (&chains)[2], int n) noexcept
{
    // runPair needs a last section in each chain: a count of 0 would give lane 3 - (0 - 1) = 4,
    // which belongs to the other chain.
    if (chains[0].count <= 4 && chains[1].count <= 4 && chains[0].count > 0 && chains[1].count > 0)
    {
        runPair (chains, n);
        return;
    }

    // Rounded up to whole quads: counts 6 and 5 take 2 + 2, the most that runChains<4> has room
    // for.
    const int quadsOf[2] = { (chains[0].count + 3) / 4, (chains[1].count + 3) / 4 };
    switch (quadsOf[0] + quadsOf[1])
    {
        case 2: runChains<2> (chains, quadsOf, n); break;
        case 3: runChains<3> (chains, quadsOf, n); break;
        default: runChains<4> (chains, quadsOf, n); break;
    }
}
} // namespace

// Each input sample gives two outputs, the direct chain's at even places and the delayed chain's
// at odd ones. out needs room for 2n floats and must not overlap in, as its writes overtake the
// reads.
void halfBandUpWide (const HalfBandStage& stage, float* state, const float* in, float* out, int n) noexcept
{
    const AllpassChain chains[2] = {
        { stage.coefficients, state, stage.directCount, in, 1, out, 2 },
        { stage.coefficients + stage.directCount, state + stage.directCount, stage.delayedCount, in, 1, out + 1, 2 },
    };
    runStage (chains, n);
}

// Reads 2n samples, even ones into the direct chain and odd ones into the delayed chain; scratch
// needs room for n.
void halfBandDownWide (const HalfBandStage& stage, float* state, float& delay, const float* in, float* out, float* scratch, int n) noexcept
{
    const AllpassChain chains[2] = {
        { stage.coefficients, state, stage.directCount, in, 2, out, 1 },
        { stage.coefficients + stage.directCount, state + stage.directCount, stage.delayedCount, in + 1, 2, scratch, 1 },
    };
    runStage (chains, n);

    // The delayed chain's output is used one sample late: with n = 2, out[0] takes the saved
    // delay, out[1] takes scratch[0], and scratch[1] is kept for the next block.
    float previous = delay;
    for (int i = 0; i < n; ++i)
    {
        out[i] = (previous + out[i]) * 0.5f;
        previous = scratch[i];
    }
    delay = previous;
}

    #pragma GCC pop_options

#else

// These write nothing, so a caller in such a build must fill out by other means.
void halfBandUpWide (const HalfBandStage&, float*, const float*, float*, int) noexcept {}
void halfBandDownWide (const HalfBandStage&, float*, float&, const float*, float*, float*, int) noexcept {}

#endif
