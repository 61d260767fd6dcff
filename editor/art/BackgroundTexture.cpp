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

// NoiseGrid::sample over whole rows: the interpolation along each row between the grid's two
// rows around it is worked out once for every row between those two, then only blended by the
// row's own weight. The same operations on the same values, so the same results.
class GridRows
{
public:
    GridRows (const NoiseGrid& gridToUse, int width)
        : grid (gridToUse), top ((size_t) width), span ((size_t) width), columnWeight ((size_t) width), firstColumn ((size_t) width), secondColumn ((size_t) width)
    {
        for (int x = 0; x < width; ++x)
        {
            const float g = (float) x / (float) grid.cellSize;
            const int whole = (int) g;
            const float t = g - (float) whole;
            firstColumn[(size_t) x] = juce::jmin (whole, grid.cols - 1);
            secondColumn[(size_t) x] = juce::jmin (whole + 1, grid.cols - 1);
            columnWeight[(size_t) x] = t * t * (3.0f - 2.0f * t);
        }
    }

    // Makes row y current; returns the row's own weight.
    float moveTo (int y)
    {
        const float g = (float) y / (float) grid.cellSize;
        const int whole = (int) g;
        const float t = g - (float) whole;

        if (whole != currentCell)
        {
            currentCell = whole;
            const auto* upper = grid.values.data() + (size_t) (juce::jmin (whole, grid.rows - 1) * grid.cols);
            const auto* lower = grid.values.data() + (size_t) (juce::jmin (whole + 1, grid.rows - 1) * grid.cols);
            for (size_t x = 0; x < top.size(); ++x)
            {
                const auto c0 = (size_t) firstColumn[x], c1 = (size_t) secondColumn[x];
                const float sx = columnWeight[x];
                const float upperValue = upper[c0] + (upper[c1] - upper[c0]) * sx;
                const float lowerValue = lower[c0] + (lower[c1] - lower[c0]) * sx;
                top[x] = upperValue;
                span[x] = lowerValue - upperValue;
            }
        }

        return t * t * (3.0f - 2.0f * t);
    }

    float sample (size_t x, float rowWeight) const noexcept { return top[x] + span[x] * rowWeight; }

private:
    const NoiseGrid& grid;
    std::vector<float> top, span, columnWeight;
    std::vector<int> firstColumn, secondColumn;
    int currentCell = -1;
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

        // Runs of rows are shared among a few threads. The grain takes one random sequence
        // through the whole image, three draws a pixel, row after row; each run starts its part
        // of the sequence where the rows before it end.
        constexpr int rowsPerRun = 16;
        std::atomic<int> nextRun { 0 };

        runOnWorkerThreads ([&]
                            {
                                GridRows broad (broadGrid, W), middle (middleGrid, W), fine (fineGrid, W);
                                std::vector<float> grain ((size_t) W), light ((size_t) W);

                                for (int first = rowsPerRun * nextRun++; first < H; first = rowsPerRun * nextRun++)
                                {
                                    RandomFloats grainRandom { randomStateAfter (grainSeed, 3ull * (juce::uint64) W * (juce::uint64) first) };

                                    for (int y = first; y < juce::jmin (H, first + rowsPerRun); ++y)
                                    {
                                        const float fy = (float) y;
                                        const float dy = fy - lightY;
                                        const float dySquared = dy * dy;
                                        const float vy = fy / fh - 0.5f;
                                        const float vySquared = vy * vy;
                                        const float broadWeight = broad.moveTo (y), middleWeight = middle.moveTo (y), fineWeight = fine.moveTo (y);

                                        for (size_t x = 0; x < (size_t) W; ++x)
                                        {
                                            float g = grainRandom.next();
                                            g += grainRandom.next();
                                            g += grainRandom.next();
                                            grain[x] = g - 1.5f;

                                            const float d = std::sqrt (dxSquared[x] + dySquared);
                                            const float q = d / lightReach;
                                            light[x] = 15.0f * std::exp (-2.2f * q * q);
                                        }

                                        auto* pixel = reinterpret_cast<juce::PixelRGB*> (data.getLinePointer (y));
                                        for (size_t x = 0; x < (size_t) W; ++x, ++pixel)
                                        {
                                            const float L = light[x];
                                            const float v = (vySquared + vxSquared[x]) * 2.0f - 0.1f;
                                            const float vignette = juce::jmax (v, 0.0f) * -14.0f * vignetteAmount;

                                            const float noise = 5.5f * broad.sample (x, broadWeight) + 3.5f * middle.sample (x, middleWeight)
                                                                + 1.6f * fine.sample (x, fineWeight);
                                            const float base = lightTheme ? L * 1.1f + 206.0f : L + 15.0f;

                                            const float a = base + vignette + noise + grain[x] * grainAmount;
                                            const float k = L * 0.11f;

                                            auto channel = [] (float value)
                                            { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (value)); };
                                            pixel->setARGB (255, channel (a + k), channel (a + 0.25f * k), channel (a + blueOffset - 0.8f * k));
                                        }
                                    }
                                } });
    }

    // Specks: seven draws each, in this order, whatever the branch. They are filled band by band
    // of rows on the drawing threads, each within a clip around it and its band: the renderer
    // sizes its scratch table by the clip, and a pixel's coverage does not depend on the rows
    // around it, so the pixels are those of one pass over the whole image.
    struct Speck
    {
        juce::Rectangle<float> area;
        juce::Colour colour;
    };
    std::vector<Speck> specks;
    juce::Random speckRandom (31337);
    const int count = (4 * viewWidth * viewHeight) / 900;

    for (int i = 0; i < count; ++i)
    {
        float u[7];
        for (auto& value : u)
            value = speckRandom.nextFloat();

        const float size = 0.8f + u[0] * 2.2f * u[1];
        specks.push_back ({ { u[6] * fw, u[5] * fh, size, size * (0.6f + 0.4f * u[4]) },
                            u[2] < 0.3f ? juce::Colours::white.withAlpha (0.03f + u[3] * 0.04f)
                                        : juce::Colours::black.withAlpha (0.1f + u[3] * 0.18f) });
    }

    constexpr int bandHeight = 64;
    std::atomic<int> nextBand { 0 };
    runOnWorkerThreads ([&]
                        {
                            for (int top = bandHeight * nextBand++; top < H; top = bandHeight * nextBand++)
                            {
                                const juce::Rectangle<int> band (0, top, W, juce::jmin (bandHeight, H - top));
                                juce::Graphics g (image);
                                for (const auto& speck : specks)
                                {
                                    const auto clip = speck.area.getSmallestIntegerContainer().expanded (2).getIntersection (band);
                                    if (clip.isEmpty())
                                        continue;
                                    const juce::Graphics::ScopedSaveState saved (g);
                                    g.reduceClipRegion (clip);
                                    g.setColour (speck.colour);
                                    g.fillEllipse (speck.area);
                                }
                            } },
                        Sharing::drawingThreads);

    return image;
}
