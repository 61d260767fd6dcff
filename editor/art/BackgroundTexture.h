#pragma once

#include <juce_graphics/juce_graphics.h>

// The grained, softly lit backdrop behind the panel: an opaque RGB image at two pixels per view
// unit (2 * viewWidth x 2 * viewHeight), the same for the same size and theme.
juce::Image makeBackgroundTexture (int viewWidth, int viewHeight, bool lightTheme);
