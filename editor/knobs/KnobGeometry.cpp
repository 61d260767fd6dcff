/*
 * Fits the largest centred square into the slider's bounds: 100 by 60 at (0, 0) gives a side of 60
 * and a centre of (50, 30).
 */
#include "editor/knobs/KnobGeometry.h"

// The rotation comes before the translation, so shapes drawn around the origin turn about the
// knob's centre.
KnobGeometry::KnobGeometry (int x, int y, int width, int height, float pointerAngle)
    : side ((float) juce::jmin (width, height)),
      outerRadius (side / 2.0f),
      cx ((float) x + ((float) width - side) / 2.0f + outerRadius),
      cy ((float) y + ((float) height - side) / 2.0f + outerRadius),
      angle (pointerAngle),
      faceRadius (outerRadius - 2.0f),
      transform (juce::AffineTransform::rotation (pointerAngle).translated (cx, cy))
{
}
