// What an open editor costs on the message thread: a view tick with the paint it asks for, with
// the tuner off and on, and opening an editor up to its first painted frame.
#include <benchmark/benchmark.h>

#include "editor/art/SharedArt.h"
#include "editor/tuner/TunerDisplay.h"
#include "editor/view/QuorvelEditor.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/ViewProbe.h"

#include <cmath>

namespace
{
// Collects the areas a component asks to repaint, the way a window would.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::RectangleList<int>& areasToUse) : areas (areasToUse) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        all = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}
    bool all = false;

private:
    juce::RectangleList<int>& areas;
};

struct OpenEditor
{
    explicit OpenEditor (bool tunerOn)
    {
        processor.tunerEnabled = tunerOn;
        processor.prepareToPlay (48000.0, 512);
        editor = std::make_unique<QuorvelEditor> (processor);
        editor->timerCallback();
        editor->setVisible (true);
        editor->setCachedComponentImage (new RepaintRecorder (dirty));
        frame = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        paintDirty (true);
    }

    // Paints what was asked for since the last call, as one window repaint does: into an image
    // of the areas' bounds, clipped to the areas.
    void paintDirty (bool whole = false)
    {
        if (whole)
            dirty = editor->getLocalBounds();
        if (dirty.isEmpty())
            return;
        const auto bounds = dirty.getBounds();
        auto areas = dirty;
        areas.offsetAll (-bounds.getX(), -bounds.getY());
        if (frame.getWidth() < bounds.getWidth() || frame.getHeight() < bounds.getHeight())
            frame = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        for (const auto& area : areas)
            frame.clear (area);
        {
            juce::LowLevelGraphicsSoftwareRenderer context (frame, -bounds.getPosition(), areas);
            juce::Graphics g (context);
            editor->paintEntireComponent (g, true);
        }
        paintedPixels += (double) dirtyPixels();
        dirty.clear();
    }

    juce::int64 dirtyPixels() const
    {
        juce::int64 pixels = 0;
        for (const auto& area : dirty)
            pixels += (juce::int64) area.getWidth() * area.getHeight();
        return pixels;
    }

    double paintedPixels = 0.0;

    QuorvelProcessor processor;
    juce::RectangleList<int> dirty; // outlives the editor, whose recorder writes into it
    std::unique_ptr<QuorvelEditor> editor;
    juce::Image frame;
};

// No signal: the meters rest and the tuner shows its dash.
void BM_TickTunerOff (benchmark::State& state)
{
    OpenEditor open (false);
    for (auto _ : state)
    {
        probe (open.editor->view).timerCallback();
        open.paintDirty();
    }
}
BENCHMARK (BM_TickTunerOff);

// A note coming in with the tuner off: the three meters and the readout move on every tick.
void BM_TickNotePlaying (benchmark::State& state)
{
    OpenEditor open (false);
    int tick = 0;
    for (auto _ : state)
    {
        const auto t = (float) tick++;
        open.processor.inputLevel = 0.25f * (0.55f + 0.45f * std::abs (std::sin (0.9f * t)));
        open.processor.outputLevel = 0.5f * (0.55f + 0.45f * std::abs (std::sin (0.7f * t + 1.0f)));
        open.processor.gainReductionDb = 14.0f + 3.0f * std::sin (0.3f * t);
        probe (open.editor->view).timerCallback();
        open.paintDirty();
    }
    state.counters["pixels"] = open.paintedPixels / (double) state.iterations();
}
BENCHMARK (BM_TickNotePlaying)->Unit (benchmark::kMicrosecond);

void BM_TickTunerOn (benchmark::State& state)
{
    OpenEditor open (true);
    for (auto _ : state)
    {
        probe (open.editor->view).timerCallback();
        open.paintDirty();
    }
}
BENCHMARK (BM_TickTunerOn)->Unit (benchmark::kMillisecond);

// The baseline kept from before: every tick repaints the whole tuner area and blurs every glow.
void BM_TickTunerOnBaseline (benchmark::State& state)
{
    OpenEditor open (true);
    auto& view = open.editor->view;
    for (auto _ : state)
    {
        probe (view).timerCallback();
        probe (view).tunerDisplay.forgetGlows();
        probe (view).tunerDisplay.repaint();
        open.paintDirty();
    }
}
BENCHMARK (BM_TickTunerOnBaseline)->Unit (benchmark::kMillisecond);

