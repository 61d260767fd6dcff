#include "engine/ToneStage.h"

#include "engine/BiquadCascade.h"

#include <algorithm>

namespace
{
constexpr int maxBlock = 128; // 32 base-rate samples at four times the rate

// The amplifier model over a block: same arithmetic as processAmpSample, but stage by stage, so
// that the waveshaper's powers for different samples run side by side.
void runAmp (AmpModelChannel& amp, const float* x, float* out, int n) noexcept
{
    std::copy (x, x + n, out);
    runCascade<5> (amp.sections.data(), out, n);

    const float gain = amp.shaperGain, exponent = amp.shaperExponent, inverse = amp.shaperInverseExponent;
    for (int i = 0; i < n; ++i)
        out[i] = ampShaper (gain * out[i], exponent, inverse);

    runCascade<4> (amp.sections.data() + 5, out, n);
    runCascade<3> (amp.sections.data() + 9, out, n);

    const float dry = 1.0f - amp.mix, scale = amp.outputScale, mix = amp.mix, level = amp.level;
    for (int i = 0; i < n; ++i)
        out[i] = (dry * x[i] + scale * out[i] * mix) * level;
}

void runGrind (GrindChannel& grind, const float* x, float* out, int n) noexcept
{
    auto& s = grind.sections;
    std::copy (x, x + n, out);

    // highPass1, highPass2, then prePeak, preLowpass: two pairs that sit apart in the array.
    runCascade<2> (&s[GrindChannel::highPass1], out, n);
    runCascade<2> (&s[GrindChannel::prePeak], out, n);

    const float drive = grind.driveGain;
    for (int i = 0; i < n; ++i)
        out[i] = std::tanh (1.4f * grindClipper (out[i] * drive));

    const float post = grind.postGain;
    for (int i = 0; i < n; ++i)
        out[i] = grind.dcBlocker.process (out[i]) * post;

    runCascade<2> (&s[GrindChannel::highPass3], out, n);
    runCascade<3> (&s[GrindChannel::midPeak], out, n);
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
