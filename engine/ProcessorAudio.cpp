/*
 * Runs one part of audio through the effect chain in place. runChain cuts the part into short
 * slices, and processSlice takes each through input trim, compressor, oversampled tone stage,
 * scoop, output trim and cabinet. Smoothers, envelopes and filter states carry over between
 * slices, so slices must run in time order. Afterwards runChain measures the whole part, drops it
 * if it isn't finite and mutes it for the tuner. feedTuner reads the same buffer, so it has to
 * come before the chain overwrites it.
 */
#include "engine/QuorvelProcessor.h"

#include "engine/dsp/FloatCompare.h"
#include "engine/dsp/GainCurves.h"
#include "engine/dsp/ToneStage.h"

#include <limits>

namespace
{
// Parameters and trim gains update once per slice, so this sets how finely they move: 100 samples
// run as 32, 32, 32 and 4.
constexpr int sliceLength = 32;

// A trim gain: nothing for (nearly) unity, silence for (nearly) zero.
void applyTrim (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length, float gain)
{
    if (nearlyEqual (gain, 1.0f))
        return;

    const bool silence = nearlyEqual (gain, 0.0f);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* d = buffer.getWritePointer (ch, start);
        if (silence)
            juce::FloatVectorOperations::clear (d, length);
        else
            juce::FloatVectorOperations::multiply (d, gain, length);
    }
}

void runSection (Biquad& section, float* d, int length) noexcept
{
    for (int i = 0; i < length; ++i)
        d[i] = section.processSample (d[i]);
}

// Scoop, output trim and cabinet in one pass with the cabinet one sample behind, so that their
// recursions overlap; the same arithmetic as running them one after another.
void runPostFilters (PostEqChannel& post, float* d, int length, float gain) noexcept
{
    const bool unity = nearlyEqual (gain, 1.0f);
    const bool silence = nearlyEqual (gain, 0.0f);
    float pending = 0.0f;

    // The last sample has no later step to finish it, hence the call after the loop. For length 3:
    // scoop 0; scoop 1, cabinet 0; scoop 2, cabinet 1; cabinet 2.
    for (int i = 0; i < length; ++i)
    {
        float s = post.scoopFilter.processSample (d[i]);
        if (! unity)
            s = silence ? 0.0f : s * gain;
        if (i > 0)
            d[i - 1] = post.cabFilter.processSample (pending);
        pending = s;
    }

    if (length > 0)
        d[length - 1] = post.cabFilter.processSample (pending);
}

bool isFinite (const Biquad& b) noexcept { return std::isfinite (b.s1) && std::isfinite (b.s2); }

float finiteOrZero (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }
} // namespace

// An unsupported level is ignored and the current one stays.
void QuorvelProcessor::setKernelLevel (KernelLevel level) noexcept
{
    if (kernelLevelSupported (level))
        kernelLevel.store (level, std::memory_order_relaxed);
}

QuorvelProcessor::ChainReadings QuorvelProcessor::runChain (juce::AudioBuffer<float>& part)
{
    const int n = part.getNumSamples();
    const int processed = part.getNumChannels();
    ChainReadings readings;

    if (processed == 0)
        return readings;

    // The samples stay as they are, so one magnitude serves both peaks. No slice runs, and the
    // tuner mute below isn't reached.
    if (bypassed.load())
    {
        readings.inputPeak = readings.outputPeak = part.getMagnitude (0, n);
        return readings;
    }

    // A mono input feeds two identical channels through identical state: compute one, copy it.
    const bool monoToStereo = getTotalNumInputChannels() == 1 && processed == 2;
    const int chainChannels = monoToStereo ? 1 : processed;

    for (int start = 0; start < n; start += sliceLength)
        processSlice (part, chainChannels, start, std::min (n - start, sliceLength), readings.inputPeak, readings.gainReduction);

    if (monoToStereo && n > 0)
        part.copyFrom (1, 0, part, 0, 0, n);

    // Peak and finiteness over the whole part in one pass.
    bool finite = true;
    for (int ch = 0; ch < processed; ++ch)
    {
        const float* d = part.getReadPointer (ch);
        for (int i = 0; i < n; ++i)
        {
            const float a = std::abs (d[i]);
            // Both NaN and infinity fail this comparison. std::max keeps its first argument
            // against a NaN, so only an infinity can get into the peak.
            finite = finite && a <= std::numeric_limits<float>::max();
            readings.outputPeak = std::max (readings.outputPeak, a);
        }
    }

    if (! finite)
    {
        // A NaN or infinite sample from the host would poison every filter for good: drop the
        // part and restart the chain from silence at the present parameter values.
        part.clear();
        readings.outputPeak = 0.0f;
        readings.inputPeak = finiteOrZero (readings.inputPeak);
        readings.gainReduction = finiteOrZero (readings.gainReduction);
        resetChainState();
    }

    // Muting after the chain has run keeps filters and envelopes following the input, and the
    // input peak and gain reduction stay real.
    if (tunerEnabled.load() && tunerMutesOutput.load())
    {
        part.clear();
        readings.outputPeak = 0.0f;
    }

    return readings;
}

// With one input and two processed channels, channel 1 gets a copy of channel 0; with two inputs
// the loop does nothing. A buffer flagged as cleared is already silent everywhere.
void QuorvelProcessor::copyMonoInput (juce::AudioBuffer<float>& buffer, int processed)
{
    const int n = buffer.getNumSamples();

    if (n > 0 && ! buffer.hasBeenCleared())
        for (int ch = getTotalNumInputChannels(); ch < processed; ++ch)
            buffer.copyFrom (ch, 0, buffer, 0, 0, n);
}