// A tick with a live reading (a held note whose cents change a little every tick).
void BM_TickTunerReading (benchmark::State& state)
{
    OpenEditor open (true);
    auto& readout = probe (open.editor->view).tunerReadout;
    float cents = 0.0f;
    for (auto _ : state)
    {
        readout.noteName = "E";
        readout.holdTicks = 20;
        readout.cents = (cents += 0.7f) > 20.0f ? (cents = -20.0f) : cents;
        probe (open.editor->view).timerCallback();
        open.paintDirty();
    }
    state.counters["pixels"] = open.paintedPixels / (double) state.iterations();
}
BENCHMARK (BM_TickTunerReading)->Unit (benchmark::kMillisecond);

// The tuner tick and the baseline kept from before (the whole tuner area repainted and every
// glow blurred again on each tick) side by side, in alternating runs of 20, with their ratio as
// a counter ("ratio" below 1: cheaper than the baseline). Without a reading the display shows
// its dash; with one the pitch moves on every tick.
void BM_TunerTickRatio (benchmark::State& state)
{
    const bool reading = state.range (0) != 0;
    OpenEditor cached (true), baseline (true);
    double cachedSeconds = 0.0, baselineSeconds = 0.0;
    float cents = 0.0f;

    auto tick = [&] (OpenEditor& open, bool blurAgain, int i)
    {
        auto& view = open.editor->view;
        if (reading)
        {
            probe (view).tunerReadout.noteName = "E";
            probe (view).tunerReadout.holdTicks = 20;
            probe (view).tunerReadout.cents = cents + 0.7f * (float) i; // a pitch that moves every tick
        }
        probe (view).timerCallback();
        if (blurAgain)
        {
            probe (view).tunerDisplay.forgetGlows();
            probe (view).tunerDisplay.repaint();
        }
        open.paintDirty();
    };

    for (auto _ : state)
    {
        cents = cents > 10.0f ? -30.0f : cents + 1.0f;
        const auto start = juce::Time::getHighResolutionTicks();
        for (int i = 0; i < 20; ++i)
            tick (cached, false, i);
        const auto middle = juce::Time::getHighResolutionTicks();
        for (int i = 0; i < 20; ++i)
            tick (baseline, true, i);
        const auto end = juce::Time::getHighResolutionTicks();
        cachedSeconds += juce::Time::highResolutionTicksToSeconds (middle - start);
        baselineSeconds += juce::Time::highResolutionTicksToSeconds (end - middle);
    }

    state.counters["tick_us"] = 1.0e6 * cachedSeconds / (20.0 * (double) state.iterations());
    state.counters["baseline_us"] = 1.0e6 * baselineSeconds / (20.0 * (double) state.iterations());
    state.counters["ratio"] = cachedSeconds / baselineSeconds;
}
BENCHMARK (BM_TunerTickRatio)->Arg (0)->Arg (1)->ArgNames ({ "reading" })->Unit (benchmark::kMillisecond);

void openAndPaint (bool inHost = false)
{
    // In a host the processor knows its client; off-screen it makes its faceplate at once.
    juce::AudioProcessor::setTypeOfNextNewPlugin (inHost ? juce::AudioProcessor::wrapperType_VST3
                                                         : juce::AudioProcessor::wrapperType_Undefined);
    QuorvelProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    QuorvelEditor editor (processor);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    benchmark::DoNotOptimize (image.getPixelData());
}

// The first editor of a process renders every piece of art.
void BM_FirstOpenToFirstPaint (benchmark::State& state)
{
    for (auto _ : state)
    {
        SharedArt::clear();
        openAndPaint();
    }
}
BENCHMARK (BM_FirstOpenToFirstPaint)->Unit (benchmark::kMillisecond);

// The same inside a host: the first frame comes before the faceplate, which a worker makes
// meanwhile (each iteration waits for it before the next, so that none is left over).
void BM_FirstOpenToFirstPaintInHost (benchmark::State& state)
{
    for (auto _ : state)
    {
        SharedArt::clear();
        openAndPaint (true);
        state.PauseTiming();
        SharedArt::clear(); // waits for the worker
        state.ResumeTiming();
    }
}
BENCHMARK (BM_FirstOpenToFirstPaintInHost)->Unit (benchmark::kMillisecond);

void BM_SecondOpenToFirstPaint (benchmark::State& state)
{
    openAndPaint();
    for (auto _ : state)
        openAndPaint();
}
BENCHMARK (BM_SecondOpenToFirstPaint)->Unit (benchmark::kMillisecond);
} // namespace
