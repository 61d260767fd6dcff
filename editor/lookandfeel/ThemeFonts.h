#pragma once

#include <juce_graphics/juce_graphics.h>

// The two embedded Jost typefaces, made once from the binary resources and kept until the
// framework shuts down. All fonts of the editor are made with makeFont and makeBoldFont.

/** Jost Medium, from the embedded font data. */
juce::Typeface::Ptr getRegularTypeface();

/** Jost Bold, from the embedded font data. */
juce::Typeface::Ptr getBoldTypeface();

/** A font of the given height in the regular typeface. */
juce::Font makeFont (float height);

/** A font of the given height in the bold typeface. */
juce::Font makeBoldFont (float height);
