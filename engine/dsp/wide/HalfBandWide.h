#pragma once

// The allpass coefficients of one half-band stage: the direct path's first-order sections, then
// the delayed path's; one to four in each path.
struct HalfBandStage
{
    const float* coefficients = nullptr;
    int directCount = 0;
    int delayedCount = 0;
};

// One stage up, built for AVX2: each of the n input samples goes through the direct path into
// out[2i] and through the delayed path into out[2i + 1]. state holds one value per section.
void halfBandUpWide (const HalfBandStage& stage, float* state, const float* in, float* out, int n) noexcept;

// One stage down, built for AVX2: in[2i] through the direct path and in[2i + 1] through the
// delayed path; out[i] = (the delayed output of the sample before + the direct output) * 0.5.
// scratch takes n samples.
void halfBandDownWide (const HalfBandStage& stage, float* state, float& delay, const float* in, float* out, float* scratch, int n) noexcept;
