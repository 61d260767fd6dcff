// The editor's paints, with every cache warm and after partial repaints, against the plain
// layer-by-layer drawing. At scale 1 paint copies its compositions; at 2 it resamples the
// cached art. (At fractional scales the framework's resampling depends on where a repainted
// span starts, so only whole frames are compared there, in the tuner tests.)
#include "tests/support/EditorTestSupport.h"
#include "tests/support/RepaintRecorder.h"
#include "tests/support/StraightPaint.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
juce::Image paintWhole (QuorvelEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}

::testing::AssertionResult samePixels (const juce::Image& actual, const juce::Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";

    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (expected, juce::Image::BitmapData::readOnly);
    int count = 0;
    juce::Point<int> first;
    juce::RectangleList<int> where;
    for (int y = 0; y < a.height; ++y)
    {
        if (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)) == 0)
            continue;
        for (int x = 0; x < a.width; ++x)
            if (a.getPixelColour (x, y) != b.getPixelColour (x, y))
            {
                if (count++ == 0)
                    first = { x, y };
                where.addWithoutMerging ({ x, y, 1, 1 });
            }
    }

    if (count == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << count << " pixels differ, the first at " << first.toString()
                                         << ": " << actual.getPixelAt (first.x, first.y).toDisplayString (true)
                                         << " instead of " << expected.getPixelAt (first.x, first.y).toDisplayString (true)
                                         << ", within " << where.getBounds().toString();
}

float settledRenderScale (float scale) { return std::ceil (4.0f * juce::jmax (scale, 1.0f)) / 2.0f; }

class PaintIdentity : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        fixture.processor.editorScale = GetParam();
        editor = std::make_unique<QuorvelEditor> (fixture.processor);
        editor->setVisible (true);
        editor->setCachedComponentImage (new RepaintRecorder (dirty));
        editor->timerCallback(); // the art at the resolution a settled window would have
        probe (view()).timerCallback();
        layers = StraightPaint::makeLayers (view(), settledRenderScale (GetParam()));
    }

    void TearDown() override { lightModeActive = false; }

    QuorvelView& view() { return editor->view; }
    juce::Image straight() { return StraightPaint::paintEditor (*editor, layers); }

    // The first paint fills the caches; the one after it is the one compared.
    // Paints what the editor asked to repaint since the last paint over the last frame, as a
    // window does, and says whether it asked for anything.
    bool repaintDirty()
    {
        const bool any = ! dirty.isEmpty();
        if (any)
        {
            juce::Graphics g (frame);
            g.reduceClipRegion (dirty);
            editor->paintEntireComponent (g, true);
        }
        dirty.clear();
        return any;
    }

    ::testing::AssertionResult warmPaintIsStraight()
    {
        dirty.clear();
        paintWhole (*editor);
        frame = paintWhole (*editor);
        return samePixels (frame, straight());
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            probe (view()).timerCallback();
    }

    EditorTest::ProcessorFixture fixture;
    juce::RectangleList<int> dirty; // outlives the editor, whose recorder writes into it
    std::unique_ptr<QuorvelEditor> editor;
    StraightPaint::Layers layers;
    juce::Image frame;
};

TEST_P (PaintIdentity, PanelWithMetersKnobsAndGrindBoostGlow)
{
    EXPECT_TRUE (warmPaintIsStraight()) << "at rest";

    // Whole frames everywhere; at scale 1 also the repaints a window would make, each painted
    // over the last frame (elsewhere the framework's resampling depends on where a span starts).
    const bool partial = GetParam() == 1.0f;
    auto settle = [&] (const char* what)
    {
        if (partial)
        {
            repaintDirty();
            repaintDirty(); // what the first repaint itself asked for (the knobs' faces)
            EXPECT_TRUE (samePixels (frame, straight())) << what << ", repainted";
        }
        EXPECT_TRUE (warmPaintIsStraight()) << what;
    };

    fixture.processor.inputLevel = 0.5f;
    fixture.processor.outputLevel = 0.25f;
    fixture.processor.gainReductionDb = 7.0f;
    tick();
    settle ("meters moved");

    for (auto* knob : { &probe (view()).grindKnob.slider, &probe (view()).driveKnob.slider })
    {
        knob->setValue (knob->getMinimum() + 0.37 * (knob->getMaximum() - knob->getMinimum()), juce::sendNotificationSync);
        tick();
        settle ("knob turned");
    }

    probe (view()).grindBoostSlider.setValue (6.0, juce::sendNotificationSync);
    settle ("screw turned");
    tick();
    ASSERT_GT (probe (view()).grindBoostGlow, 0.0f);
    ASSERT_LT (probe (view()).grindBoostGlow, 1.0f);
    settle ("glow rising");
    tick (3);
    ASSERT_EQ (probe (view()).grindBoostGlow, 1.0f);
    settle ("glow at full strength");

    // Nothing moves: a tick asks for no repaint.
    tick();
    repaintDirty();
    tick();
    EXPECT_FALSE (repaintDirty());
}

