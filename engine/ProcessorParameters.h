#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The twelve parameters as the processor reaches them: found once by ID in the parameter tree,
// each under its own name and type, so that no second list or order has to match the table.
struct ProcessorParameters final
{
    explicit ProcessorParameters (juce::AudioProcessorValueTreeState& apvts);

    juce::AudioParameterFloat& comp;
    juce::AudioParameterFloat& ampDrive;
    juce::AudioParameterFloat& ampPresence;
    juce::AudioParameterFloat& ampBass;
    juce::AudioParameterFloat& ampTreble;
    juce::AudioParameterFloat& grind;
    juce::AudioParameterFloat& scoop;
    juce::AudioParameterBool& cab;
    juce::AudioParameterBool& grindOn;
    juce::AudioParameterFloat& input;
    juce::AudioParameterFloat& output;
    juce::AudioParameterFloat& grindBoost;
};
