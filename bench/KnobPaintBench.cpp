/*
 * Times how long the rotary knobs take to paint, alone and as part of the whole editor, by drawing
 * into off-screen ARGB images instead of a window. One benchmark paints a bare slider in each
 * style, one drags a knob inside a full editor under a clip, one draws just the overlay above that
 * knob, and one repaints the entire editor. The editor and overlay benchmarks paint once before
 * their loops, so first-paint work stays out of the figures. Scales arrive as integers times ten
 * because benchmark arguments are whole numbers.
 */
#include <benchmark/benchmark.h>

#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/view/QuorvelEditor.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/ViewProbe.h"

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // The knobs of the editor, each in its own style and at its size in the layout.
    enum KnobStyle
    {
        flatKnob,
        barTopKnob,
        ribbedKnob,
        wornKnob,
        screwKnob
    };

    // Gives the slider its range, its style properties and its size. The size must be set here
    // because knobPaint derives its image from it.
    void setUpKnob (juce::Slider& slider, int style)
    {
        auto& p = slider.getProperties();
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The sweep is 1.5 pi, or 270 degrees, clockwise from the top: value 0 sits at 1.25 pi,
        // and value 5 at 2 pi, pointing straight up.
        slider.setRotaryParameters (1.25f * pi, 2.75f * pi, true);
        slider.setRange (0.0, 10.0);
        p.set (PropertyIds::wearSeed, 4242);
        // The colour has its top bit set and does not fit a signed 32-bit int, so it is stored as
        // int64 to stay positive.
        p.set (PropertyIds::accent, (juce::int64) 0xff58c4b4);

        switch (style)
        {
            case flatKnob:
                p.set (PropertyIds::flat, true);
                slider.setSize (90, 84);
                break;
            case barTopKnob:
                p.set (PropertyIds::barTop, true);
                // Eleven entries, one for each whole step of the 0 to 10 range.
                p.set (PropertyIds::scale, "0,1,2,3,4,5,6,7,8,9,10");
                slider.setSize (112, 130);
                break;
            case ribbedKnob:
            case wornKnob:
                p.set (PropertyIds::scale, "0,1,2,3,4,5,6,7,8,9,10");
                slider.setSize (190, 194);

                // A worn knob shares the ribbed knob's scale and size and differs only by these
                // two properties.
                if (style == wornKnob)
                {
                    p.set (PropertyIds::worn, true);
                    p.set (PropertyIds::bodyColour, (juce::int64) 0xff3c0b0c);
                }
                break;
            case screwKnob:
            // An unknown style falls back to the screw, so the slider still gets a size that is
            // not empty.
            default:
                p.set (PropertyIds::screw, true);
                slider.setSize (18, 18);
                break;
        }
    }

    // One paint of one knob, as its slider paints itself in the editor; args: style, scale x 10.
    void knobPaint (benchmark::State& state)
    {
        QuorvelLookAndFeel lookAndFeel;
        juce::Slider slider;
        slider.setLookAndFeel (&lookAndFeel);
        setUpKnob (slider, (int) state.range (0));

        const auto scale = (float) state.range (1) / 10.0f;
        // For a ribbed knob of 190 x 194, argument 20 gives scale 2 and an image of 380 x 388
        // pixels.
        juce::Image image (juce::Image::ARGB,
                           juce::roundToInt ((float) slider.getWidth() * scale),
                           juce::roundToInt ((float) slider.getHeight() * scale),
                           true);
        double value = 0.0;

        for (auto _ : state)
        {
            // The steps run 0.37, 0.74 and so on to 9.99, then 10.36, which the slider clamps to
            // 10, and then back to 0. Each iteration therefore paints a different angle from the
            // one before.
            value = value >= 10.0 ? 0.0 : value + 0.37;
            slider.setValue (value, juce::dontSendNotification);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            slider.paintEntireComponent (g, false);
            benchmark::ClobberMemory();
        }

        // Detaches the look and feel while both objects still exist.
        slider.setLookAndFeel (nullptr);
    }

    // Pairs the five styles with two scales, ten runs in all, in the order in which knobPaint
    // reads its arguments.
    void knobPaintArgs (benchmark::internal::Benchmark* b)
    {
        for (const auto style : { flatKnob, barTopKnob, ribbedKnob, wornKnob, screwKnob })
            for (const auto scale : { 10, 20 })
                b->Args ({ style, scale });
    }

    // The editor while DRIVE is dragged: each step turns the knob and repaints the area that the
    // turn invalidates, as the window would. Arg: scale x 10.
    void editorKnobDrag (benchmark::State& state)
    {
        QuorvelProcessor processor;
        processor.editorScale = (float) state.range (0) / 10.0f;
        QuorvelEditor editor (processor);
        editor.view.updateRenderScale ((float) state.range (0) / 10.0f);
        auto& slider = probe (editor.view).driveKnob.slider;

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, true); // caches built outside the timing
        }

        // Maps the slider's area into editor coordinates, which the clip below needs. It is
        // computed once, since turning the knob leaves its bounds alone.
        const auto dirty = editor.getLocalArea (&slider, slider.getLocalBounds());
        double value = 0.0;

        for (auto _ : state)
        {
            value = value >= 10.0 ? 0.0 : value + 0.37;
            // Synchronous notification runs the slider's listeners inside this call, so their cost
            // counts as part of the drag step.
            slider.setValue (value, juce::sendNotificationSync);
            juce::Graphics g (image);
            g.reduceClipRegion (dirty);
            editor.paintEntireComponent (g, true);
            benchmark::ClobberMemory();
        }

        state.counters["dirtyPixels"] = (double) dirty.getWidth() * dirty.getHeight();
    }

    // Only the view's top layers (shade and grain) over the DRIVE knob while it turns. Arg: scale x 10.
    void overlaysOverKnob (benchmark::State& state)
    {
        QuorvelProcessor processor;
        QuorvelView view (processor);
        const auto scale = (float) state.range (0) / 10.0f;
        auto& slider = probe (view).driveKnob.slider;

        juce::Image image (juce::Image::ARGB, juce::roundToInt (690.0f * scale), juce::roundToInt (596.0f * scale), true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            view.paintEntireComponent (g, true);
        }

        const auto dirty = slider.getBounds();
        double value = 0.0;

        for (auto _ : state)
        {
            value = value >= 10.0 ? 0.0 : value + 0.37;
            // The slider itself is not painted in this loop; only its property changes, and
            // nothing clamps it, so it does reach 10.36.
            slider.getProperties().set (PropertyIds::faceA, value);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            // The clip comes after the transform, so dirty is in unscaled units: at scale 2 it
            // covers twice the width and height in pixels.
            g.reduceClipRegion (dirty);
            probe (view).overlay.paint (g);
            benchmark::ClobberMemory();
        }
    }

    // A full repaint of the editor, for comparison. Arg: scale x 10.
    void editorFullPaint (benchmark::State& state)
    {
        QuorvelProcessor processor;
        processor.editorScale = (float) state.range (0) / 10.0f;
        QuorvelEditor editor (processor);
        editor.view.updateRenderScale ((float) state.range (0) / 10.0f);

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, true);
        }

        for (auto _ : state)
        {
            // No clip is set here, so the whole image is painted, unlike in editorKnobDrag.
            juce::Graphics g (image);
            editor.paintEntireComponent (g, true);
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK (knobPaint)->Apply (knobPaintArgs)->Unit (benchmark::kMicrosecond);
BENCHMARK (editorKnobDrag)->Arg (10)->Arg (20)->Unit (benchmark::kMicrosecond);
BENCHMARK (overlaysOverKnob)->Arg (10)->Arg (20)->Unit (benchmark::kMicrosecond);
BENCHMARK (editorFullPaint)->Arg (10)->Arg (20)->Unit (benchmark::kMicrosecond);
