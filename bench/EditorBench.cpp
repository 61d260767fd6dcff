// Message-thread cost of the editor: one view timer tick, a whole editor paint and opening an
// editor (which renders the cached panel art).
#include <benchmark/benchmark.h>

#include "editor/view/QuorvelEditor.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/ViewProbe.h"

namespace
{
void BM_ViewTimerTick (benchmark::State& state)
{
    QuorvelProcessor processor;
    QuorvelView view (processor);
    processor.inputLevel = 0.3f;
    processor.outputLevel = 0.5f;
    processor.gainReductionDb = 4.0f;

    for (auto _ : state)
        probe (view).timerCallback();
}
BENCHMARK (BM_ViewTimerTick);

void BM_EditorPaint (benchmark::State& state)
{
    QuorvelProcessor processor;
    processor.editorScale = (float) state.range (0) / 100.0f;
    QuorvelEditor editor (processor);
    editor.timerCallback();
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        // Warm caches: the first paint builds the background texture and the drop shadow.
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (BM_EditorPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

void BM_EditorOpen (benchmark::State& state)
{
    QuorvelProcessor processor;

    for (auto _ : state)
    {
        QuorvelEditor editor (processor);
        benchmark::DoNotOptimize (probe (editor.view).panelArt.getWidth());
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond);
} // namespace
