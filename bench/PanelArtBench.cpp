#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelArt.h"
#include "editor/view/QuorvelEditor.h"
#include "engine/QuorvelProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// The art of the 540 x 514 panel at a render scale of state.range (0) / 10, glow included.
void panelArtRender (benchmark::State& state)
{
    PanelArtCache cache;
    cache.panelArea = { 75, 160, 540, 514 };
    cache.renderScale = (float) state.range (0) / 10.0f;

    for (auto _ : state)
    {
        panelart::renderPanelLayers (cache);
        panelart::renderPanelShadowLayer (cache, { 0, 0, 690, 596 });
        benchmark::DoNotOptimize (cache.panelShadow);
    }
}
BENCHMARK (panelArtRender)->Arg (20)->Arg (40)->Unit (benchmark::kMillisecond);

// The background texture for a view of 690 x 596 (1x) and 1380 x 1192 (2x).
void backgroundTextureBuild (benchmark::State& state)
{
    const int factor = (int) state.range (0);
    for (auto _ : state)
        benchmark::DoNotOptimize (makeBackgroundTexture (690 * factor, 596 * factor, false));
}
BENCHMARK (backgroundTextureBuild)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
// The view's own paint (background, shadows, brackets, art, badge, glow and readouts) at scale 1,
// warm caches, without the children and the shade over them.
void viewOwnPaint (benchmark::State& state)
{
    QuorvelProcessor processor;
    QuorvelEditor editor (processor);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (image);
        editor.view.paint (g);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.view.paint (g);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (viewOwnPaint)->Unit (benchmark::kMillisecond);
} // namespace
