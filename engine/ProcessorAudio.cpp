#include "engine/QuorvelProcessor.h"

// Placeholder until the signal chain lands: audio passes through.
void QuorvelProcessor::prepareToPlay (double, int) {}

void QuorvelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (getTotalNumInputChannels() == 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}
