#pragma once

#include <juce_graphics/juce_graphics.h>

struct TunerReadout;

// The LED tuner readout drawn over the amp panel while the tuner is on.
void drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area, const TunerReadout& readout);

// A dark inset with a faint lit lower edge and an inner shadow along the top and left.
void drawRecessedBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, float corner);

// A slanted highlight across the strip's glass; the caller's clip bounds it.
void drawGlassStreak (juce::Graphics& g, juce::Rectangle<float> box, float start, float length, float alpha);

// One slanted seven-segment digit (with split middle bar) in the glyph box.
void drawSevenSegment (juce::Graphics& g, char character, juce::Rectangle<float> glyphBox);
