#pragma once

#include <juce_graphics/juce_graphics.h>

namespace panelart
{
// The warm white every highlight of the panel hardware is drawn in.
constexpr juce::uint32 creamArgb = 0xfffff0e0;

// withAlpha with the 0..1 clamp made explicit, so out-of-range values never trip the assertion.
inline juce::Colour alphaOf (juce::Colour c, float alpha)
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

inline juce::Colour cream (float alpha) { return alphaOf (juce::Colour (creamArgb), alpha); }
inline juce::Colour black (float alpha) { return alphaOf (juce::Colours::black, alpha); }
inline juce::Colour creamByte (int alpha) { return juce::Colour (creamArgb).withAlpha ((juce::uint8) alpha); }
inline juce::Colour blackByte (int alpha) { return juce::Colours::black.withAlpha ((juce::uint8) alpha); }
} // namespace panelart
