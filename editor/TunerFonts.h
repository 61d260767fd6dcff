#pragma once

#include <juce_graphics/juce_graphics.h>

#include "BinaryData.h"

// Stand-in for the look-and-feel's bold font maker until it lands.
inline juce::Font makeTunerLampFont()
{
    static auto bold = juce::Typeface::createSystemTypefaceFor (BinaryData::JostBold_ttf, BinaryData::JostBold_ttfSize);
    return juce::Font (bold).withHeight (28.0f);
}
