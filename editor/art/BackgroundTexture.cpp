#include "editor/art/BackgroundTexture.h"
#include "editor/art/NoiseGrid.h"
#include "editor/art/WorkerThreads.h"

#include <atomic>
#include <cmath>

namespace
{
// juce::Random's generator moved on by steps draws at once: its state is x -> (a x + c) mod 2^48,
// and n steps compose into one such map.
juce::int64 randomStateAfter (juce::int64 seed, juce::uint64 steps)
{
    constexpr juce::uint64 mask = 0xffffffffffffull;
    juce::uint64 a = 0x5deece66dull, c = 11, totalA = 1, totalC = 0;

    for (; steps > 0; steps >>= 1)
    {
        if ((steps & 1) != 0)
        {
            totalA = (totalA * a) & mask;
            totalC = (totalC * a + c) & mask;
        }
        c = (c * a + c) & mask;
        a = (a * a) & mask;
    }

    return (juce::int64) ((totalA * (juce::uint64) seed + totalC) & mask);
}
} // namespace

juce::Image makeBackgroundTexture (int viewWidth, int viewHeight, bool lightTheme)
{
    const int W = 2 * viewWidth;
    const int H = 2 * viewHeight;

    if (W <= 0 || H <= 0)
        return {};

    juce::Image image (juce::Image::RGB, W, H, false);

    const NoiseGrid broad (260, W, H, 11);
    const NoiseGrid middle (90, W, H, 23);
    const NoiseGrid fine (28, W, H, 37);
    constexpr juce::int64 grainSeed = 690614;

    const float fw = (float) W, fh = (float) H;
    const float lightX = 0.18f * fw, lightY = 0.05f * fh;
    const float lightReach = 0.95f * fw;
    const float blueOffset = lightTheme ? -4.0f : 1.2f;
    const float grainAmount = lightTheme ? 6.0f : 9.0f;
    const float vignetteAmount = lightTheme ? 1.2f : 1.0f;

    {
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        // The grain takes one random sequence through the whole image, three draws a pixel, row
        // after row; each row starts its part of the sequence where the rows before it end, so
        // the rows can be shared among a few threads.
        auto shadeRow = [&] (int y)
        {
            juce::Random grainRandom (randomStateAfter (grainSeed, 3ull * (juce::uint64) W * (juce::uint64) y));
            const float fy = (float) y;
            const float vy = fy / fh - 0.5f;

            for (int x = 0; x < W; ++x)
            {
                float grain = grainRandom.nextFloat();
                grain += grainRandom.nextFloat();
                grain += grainRandom.nextFloat();
                grain -= 1.5f;

                const float fx = (float) x;
                const float dx = fx - lightX, dy = fy - lightY;
                const float d = std::sqrt (dx * dx + dy * dy);
                const float q = d / lightReach;
                const float L = 15.0f * std::exp (-2.2f * q * q);

                const float vx = fx / fw - 0.5f;
                const float v = (vy * vy + vx * vx) * 2.0f - 0.1f;
                const float vignette = juce::jmax (v, 0.0f) * -14.0f * vignetteAmount;

                const float noise = 5.5f * broad.sample (fx, fy) + 3.5f * middle.sample (fx, fy) + 1.6f * fine.sample (fx, fy);
                const float base = lightTheme ? L * 1.1f + 206.0f : L + 15.0f;

                const float a = base + vignette + noise + grain * grainAmount;
                const float k = L * 0.11f;

                auto channel = [] (float value)
                { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (value)); };
                data.setPixelColour (x, y, juce::Colour (channel (a + k), channel (a + 0.25f * k), channel (a + blueOffset - 0.8f * k), (juce::uint8) 255));
            }
        };

        std::atomic<int> nextRow { 0 };
        auto work = [&]
        {
            for (int y = nextRow++; y < H; y = nextRow++)
                shadeRow (y);
        };

        runOnWorkerThreads (work);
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