TEST_P (PaintIdentity, TunerWithoutAndWithAReading)
{
    probe (view()).tunerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (warmPaintIsStraight()) << "no reading";

    struct Reading
    {
        const char* note;
        float cents;
    };
    const Reading readings[] = { { "C#", 10.0f }, { "E", -2.0f }, { "A", 50.0f }, { "G#", -37.3f } };
    for (const auto& reading : readings)
    {
        SCOPED_TRACE (reading.note);
        probe (view()).tunerReadout.holdTicks = 10;
        probe (view()).tunerReadout.noteName = reading.note;
        probe (view()).tunerReadout.cents = reading.cents;
        probe (view()).tunerStep(); // the tick's tuner step, with no new samples: the reading holds
        if (GetParam() == 1.0f)
        {
            EXPECT_TRUE (repaintDirty());
            EXPECT_TRUE (samePixels (frame, straight())) << "repainted over the last reading";
        }
        EXPECT_TRUE (warmPaintIsStraight());

        // The same reading on the next tick paints nothing.
        probe (view()).tunerStep();
        EXPECT_FALSE (repaintDirty());
    }
}

TEST_P (PaintIdentity, SaveDialogOverThePanel)
{
    probe (view()).showSavePresetDialog();
    ASSERT_NE (probe (view()).saveDialog, nullptr);
    EXPECT_TRUE (warmPaintIsStraight());
}

TEST_P (PaintIdentity, LightThemeAndBack)
{
    EXPECT_TRUE (warmPaintIsStraight()) << "dark";

    lightModeActive = true;
    probe (view()).applyTheme();
    layers = StraightPaint::makeLayers (view(), settledRenderScale (GetParam()));
    EXPECT_TRUE (warmPaintIsStraight()) << "light";

    lightModeActive = false;
    probe (view()).applyTheme();
    layers = StraightPaint::makeLayers (view(), settledRenderScale (GetParam()));
    EXPECT_TRUE (warmPaintIsStraight()) << "dark again";
}

INSTANTIATE_TEST_SUITE_P (Scales, PaintIdentity, ::testing::Values (0.7f, 1.0f, 1.5f, 2.0f));

// At one pixel per unit the view's own layer is a picture made once for each state and shared by
// every view; under the tuner it leaves out the badge and its glow, however many pictures with the
// tuner off were made before. (In the whole frame the note window hides most of the badge.)
using StillLayers = PaintIdentity;

TEST_P (StillLayers, UnderTheTunerLeaveOutTheBadge)
{
    auto ownLayer = [&]
    {
        juce::Image image (juce::Image::ARGB, view().getWidth(), view().getHeight(), true);
        juce::Graphics g (image);
        view().paint (g);
        return image;
    };
    auto plainLayer = [&]
    {
        juce::Image image (juce::Image::ARGB, view().getWidth(), view().getHeight(), true);
        juce::Graphics g (image);
        StraightPaint::paintStillLayers (view(), g, layers);
        return image;
    };

    EXPECT_TRUE (warmPaintIsStraight()) << "tuner off";

    probe (view()).tunerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (samePixels (ownLayer(), plainLayer())) << "tuner on";
    EXPECT_TRUE (warmPaintIsStraight()) << "tuner on";
}

INSTANTIATE_TEST_SUITE_P (ScaleOne, StillLayers, ::testing::Values (1.0f));
} // namespace
