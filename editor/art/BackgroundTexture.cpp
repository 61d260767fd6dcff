#include "editor/art/BackgroundTexture.h"
#include "editor/art/ArtMemory.h"
#include "editor/art/NoiseGrid.h"
#include "editor/art/WorkerThreads.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr juce::uint64 randomMask = 0xffffffffffffull;
constexpr juce::uint64 randomMultiplier = 0x5deece66dull;

// juce::Random's generator moved on by steps draws at once: its state is x -> (a x + c) mod 2^48,
// and n steps compose into one such map.
juce::uint64 randomStateAfter (juce::uint64 seed, juce::uint64 steps)
{
    juce::uint64 a = randomMultiplier, c = 11, totalA = 1, totalC = 0;

    for (; steps > 0; steps >>= 1)
    {
        if ((steps & 1) != 0)
        {
            totalA = (totalA * a) & randomMask;
            totalC = (totalC * a + c) & randomMask;
        }
        c = (c * a + c) & randomMask;
        a = (a * a) & randomMask;
    }

    return (totalA * seed + totalC) & randomMask;
}

// juce::Random::nextFloat step for step, kept inline for the three draws of every pixel.
struct RandomFloats
{
    juce::uint64 state;

    float next() noexcept
    {
        state = (state * randomMultiplier + 11) & randomMask;
        const auto result = (float) (juce::uint32) (state >> 16) / ((float) std::numeric_limits<juce::uint32>::max() + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }
};

// NoiseGrid::sample with what depends only on the column or only on the row worked out once:
// the same operations on the same values, so the same results.
struct GridAxis
{
    std::vector<int> first, second; // grid indices (columns) or offsets (rows, times cols)
    std::vector<float> weight; // the smoothstep of the fraction

    GridAxis (const NoiseGrid& grid, int length, int limit, int stride)
        : first ((size_t) length), second ((size_t) length), weight ((size_t) length)
    {
        for (int i = 0; i < length; ++i)
        {
            const float g = (float) i / (float) grid.cellSize;
            const int whole = (int) g;
            const float t = g - (float) whole;
            first[(size_t) i] = juce::jmin (whole, limit - 1) * stride;
            second[(size_t) i] = juce::jmin (whole + 1, limit - 1) * stride;
            weight[(size_t) i] = t * t * (3.0f - 2.0f * t);
        }
    }
};

struct FastGrid
{
    FastGrid (const NoiseGrid& gridToUse, int width, int height)
        : grid (gridToUse), columns (grid, width, grid.cols, 1), rows (grid, height, grid.rows, grid.cols)
    {
    }

    float sample (int x, int y) const noexcept
    {
        const auto* values = grid.values.data();
        const auto c0 = columns.first[(size_t) x], c1 = columns.second[(size_t) x];
        const auto r0 = rows.first[(size_t) y], r1 = rows.second[(size_t) y];
        const float sx = columns.weight[(size_t) x];
        const float top = values[r0 + c0] + (values[r0 + c1] - values[r0 + c0]) * sx;
        const float bottom = values[r1 + c0] + (values[r1 + c1] - values[r1 + c0]) * sx;
        return top + (bottom - top) * rows.weight[(size_t) y];
    }

    const NoiseGrid& grid;
    const GridAxis columns, rows;
};
} // namespace

juce::Image makeBackgroundTexture (int viewWidth, int viewHeight, bool lightTheme)
{
    const int W = 2 * viewWidth;
    const int H = 2 * viewHeight;

    if (W <= 0 || H <= 0)
        return {};

    auto image = makeArtImage (juce::Image::RGB, W, H);

    const NoiseGrid broadGrid (260, W, H, 11);
    const NoiseGrid middleGrid (90, W, H, 23);
    const NoiseGrid fineGrid (28, W, H, 37);
    const FastGrid broad (broadGrid, W, H), middle (middleGrid, W, H), fine (fineGrid, W, H);
    constexpr juce::uint64 grainSeed = 690614;

    const float fw = (float) W, fh = (float) H;
    const float lightX = 0.18f * fw, lightY = 0.05f * fh;
    const float lightReach = 0.95f * fw;
    const float blueOffset = lightTheme ? -4.0f : 1.2f;
    const float grainAmount = lightTheme ? 6.0f : 9.0f;
    const float vignetteAmount = lightTheme ? 1.2f : 1.0f;

    // What depends on the column alone.
    std::vector<float> dxSquared ((size_t) W), vxSquared ((size_t) W);
    for (int x = 0; x < W; ++x)
    {
        const float dx = (float) x - lightX;
        const float vx = (float) x / fw - 0.5f;
        dxSquared[(size_t) x] = dx * dx;
        vxSquared[(size_t) x] = vx * vx;
    }

    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        // The grain takes one random sequence through the whole image, three draws a pixel, row
        // after row; each row starts its part of the sequence where the rows before it end, so
        // the rows can be shared among a few threads.
        auto shadeRow = [&] (int y)
        {
            RandomFloats grainRandom { randomStateAfter (grainSeed, 3ull * (juce::uint64) W * (juce::uint64) y) };
            const float fy = (float) y;
            const float dy = fy - lightY;
            const float dySquared = dy * dy;
            const float vy = fy / fh - 0.5f;
            const float vySquared = vy * vy;
            auto* pixel = reinterpret_cast<juce::PixelRGB*> (data.getLinePointer (y));

            for (int x = 0; x < W; ++x, ++pixel)
            {
                float grain = grainRandom.next();
                grain += grainRandom.next();
                grain += grainRandom.next();
                grain -= 1.5f;

                const float d = std::sqrt (dxSquared[(size_t) x] + dySquared);
                const float q = d / lightReach;
                const float L = 15.0f * std::exp (-2.2f * q * q);

                const float v = (vySquared + vxSquared[(size_t) x]) * 2.0f - 0.1f;
                const float vignette = juce::jmax (v, 0.0f) * -14.0f * vignetteAmount;

                const float noise = 5.5f * broad.sample (x, y) + 3.5f * middle.sample (x, y) + 1.6f * fine.sample (x, y);
                const float base = lightTheme ? L * 1.1f + 206.0f : L + 15.0f;

                const float a = base + vignette + noise + grain * grainAmount;
                const float k = L * 0.11f;

                auto channel = [] (float value)
                { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (value)); };
                pixel->setARGB (255, channel (a + k), channel (a + 0.25f * k), channel (a + blueOffset - 0.8f * k));
            }
        };

        std::atomic<int> nextRow { 0 };
        runOnWorkerThreads ([&]
                            {
                                for (int y = nextRow++; y < H; y = nextRow++)
                                    shadeRow (y); });
    }

    // Specks: seven draws each, in this order, whatever the branch. Each is filled within a clip
    // around it: the renderer sizes its scratch table by the clip, and the pixels are the same.
    juce::Graphics g (image);
    juce::Random speckRandom (31337);
    const int count = (4 * viewWidth * viewHeight) / 900;

    for (int i = 0; i < count; ++i)
    {
        float u[7];
        for (auto& value : u)
            value = speckRandom.nextFloat();

        const float size = 0.8f + u[0] * 2.2f * u[1];
        const juce::Rectangle<float> speck (u[6] * fw, u[5] * fh, size, size * (0.6f + 0.4f * u[4]));

        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (speck.getSmallestIntegerContainer().expanded (2));
        g.setColour (u[2] < 0.3f ? juce::Colours::white.withAlpha (0.03f + u[3] * 0.04f)
                                 : juce::Colours::black.withAlpha (0.1f + u[3] * 0.18f));
        g.fillEllipse (speck);
    }

    return image;
}
