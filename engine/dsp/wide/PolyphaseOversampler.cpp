/*
 * Takes each channel from the base rate to four times it and back through two stages, the first
 * between one and two times the rate, the second between two and four. Preparing must come first,
 * since it designs the filters and sizes the buffers. A block then goes up into the last buffer
 * and comes down from there through the stages in reverse. Filter states and one-sample delays
 * carry over between calls, so blocks must arrive in order until a reset.
 */
#include "engine/dsp/wide/PolyphaseOversampler.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
// The framework's coefficients for one direction of one stage: every direct-path section, then
// the delayed path's sections after its leading delay.
void design (std::vector<float>& coefficients, HalfBandStage& stage, float transitionWidth, float stopbandDb)
{
    auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopbandDb);
    coefficients.clear();
    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);
    // Starts at 1 because element 0 is the delay; on the way down the kernel keeps that sample in
    // stage.delay instead.
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    const int total = (int) coefficients.size();
    // Points into the vector, so it is taken after the last push_back, which may move the data.
    stage.coefficients = coefficients.data();
    // An odd total gives the direct path the extra section: 7 makes 4 direct and 3 delayed.
    stage.delayedCount = total / 2;
    stage.directCount = total - stage.delayedCount;

    // The wide kernels hold each path in four lanes; these designs need two to four.
    jassert (stage.delayedCount >= 1 && stage.directCount <= 4);
}
} // namespace

void PolyphaseOversampler::prepare (int maximumBlock)
{
    // The framework's maximum-quality figures for stage n: transition widths 0.10 and 0.12
    // (halved for the first stage), stopbands -90 and -75 dB plus 10 dB per stage.
    for (size_t n = 0; n < stages.size(); ++n)
    {
        auto& stage = stages[n];
        const float first = n == 0 ? 0.5f : 1.0f;
        design (stage.upCoefficients, stage.up, 0.10f * first, -90.0f + 10.0f * (float) n);
        design (stage.downCoefficients, stage.down, 0.12f * first, -75.0f + 10.0f * (float) n);

        for (auto& state : stage.upState)
            state.assign (stage.upCoefficients.size(), 0.0f);
        for (auto& state : stage.downState)
            state.assign (stage.downCoefficients.size(), 0.0f);
    }

    capacity = maximumBlock;
    for (size_t n = 0; n < stageBuffers.size(); ++n)
        for (auto& buffer : stageBuffers[n])
            buffer.assign ((size_t) maximumBlock * (n == 0 ? 2u : 4u), 0.0f);
    // Twice the block, because the second stage's way down puts 2 n delayed-path outputs here.
    scratch.assign ((size_t) maximumBlock * 2u, 0.0f);

    // The states are zero already; this also clears the delays, which nothing above touches.
    reset();
}

void PolyphaseOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        for (auto& state : stage.upState)
            std::fill (state.begin(), state.end(), 0.0f);
        for (auto& state : stage.downState)
            std::fill (state.begin(), state.end(), 0.0f);
        stage.delay.fill (0.0f);
    }
}

void PolyphaseOversampler::snapToZero (std::vector<float>& values) noexcept
{
    // The test is negated so that a NaN, which fails both comparisons, becomes zero too and cannot
    // stay in the recursion.
    for (auto& v : values)
        if (! (v < -1.0e-8f || v > 1.0e-8f))
            v = 0.0f;
}

void PolyphaseOversampler::processUp (const float* const* channels, int numChannels, int n) noexcept
{
    jassert (n <= capacity && numChannels <= maxChannels);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        halfBandUpWide (stages[0].up, stages[0].upState[(size_t) ch].data(), channels[ch], stageBuffers[0][(size_t) ch].data(), n);
        snapToZero (stages[0].upState[(size_t) ch]);
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        halfBandUpWide (stages[1].up, stages[1].upState[(size_t) ch].data(), stageBuffers[0][(size_t) ch].data(), stageBuffers[1][(size_t) ch].data(), 2 * n);
        snapToZero (stages[1].upState[(size_t) ch]);
    }
}

void PolyphaseOversampler::processDown (float* const* channels, int numChannels, int n) noexcept
{
    jassert (n <= capacity && numChannels <= maxChannels);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& stage = stages[1];
        // Turns 4 n samples into 2 n, overwriting what the first stage left in its buffer on the
        // way up.
        halfBandDownWide (stage.down, stage.downState[(size_t) ch].data(), stage.delay[(size_t) ch], stageBuffers[1][(size_t) ch].data(), stageBuffers[0][(size_t) ch].data(), scratch.data(), 2 * n);
        snapToZero (stage.downState[(size_t) ch]);
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& stage = stages[0];
        halfBandDownWide (stage.down, stage.downState[(size_t) ch].data(), stage.delay[(size_t) ch], stageBuffers[0][(size_t) ch].data(), channels[ch], scratch.data(), n);
        snapToZero (stage.downState[(size_t) ch]);
    }
}
