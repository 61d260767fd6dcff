#pragma once

#include <juce_core/juce_core.h>

// Stand-in until the view lands with its own readout.
struct TunerReadout
{
    float frequency = 0.0f;
    float cents = 0.0f;
    juce::String noteName;
    int octave = 0;
    int holdTicks = 0;
    float recent[5] {};
    int recentCount = 0;
};
