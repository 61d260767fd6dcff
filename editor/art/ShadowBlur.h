#pragma once

#include <juce_graphics/juce_graphics.h>

// juce::DropShadow's blur, step for step (the framework keeps it private): 2 r passes of a
// rounded three-tap mean along each row, then along each column, of a single-channel image.
// The rows (and then the columns) are independent, so they can be shared among threads with
// the same result.
void blurLikeDropShadow (juce::Image& singleChannel, int radius, bool onWorkerThreads = false);

// What juce::DropShadow::drawForPath draws on a graphics context whose clip holds the whole
// shadow, with the blur shared among worker threads.
void drawDropShadowForPath (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path);