void QuorvelProcessor::feedTuner (const juce::AudioBuffer<float>& buffer)
{
    if (! tunerEnabled.load() || buffer.getNumChannels() == 0)
        return;

    pushTunerSamples (tunerFeed, tunerFilters, buffer.getReadPointer (0), buffer.getNumSamples());

    // A non-finite input sample would otherwise stop the tuner for good.
    if (! isFinite (tunerFilters[0]) || ! isFinite (tunerFilters[1]))
        for (auto& filter : tunerFilters)
            filter.clearState();
}

void QuorvelProcessor::processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length, float& blockInputPeak, float& blockGainReduction)
{
    updateDspParameters (length);

    // A fade down to zero still counts as active until the smoother settles. The state is reset
    // only on the change from inactive to active, so the stage doesn't resume from old values.
    const bool active = grindSmoother.getCurrentValue() > 0.0001f || grindSmoother.isSmoothing();
    if (active && ! grindActive)
        for (auto& grind : grindChannels)
            resetGrindState (grind);
    grindActive = active;

    // One value is taken for the whole slice and the rest are skipped, so the smoother still
    // advances by length: 1 + 31 for a full slice.
    const float inputGain = juce::Decibels::decibelsToGain (inputSmoother.getNextValue());
    inputSmoother.skip (length - 1);
    applyTrim (buffer, numChannels, start, length, inputGain);

    float* channels[2] = { buffer.getWritePointer (0, start), numChannels > 1 ? buffer.getWritePointer (1, start) : nullptr };

    for (int i = 0; i < length; ++i)
    {
        // The louder channel drives one shared gain, which keeps the stereo balance.
        float p = 0.0f;
        for (int ch = 0; ch < numChannels; ++ch)
            p = std::max (p, std::abs (channels[ch][i]));
        blockInputPeak = std::max (blockInputPeak, p);

        float gain = 1.0f;
        if (compAmount <= 0.0f)
        {
            gainReductionNow = 0.0f;
        }
        else
        {
            // The floor keeps log10 away from zero; silence reads as -180 dB.
            const float level = 20.0f * std::log10 (std::max (p * detectorGain, 1e-9f));
            const float r = compressorCurve (level);
            // Each envelope uses the attack coefficient while the reduction rises and its own
            // release while it falls. With fast at 2 dB and slow at 6 dB the blend is 0.7 + 3.9 =
            // 4.6 dB.
            const float kSlow = r > envelopeSlow ? attackCoeff : releaseCoeffSlow;
            envelopeSlow = envelopeSlow * kSlow + (1.0f - kSlow) * r;
            const float kFast = r > envelopeFast ? attackCoeff : releaseCoeffFast;
            envelopeFast = envelopeFast * kFast + (1.0f - kFast) * r;
            gainReductionNow = 0.35f * envelopeFast + 0.65f * envelopeSlow;
            gain = std::pow (10.0f, (compMakeupDb + compDriveDb - gainReductionNow) * 0.05f);
        }

        // Colouring grows with gain reduction, from 0.04 at none to 0.184 at 12 dB and above.
        const float a = 0.04f + 0.012f * std::min (gainReductionNow, 12.0f);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float v = gain * channels[ch][i];
            // Only the added square and cube terms are clamped; v itself passes in full. At a =
            // 0.04, v = 1 gives 1.0268 and v = -1 gives -0.9468. That asymmetry shifts the mean,
            // which the DC blocker takes out.
            const float c = std::clamp (v, -1.5f, 1.5f);
            const float y = v + a * c * c - 0.33f * a * c * c * c;
            channels[ch][i] = compDcBlockers[(size_t) ch].process (y);
        }

        blockGainReduction = std::max (blockGainReduction, gainReductionNow);
    }

    // Read once per slice, so upsampling and downsampling use the same oversampler even if the
    // level changes meanwhile.
    const bool wide = getKernelLevel() == KernelLevel::wide;

    if (wide)
    {
        wideOversampler.processUp (channels, numChannels, length);
        for (int ch = 0; ch < numChannels; ++ch)
            processToneStageWide (ampChannels[(size_t) ch], grindChannels[(size_t) ch], grindActive, wideOversampler.upsampled (ch), 4 * length);
        wideOversampler.processDown (channels, numChannels, length);
    }
    else
    {
        // The block is a view into buffer, so downsampling writes the result back over the slice.
        // A full slice of 32 samples gives the tone stage 128.
        auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, (size_t) numChannels).getSubBlock ((size_t) start, (size_t) length);
        auto& os = numChannels == 1 ? *monoOversampler : *oversampler;
        auto upsampled = os.processSamplesUp (block);

        for (int ch = 0; ch < numChannels; ++ch)
            processToneStage (ampChannels[(size_t) ch], grindChannels[(size_t) ch], grindActive, upsampled.getChannelPointer ((size_t) ch), 4 * length);

        os.processSamplesDown (block);
    }

    const float outputGain = juce::Decibels::decibelsToGain (outputSmoother.getNextValue());
    outputSmoother.skip (length - 1);

    if (wide)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            runPostFilters (postEqChannels[(size_t) ch], channels[ch], length, outputGain);
        return;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        runSection (postEqChannels[(size_t) ch].scoopFilter, channels[ch], length);

    // The trim sits between scoop and cabinet, as in runPostFilters; keep both orders the same.
    applyTrim (buffer, numChannels, start, length, outputGain);

    for (int ch = 0; ch < numChannels; ++ch)
        runSection (postEqChannels[(size_t) ch].cabFilter, channels[ch], length);
}
