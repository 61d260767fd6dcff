#include "engine/ToneStage.h"

#include "engine/BiquadCascade.h"
#include "engine/PreciseTanh.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int maxBlock = 128; // 32 base-rate samples at four times the rate

// The positive half of grindClipper, with the powers skipped near zero, where 1 + v^2.5 rounds
// to exactly 1.
inline float clipPositive (float v) noexcept
{
    return v < 0.001f ? v : grindClipper (v);
}

// The amplifier model over a block: same arithmetic as processAmpSample, but stage by stage, so
// that the waveshaper's powers for different samples run side by side.
void runAmp (AmpModelChannel& amp, const float* x, float* out, int n) noexcept
{
    auto* s = amp.sections.data();
    std::copy (x, x + n, out);
    runCascade<5> ({ s, s + 1, s + 2, s + 3, s + 4 }, out, n);

    // Below |u| = 0.39, |u|^19.119 is under 2^-25, so 1 + |u|^n rounds to exactly 1 and the
    // shaper passes u unchanged: the powers are skipped there.
    const float gain = amp.shaperGain, exponent = amp.shaperExponent, inverse = amp.shaperInverseExponent;
    const bool standardExponent = exponent == 19.119f;
    for (int i = 0; i < n; ++i)
    {
        const float u = gain * out[i];
        out[i] = standardExponent && std::abs (u) < 0.39f ? u : ampShaper (u, exponent, inverse);
    }

    runCascade<7> ({ s + 5, s + 6, s + 7, s + 8, s + 9, s + 10, s + 11 }, out, n);

    const float dry = 1.0f - amp.mix, scale = amp.outputScale, mix = amp.mix, level = amp.level;
    for (int i = 0; i < n; ++i)
        out[i] = (dry * x[i] + scale * out[i] * mix) * level;
}

void runGrind (GrindChannel& grind, const float* x, float* out, int n) noexcept
{
    auto& s = grind.sections;
    std::copy (x, x + n, out);

    runCascade<4> ({ &s[GrindChannel::highPass1], &s[GrindChannel::highPass2], &s[GrindChannel::prePeak], &s[GrindChannel::preLowpass] }, out, n);

    // The clipper's negative half, 0.8 tanh (1.25 v), for the whole block at once (the
    // positive samples work out tanh (0) there and take their own branch below).
    const float drive = grind.driveGain;
    float negative[maxBlock];
    for (int i = 0; i < n; ++i)
    {
        out[i] *= drive;
        negative[i] = 1.25f * std::min (out[i], 0.0f);
    }
    precise::tanhInPlace (negative, n);

    for (int i = 0; i < n; ++i)
        out[i] = 1.4f * (out[i] > 0.0f ? clipPositive (out[i]) : 0.8f * negative[i]);
    precise::tanhInPlace (out, n);

    const float post = grind.postGain;
    for (int i = 0; i < n; ++i)
        out[i] = grind.dcBlocker.process (out[i]) * post;

    runCascade<5> ({ &s[GrindChannel::highPass3], &s[GrindChannel::highPass4], &s[GrindChannel::midPeak], &s[GrindChannel::toneLowpass], &s[GrindChannel::topLowpass] }, out, n);
}
} // namespace

void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const int n = std::min (maxBlock, numSamples - start);
        float* x = samples + start;
        float ampOut[maxBlock];
        runAmp (amp, x, ampOut, n);

        if (grindActive)
        {
            float grindOut[maxBlock];
            runGrind (grind, x, grindOut, n);
            const float level = grind.level;
            for (int i = 0; i < n; ++i)
                x[i] = ampOut[i] + level * grindOut[i];
        }
        else
        {
            std::copy (ampOut, ampOut + n, x);
        }
    }
}
