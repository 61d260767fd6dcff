#pragma once

#include <juce_graphics/juce_graphics.h>

// An image drawn stretched into a rectangle, kept at one pixel per device pixel for contexts that
// are not scaled (the editor at scale 1), so that each paint is a plain copy instead of a
// resampling pass. The copy is made with the same framework call, so the pixels are the same.
struct ScaledImageCache
{
    juce::Image scaled;
    juce::Image source; // held, so that its pixels cannot be replaced unnoticed at the same address
    juce::Rectangle<int> area;
};

void drawImageStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, ScaledImageCache& cache);
