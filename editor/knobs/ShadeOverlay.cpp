/*
 * Computes two ARGB layers pixel by pixel. The shade layer merges a cold darkening and a warm glow
 * into one colour and alpha per pixel, with its rows shared among worker threads. The grain tile
 * is filled on the calling thread, because its pattern depends on the order of the random draws.
 */
#include "editor/knobs/ShadeOverlay.h"
#include "editor/art/ArtMemory.h"

#include "editor/art/WorkerThreads.h"

#include <atomic>
#include <cmath>

juce::Image renderShadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea)
{
    auto image = makeArtImage (juce::Image::ARGB, width, height);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    const auto W = (float) width;
    const auto H = (float) height;
    const auto top = (float) shadeTop;
    const auto lightX = (float) panelArea.getX() + 0.24f * (float) panelArea.getWidth();
    const auto lightY = (float) panelArea.getY() + 70.0f;
    const auto span = H - lightY + 0.25f * W;

    // Each pixel depends only on its own position, so the rows are shared among a few threads.
    std::atomic<int> nextRow { 0 };
    auto shadeRow = [&] (int y)
    {
        // The shade fades in over 46 rows: 23 rows below top gives 0.5. Rows at or above top keep
        // what makeArtImage put there.
        const auto fadeIn = ((float) y - top) / 46.0f;

        if (fadeIn <= 0.0f)
            return;

        const auto E = juce::jmin (fadeIn, 1.0f);

        for (int x = 0; x < width; ++x)
        {
            const auto dx = (float) x - lightX;
            const auto dy = (float) y - lightY;
            const auto dist = std::sqrt (dx * dx + dy * dy);
            const auto glow = std::exp (-(dist * dist) / 45000.0f);

            const auto along = 0.78f * dy + 0.62f * dx; // down and to the right of the light
            const auto G = std::pow (juce::jlimit (0.0f, 1.0f, along / span), 1.2f);
            const auto edge = 2.0f * ((float) x / W - 0.5f);
            // Side shade starts at about 0.59 of the way from centre to edge: at x = 0.9 W, edge
            // is 0.8 and side is 0.29 / 0.65, about 0.45.
            const auto side = juce::jlimit (0.0f, 1.0f, (edge * edge - 0.35f) / 0.65f);
            const auto back = juce::jlimit (0.0f, 1.0f, -along / 260.0f);
            const auto D = juce::jlimit (0.0f, 0.9f, (0.6f * G + 0.22f * side + 0.1f * back) * (1.0f - 0.55f * glow));

            const auto shadeAlpha = E * D;
            const auto lightAlpha = 0.045f * glow * E;
            const auto A = (1.0f - lightAlpha) * shadeAlpha + lightAlpha;

            if (A <= 0.001f)
                continue;

            // The warm light laid over the cold shade.
            const auto mix = [&] (float shade, float light)
            {
                // Dividing by A gives the unpremultiplied colour that juce::Colour expects; the
                // skip above keeps A off zero.
                return (juce::uint8) (int) ((shade * shadeAlpha * (1.0f - lightAlpha) + light * lightAlpha) / A);
            };

            pixels.setPixelColour (x, y, juce::Colour (mix (5.0f, 255.0f), mix (8.0f, 216.0f), mix (14.0f, 170.0f),
                                                       (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (A * 255.0f))));
        }
    };

    runOnWorkerThreads ([&]
                        {
                            // The atomic post-increment hands each row to one thread. The lambdas
                            // capture locals by reference, so the workers must finish before this
                            // function returns.
                            for (int y = nextRow++; y < height; y = nextRow++)
                                shadeRow (y); });

    return image;
}

juce::Image renderGrainTile()
{
    auto tile = makeArtImage (juce::Image::ARGB, 256, 256);
    const juce::Image::BitmapData pixels (tile, juce::Image::BitmapData::writeOnly);
    juce::Random random (424242);

    for (int y = 0; y < 256; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            auto s = random.nextFloat();
            s += random.nextFloat();
            s += random.nextFloat();
            // Three draws centred on zero lie within -1.5 to 1.5, mostly near 0. An s of 1 gives
            // white at alpha 0.045, -1 gives black at 0.06.
            s -= 1.5f;

            pixels.setPixelColour (x, y, s > 0.0f ? juce::Colours::white.withAlpha (juce::jmin (0.045f * s, 1.0f))
                                                  : juce::Colours::black.withAlpha (juce::jmin (-0.06f * s, 1.0f)));
        }
    }

    return tile;
}
