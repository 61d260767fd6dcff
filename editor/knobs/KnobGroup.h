#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One knob of the main view with its name above it. The attachment is declared last so it
// is released before the label and the slider it listens to.
struct KnobGroup
{
    juce::Slider slider;
    juce::Label label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};
