#include "engine/dsp/ToneStage.h"

#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/PreciseTanh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int maxBlock = 128; // 32 base-rate samples at four times the rate

// grindClipper with cheaper exact-enough pieces: near zero 1 + v^2.5 rounds to exactly 1, so
// the powers are skipped; v^2.5 is v^2 sqrt (v) in double, rounded once like the library's
// power; the negative half's tanh is worked out inline, and from 1.25 v <= -10 on it is exactly
// -1.
inline float clip (float v) noexcept
{
    if (v > 0.0f)
    {
        if (v < 0.001f)
            return v;

        const double vd = (double) v;
        const float p = (float) (vd * vd * std::sqrt (vd));

        if (p > std::numeric_limits<float>::max())
            return 1.0f;

        return v / std::pow (1.0f + p, 0.4f);
    }

    const float x = 1.25f * v;
    return x <= -10.0f ? -0.8f : 0.8f * precise::tanh (x);
}

// The shaper of the amplifier model over a block. Below |u| = 0.39, |u|^19.119 is under 2^-25,
// so 1 + |u|^n rounds to exactly 1 and the shaper passes u unchanged: the powers are skipped.
void runShaper (const AmpModelChannel& amp, float* d, int n) noexcept
{
    const float gain = amp.shaperGain, exponent = amp.shaperExponent, inverse = amp.shaperInverseExponent;
    const bool standardExponent = exponent == 19.119f;
    for (int i = 0; i < n; ++i)
    {
        const float u = gain * d[i];
        d[i] = standardExponent && std::abs (u) < 0.39f ? u : ampShaper (u, exponent, inverse);
    }
}

// Drive, clipper, tanh, DC blocker and post gain of the grind path over a block.
void runGrindNonlinear (GrindChannel& grind, float* d, int n) noexcept
{
    const float drive = grind.driveGain;
    for (int i = 0; i < n; ++i)
        d[i] = 1.4f * clip (d[i] * drive);
    precise::tanhInPlace (d, n);

    const float post = grind.postGain;
    for (int i = 0; i < n; ++i)
        d[i] = grind.dcBlocker.process (d[i]) * post;
}

// The same arithmetic as processAmpSample and processGrindSample, stage by stage over a block:
// the filter chains of both paths share their passes, and the powers and tanh of different
// samples run side by side.
void runBlock (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* x, int n) noexcept
{
    auto* a = amp.sections.data();
    auto* g = grind.sections.data();
    float ampOut[maxBlock], grindOut[maxBlock];
    std::copy (x, x + n, ampOut);

    Biquad* const ampPre[] = { a, a + 1, a + 2, a + 3, a + 4 };
    Biquad* const ampPost[] = { a + 5, a + 6, a + 7, a + 8, a + 9, a + 10, a + 11 };

    if (grindActive)
    {
        Biquad* const grindPre[] = { g + GrindChannel::highPass1, g + GrindChannel::highPass2, g + GrindChannel::prePeak, g + GrindChannel::preLowpass };
        Biquad* const grindPost[] = { g + GrindChannel::highPass3, g + GrindChannel::highPass4, g + GrindChannel::midPeak, g + GrindChannel::toneLowpass, g + GrindChannel::topLowpass };

        std::copy (x, x + n, grindOut);
        runTwoCascades (ampPre, ampOut, grindPre, grindOut, n);
        runShaper (amp, ampOut, n);
        runGrindNonlinear (grind, grindOut, n);
        runTwoCascades (ampPost, ampOut, grindPost, grindOut, n);
    }
    else
    {
        runCascade (ampPre, ampOut, n);
        runShaper (amp, ampOut, n);
        runCascade (ampPost, ampOut, n);
    }

    const float dry = 1.0f - amp.mix, scale = amp.outputScale, mix = amp.mix, level = amp.level;
    for (int i = 0; i < n; ++i)
        ampOut[i] = (dry * x[i] + scale * ampOut[i] * mix) * level;

    if (grindActive)
    {
        const float grindLevel = grind.level;
        for (int i = 0; i < n; ++i)
            x[i] = ampOut[i] + grindLevel * grindOut[i];
    }
    else
    {
        std::copy (ampOut, ampOut + n, x);
    }
}
} // namespace

void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += maxBlock)
        runBlock (amp, grind, grindActive, samples + start, std::min (maxBlock, numSamples - start));
}
