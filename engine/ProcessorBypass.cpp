#include "engine/QuorvelProcessor.h"

void QuorvelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processHostBlock (buffer, false);
}

// The host's own bypass: the dry input on every output channel, delayed by the latency.
void QuorvelProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processHostBlock (buffer, true);
}

void QuorvelProcessor::processHostBlock (juce::AudioBuffer<float>& buffer, bool hostBypass)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    const int bufferChannels = buffer.getNumChannels();
    const int processed = std::min ({ getTotalNumOutputChannels(), 2, bufferChannels });

    if (oversampler == nullptr) // not prepared: nothing to run the chain with
    {
        if (hostBypass)
        {
            copyMonoInput (buffer, processed);
            const float m = bufferChannels > 0 ? buffer.getMagnitude (0, n) : 0.0f;
            inputLevel.store (m);
            outputLevel.store (m);
            gainReductionDb.store (0.0f);
            for (int ch = processed; ch < bufferChannels; ++ch)
                buffer.clear (ch, 0, n);
        }

        reportValuesAfterBlock();
        return;
    }

    // Each output carries the input that feeds it in processing.
    copyMonoInput (buffer, processed);
    feedTuner (buffer);

    const float bypassInputPeak = hostBypass && bufferChannels > 0 ? buffer.getMagnitude (0, n) : 0.0f;

    // The first block after preparing starts in the state the host asks for: nothing was heard
    // before it to fade from.
    const float dryTarget = hostBypass ? 1.0f : 0.0f;
    if (! hostBypassKnown)
    {
        hostDryMix = dryTarget;
        hostBypassKnown = true;
    }

    ChainReadings readings;
    const int capacity = std::max (1, bypassDry.getNumSamples());

    for (int start = 0; start < n; start += capacity)
    {
        const int length = std::min (capacity, n - start);
        juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), processed, start, length);

        if (hostDryMix == 0.0f && dryTarget == 0.0f)
        {
            bypassDelay.record (part.getArrayOfReadPointers(), processed, length);
            readings.add (runChain (part));
            continue;
        }

        // While the host bypasses it the chain keeps running on the input, so that coming back
        // finds its filters, envelopes and oversampler where the sound is now.
        for (int ch = 0; ch < processed; ++ch)
            bypassDry.copyFrom (ch, 0, part, ch, 0, length);
        bypassDelay.process (bypassDry.getArrayOfWritePointers(), processed, length);

        readings.add (runChain (part));

        if (hostDryMix == 1.0f && dryTarget == 1.0f)
            for (int ch = 0; ch < processed; ++ch)
                part.copyFrom (ch, 0, bypassDry, ch, 0, length);
        else
            fadeTowardsDry (part, dryTarget);
    }

    if (hostBypass)
    {
        inputLevel.store (bypassInputPeak);
        outputLevel.store (bypassInputPeak);
        gainReductionDb.store (0.0f);
    }
    else
    {
        gainReductionDb.store (readings.gainReduction);
        inputLevel.store (readings.inputPeak);
        outputLevel.store (readings.outputPeak);
    }

    for (int ch = processed; ch < bufferChannels; ++ch)
        buffer.clear (ch, 0, n);

    reportValuesAfterBlock();
}

// Mixes the processed part with the delayed dry input in bypassDry, moving the mix one step a
// sample towards the target; at a mix of 1 the part is the dry input exactly.
void QuorvelProcessor::fadeTowardsDry (juce::AudioBuffer<float>& part, float dryTarget) noexcept
{
    const int n = part.getNumSamples();
    const int channels = part.getNumChannels();

    float* wet[2] = { channels > 0 ? part.getWritePointer (0) : nullptr, channels > 1 ? part.getWritePointer (1) : nullptr };
    const float* dry[2] = { bypassDry.getReadPointer (0), bypassDry.getReadPointer (1) };

    for (int i = 0; i < n; ++i)
    {
        hostDryMix = dryTarget > hostDryMix ? std::min (hostDryMix + hostFadeStep, 1.0f)
                                            : std::max (hostDryMix - hostFadeStep, 0.0f);

        for (int ch = 0; ch < channels; ++ch)
            wet[ch][i] = (1.0f - hostDryMix) * wet[ch][i] + hostDryMix * dry[ch][i];
    }
}
