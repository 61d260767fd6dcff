#include "engine/QuorvelProcessor.h"

void QuorvelProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    const int bufferChannels = buffer.getNumChannels();
    const int processed = std::min ({ getTotalNumOutputChannels(), 2, bufferChannels });

    // Each output carries the input that feeds it in processing, as late as the processed sound.
    copyMonoInput (buffer, processed);

    if (oversampler != nullptr) // the tuner's filters are designed by the preparation
        feedTuner (buffer);

    const float m = buffer.getMagnitude (0, n);
    inputLevel.store (m);
    outputLevel.store (m);
    gainReductionDb.store (0.0f);

    if (n > 0)
        bypassDelay.process (buffer.getArrayOfWritePointers(), processed, n);

    for (int ch = processed; ch < bufferChannels; ++ch)
        buffer.clear (ch, 0, n);
}
