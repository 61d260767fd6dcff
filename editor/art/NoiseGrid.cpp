/*
 * Smooth value noise: the constructor fills a seeded lattice of random values once and sampling
 * only reads it, so equal arguments repeat the same field.
 */
#include "editor/art/NoiseGrid.h"

#include <juce_core/juce_core.h>

// The two spare columns and rows cover the truncated cell and its far neighbour: width 100 with
// cells of 30 gives 5 columns, and x = 99 reads columns 3 and 4.
NoiseGrid::NoiseGrid (int cellSizeToUse, int width, int height, int seed)
    : cols (width / cellSizeToUse + 2),
      rows (height / cellSizeToUse + 2),
      cellSize (cellSizeToUse)
{
    juce::Random random (seed);
    values.resize ((size_t) cols * (size_t) rows);

    for (auto& v : values)
        v = random.nextFloat() * 2.0f - 1.0f;
}

float NoiseGrid::sample (float x, float y) const
{
    const float gx = x / (float) cellSize;
    const float gy = y / (float) cellSize;
    const int ix = (int) gx;
    const int iy = (int) gy;
    const float fx = gx - (float) ix;
    const float fy = gy - (float) iy;

    auto smooth = [] (float t) { return t * t * (3.0f - 2.0f * t); };
    auto v = [this] (int c, int r)
    {
        return values[(size_t) (juce::jmin (r, rows - 1) * cols + juce::jmin (c, cols - 1))];
    };

    const float sx = smooth (fx);
    const float top = v (ix, iy) + (v (ix + 1, iy) - v (ix, iy)) * sx;
    const float bottom = v (ix, iy + 1) + (v (ix + 1, iy + 1) - v (ix, iy + 1)) * sx;
    return top + (bottom - top) * smooth (fy);
}
