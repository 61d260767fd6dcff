/*
 * Prepares the signal chain for a sample rate and block size, and turns parameter values into
 * coefficients and gains. prepareToPlay builds the oversamplers, sets the latency and sizes the
 * buffers, then has resetChainState clear the filter and envelope memory and start the smoothers
 * at the present parameter values. That ends in updateDspParameters with zero samples, which makes
 * the first designs. With a positive count, updateDspParameters advances the smoothers and
 * redesigns the amp and grind stages if their smoothed inputs have moved.
 */
#include "engine/QuorvelProcessor.h"

#include "engine/dsp/FloatCompare.h"
#include "engine/dsp/GainCurves.h"

namespace
{
constexpr int sliceLength = 32;
// Long enough that switching the host's bypass makes no step of its own in a bass note.
constexpr double hostFadeSeconds = 0.01;

void setTarget (juce::SmoothedValue<float>& smoother, float value)
{
    // JUCE starts a full-length ramp for a new target, so an unchanged one is left alone and the
    // ramp under way ends on time.
    if (! nearlyEqual (value, smoother.getTargetValue()))
        smoother.setTargetValue (value);
}

bool sameInputs (const AmpInputs& a, const AmpInputs& b)
{
    // Exact equality is enough because a finished linear ramp returns its target itself, so the
    // inputs match again once a knob rests. A field added to AmpInputs must be compared here too,
    // or its changes cause no redesign.
    return a.drive == b.drive && a.presence == b.presence && a.bass == b.bass && a.treble == b.treble && a.mix == b.mix && a.level == b.level;
}

bool sameInputs (const GrindInputs& a, const GrindInputs& b)
{
    return a.drive == b.drive && a.lowCut == b.lowCut && a.mid == b.mid && a.tone == b.tone && a.level == b.level;
}
} // namespace

void QuorvelProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    using Oversampler = juce::dsp::Oversampling<float>;
    // The second argument is a power of two: 2^2 = 4 times the host rate, the factor
    // resetChainState uses for the amp and grind.
    oversampler = std::make_unique<Oversampler> (2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false);
    oversampler->initProcessing ((size_t) std::max (maximumExpectedSamplesPerBlock, sliceLength));
    monoOversampler = std::make_unique<Oversampler> (1, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false);
    // Sized for one slice, so it must not be handed more than 32 samples at once.
    monoOversampler->initProcessing ((size_t) sliceLength);
    wideOversampler.prepare (sliceLength);
    // With integer latency off, the filters' delay can be fractional, while the host takes whole
    // samples. The dry delay reads the rounded figure back, so this must come first.
    setLatencySamples ((int) std::lround (oversampler->getLatencyInSamples()));
    bypassDelay.prepare (getLatencySamples());
    bypassDry.setSize (2, std::max (maximumExpectedSamplesPerBlock, sliceLength));
    // At 48000 Hz the fade lasts 480 samples and the step is 1/480. The lower bound of 1 prevents
    // a division by zero.
    hostFadeStep = 1.0f / (float) std::max (1L, std::lround (hostFadeSeconds * sampleRate));
    hostBypassKnown = false;

    baseSampleRate = sampleRate;
    prepareTunerFeed (tunerFeed, tunerFilters, sampleRate);
    resetChainState();
}

// Everything prepareToPlay sets apart from the oversampler's construction, the latency and the
// tuner's ring and history; allocates nothing, so the audio thread may call it.
void QuorvelProcessor::resetChainState()
{
    const double fs = baseSampleRate;

    // The time constant of 0.28 ms is 13.44 samples at 48000 Hz, which gives exp (-1 / 13.44),
    // about 0.93.
    attackCoeff = (float) std::exp (-1.0 / (fs * 0.00028));
    releaseCoeffSlow = (float) std::exp (-1.0 / (fs * 0.05));
    releaseCoeffFast = (float) std::exp (-1.0 / (fs * 0.03));
    envelopeSlow = 0.0f;
    envelopeFast = 0.0f;

    for (auto* os : { oversampler.get(), monoOversampler.get() })
        if (os != nullptr)
            os->reset();
    wideOversampler.reset();

    for (auto& filter : tunerFilters)
        filter.clearState();

    for (size_t ch = 0; ch < 2; ++ch)
    {
        compDcBlockers[ch].coefficient = DcBlocker::coefficientForRate (fs);
        compDcBlockers[ch].clearState();

        auto& amp = ampChannels[ch];
        amp.sampleRate = 4.0 * fs;
        for (auto& section : amp.sections)
            section.clearState();

        auto& grind = grindChannels[ch];
        grind.sampleRate = 4.0 * fs;
        // This blocker runs on oversampled audio, so its coefficient is for four times the rate,
        // unlike the compressor's above.
        grind.dcBlocker.coefficient = DcBlocker::coefficientForRate (4.0 * fs);
        resetGrindState (grind);

        auto& post = postEqChannels[ch];
        post.sampleRate = fs;
        post.lastScoop = -1.0f;
        post.lastCab = -1.0f;
        updatePostEq (post, 0.0f, 0.0f);
        post.scoopFilter.clearState();
        post.cabFilter.clearState();
    }

    const auto startAt = [fs] (juce::SmoothedValue<float>& smoother, double seconds, float value)
    {
        smoother.reset (fs, seconds);
        // Current value and target are set together, so a reset starts no ramp.
        smoother.setCurrentAndTargetValue (value);
    };

    startAt (compSmoother, 0.05, parameters.comp.get());
    startAt (driveSmoother, 0.05, parameters.ampDrive.get());
    startAt (presenceSmoother, 0.05, parameters.ampPresence.get());
    startAt (bassSmoother, 0.05, parameters.ampBass.get());
    startAt (trebleSmoother, 0.05, parameters.ampTreble.get());
    startAt (grindSmoother, 0.03, parameters.grindOn.get() ? parameters.grind.get() : 0.0f);
    startAt (outputSmoother, 0.05, parameters.output.get());
    startAt (inputSmoother, 0.05, parameters.input.get());
    startAt (scoopSmoother, 0.05, parameters.scoop.get());
    startAt (cabSmoother, 0.08, parameters.cab.get() ? 1.0f : 0.0f);
    startAt (boostSmoother, 0.05, parameters.grindBoost.get());

    grindActive = grindSmoother.getCurrentValue() > 0.0f;
    // The inputs may equal the last designed ones although the sample rate has changed; comparing
    // them alone would then keep coefficients for the old rate.
    designsValid = false;
    updateDspParameters (0);
}

