#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Rubbed-off spots on an ivory pointer line, in the knob's own frame.
struct PointerWear
{
    float width;      // of the pointer line; the spots sit on its two edges
    float top;        // y of its outer end
    float length;
    float along;      // where along the line the spots may start, as a fraction of its length
    float sizeBase;   // spot size as a fraction of the width, plus a random part
    float sizeSpread;
};

// Three spots from a generator seeded with the knob's wear seed; the same seed gives the same spots.
void fillPointerWear (juce::Graphics& g, int wearSeed, const PointerWear& wear,
                      juce::Colour colour, const juce::AffineTransform& transform);

// The rim of a worn knob with three chips out of it, centred on the origin, pointer along -y.
struct ChippedOutline
{
    juce::Path outline;
    std::array<juce::Array<juce::Point<float>>, 3> chips; // outline points inside each chip
};

ChippedOutline makeChippedOutline (int wearSeed, float faceRadius);
