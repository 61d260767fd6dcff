#pragma once

#include <juce_core/juce_core.h>

// The tuner's display state: written by the pitch detector on the view's timer,
// drawn by the tuner display. The reading is current while holdTicks > 0.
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
