#pragma once

#include <vector>

// A grid of random values in [-1, 1) for smooth value noise.
struct NoiseGrid
{
    NoiseGrid (int cellSizeToUse, int width, int height, int seed);

    // Smoothstep-interpolated value at a pixel position.
    float sample (float x, float y) const;

    int cols = 0;
    int rows = 0;
    std::vector<float> values;
    int cellSize = 1;
};