void QuorvelProcessor::updateDspParameters (int numSamples)
{
    setTarget (compSmoother, parameters.comp.get());
    setTarget (driveSmoother, parameters.ampDrive.get());
    setTarget (presenceSmoother, parameters.ampPresence.get());
    setTarget (bassSmoother, parameters.ampBass.get());
    setTarget (trebleSmoother, parameters.ampTreble.get());
    setTarget (grindSmoother, parameters.grindOn.get() ? parameters.grind.get() : 0.0f);
    setTarget (outputSmoother, parameters.output.get());
    setTarget (inputSmoother, parameters.input.get());
    setTarget (scoopSmoother, parameters.scoop.get());
    setTarget (cabSmoother, parameters.cab.get() ? 1.0f : 0.0f);
    setTarget (boostSmoother, parameters.grindBoost.get());

    // skip returns the value reached after numSamples, so what is derived from it stays constant
    // until the next call. The input and output smoothers only get targets here and are not
    // advanced.
    compAmount = std::clamp (compSmoother.skip (numSamples), 0.0f, 10.0f);
    compDriveDb = 3.0f * compAmount;
    compMakeupDb = compressorCurve (compDriveDb - 18.0f) - compDriveDb;
    // Decibels to linear gain, 0.05 being 1/20: an amount of 5 gives 15 dB and a gain of about
    // 5.6.
    detectorGain = std::pow (10.0f, compDriveDb * 0.05f);

    const float scoop = scoopSmoother.skip (numSamples);
    const float cab = cabSmoother.skip (numSamples);
    for (auto& post : postEqChannels)
        updatePostEq (post, scoop, cab);

    const float drive = driveSmoother.skip (numSamples);
    const float presence = presenceSmoother.skip (numSamples);
    const float bass = bassSmoother.skip (numSamples);
    const float treble = trebleSmoother.skip (numSamples);
    const float boost = boostSmoother.skip (numSamples);
    const float grind = grindSmoother.skip (numSamples);

    const AmpInputs ampInputs { drive, presence, mapBassKnob (bass), treble, 10.0f, 5.0f };
    // Only the level varies: boost 5 and grind 4 give 1.5 * 2 = 3, and a grind that is switched
    // off glides to 0.
    const GrindInputs grindInputs { 7.0f, 581.0f, 4.0f, 5.0f, (boost * 0.1f + 1.0f) * (grind * 0.5f) };

    // The designers are pure and both channels get the same inputs, so an unchanged input set
    // leaves the coefficients as they are and channel 1 can take channel 0's.
    const bool ampMoved = ! designsValid || ! sameInputs (ampInputs, designedAmpInputs);
    const bool grindMoved = ! designsValid || ! sameInputs (grindInputs, designedGrindInputs);

    if (ampMoved)
    {
        updateAmpModel (ampChannels[0], ampInputs);
        auto& other = ampChannels[1];
        // Coefficients only: assigning the whole channel would overwrite channel 1's filter memory
        // with channel 0's.
        for (size_t i = 0; i < other.sections.size(); ++i)
            other.sections[i].copyCoefficientsFrom (ampChannels[0].sections[i]);
        other.shaperGain = ampChannels[0].shaperGain;
        other.shaperExponent = ampChannels[0].shaperExponent;
        other.shaperInverseExponent = ampChannels[0].shaperInverseExponent;
        other.outputScale = ampChannels[0].outputScale;
        other.mix = ampChannels[0].mix;
        other.level = ampChannels[0].level;
        designedAmpInputs = ampInputs;
    }

    if (grindMoved)
    {
        updateGrind (grindChannels[0], grindInputs);
        auto& other = grindChannels[1];
        for (size_t i = 0; i < other.sections.size(); ++i)
            other.sections[i].copyCoefficientsFrom (grindChannels[0].sections[i]);
        // The DC blocker is left out because resetChainState sets its coefficient per channel and
        // its state belongs to this channel's signal.
        other.driveGain = grindChannels[0].driveGain;
        other.postGain = grindChannels[0].postGain;
        other.level = grindChannels[0].level;
        designedGrindInputs = grindInputs;
    }

    designsValid = true;
}
