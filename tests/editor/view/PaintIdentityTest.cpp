// The editor's paints, with every cache warm and after partial repaints, against the plain
// layer-by-layer drawing. At scale 1 paint copies its compositions; at 2 it resamples the
// cached art. (At fractional scales the framework's resampling depends on where a repainted
// span starts, so only whole frames are compared there, in the tuner tests.)
#include "tests/support/EditorTestSupport.h"
#include "tests/support/StraightPaint.h"

#include "editor/view/QuorvelEditor.h"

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

// Paints only the area (editor coordinates) over the frame, the way a window repaints.
void repaintArea (QuorvelEditor& editor, juce::Image& frame, juce::Rectangle<int> area)
{
    juce::Graphics g (frame);
    g.reduceClipRegion (area);
    editor.paintEntireComponent (g, true);
}

juce::Rectangle<int> inEditor (QuorvelEditor& editor, const juce::Component& component)
{
    return editor.getLocalArea (&component, component.getLocalBounds()).expanded (1);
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
        editor->timerCallback(); // the art at the resolution a settled window would have
        view().timerCallback();
        layers = StraightPaint::makeLayers (view(), settledRenderScale (GetParam()));
    }

    QuorvelView& view() { return editor->view; }
    juce::Image straight() { return StraightPaint::paintEditor (*editor, layers); }

    // The first paint fills the caches; the one after it is the one compared.
    ::testing::AssertionResult warmPaintIsStraight()
    {
        paintWhole (*editor);
        frame = paintWhole (*editor);
        return samePixels (frame, straight());
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            view().timerCallback();
    }

    EditorTest::ProcessorFixture fixture;
    std::unique_ptr<QuorvelEditor> editor;
    StraightPaint::Layers layers;
    juce::Image frame;
};

TEST_P (PaintIdentity, PanelWithMetersAndGrindBoostGlow)
{
    EXPECT_TRUE (warmPaintIsStraight()) << "at rest";

    const bool partial = GetParam() == 1.0f;

    // Meters moving: only their areas are painted again over the last frame.
    fixture.processor.inputLevel = 0.5f;
    fixture.processor.outputLevel = 0.25f;
    fixture.processor.gainReductionDb = 7.0f;
    tick();
    if (partial)
    {
        for (auto* part : std::initializer_list<juce::Component*> { &view().inMeter, &view().outMeter, &view().grMeter, &view().grValueLabel })
            repaintArea (*editor, frame, inEditor (*editor, *part));
        EXPECT_TRUE (samePixels (frame, straight())) << "after the meters' repaints";
    }
    else
    {
        EXPECT_TRUE (warmPaintIsStraight()) << "meters moved";
    }

    // The glow strip under the screw while the glow rises and at full strength.
    const auto screw = view().grindBoostSlider.getBounds();
    const auto strip = editor->getLocalArea (&view(), juce::Rectangle<int> (screw.getCentreX() - 26, screw.getBottom(), 52, 16)).expanded (1);
    view().grindBoostSlider.setValue (6.0, juce::sendNotificationSync);
    paintWhole (*editor);
    frame = paintWhole (*editor);
    tick();
    ASSERT_GT (view().grindBoostGlow, 0.0f);
    ASSERT_LT (view().grindBoostGlow, 1.0f);
    if (partial)
        repaintArea (*editor, frame, strip);
    else
        frame = paintWhole (*editor);
    EXPECT_TRUE (samePixels (frame, straight())) << "glow rising";

    tick (3);
    ASSERT_EQ (view().grindBoostGlow, 1.0f);
    EXPECT_TRUE (warmPaintIsStraight()) << "glow at full strength";
}

TEST_P (PaintIdentity, TunerWithoutAndWithAReading)
{
    view().tunerButton.setToggleState (true, juce::sendNotificationSync);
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
        view().tunerReadout.holdTicks = 10;
        view().tunerReadout.noteName = reading.note;
        view().tunerReadout.cents = reading.cents;
        if (GetParam() == 1.0f)
        {
            // What a tick repaints for a new reading, over the last frame.
            for (const auto area : { tunerNoteBounds (view().tunerArea), tunerScaleBounds (view().tunerArea) })
                repaintArea (*editor, frame, editor->getLocalArea (&view(), area));
            EXPECT_TRUE (samePixels (frame, straight())) << "repainted over the last reading";
        }
        EXPECT_TRUE (warmPaintIsStraight());
    }
}

TEST_P (PaintIdentity, SaveDialogOverThePanel)
{
    view().showSavePresetDialog();
    ASSERT_NE (view().saveDialog, nullptr);
    EXPECT_TRUE (warmPaintIsStraight());
}

INSTANTIATE_TEST_SUITE_P (Scales, PaintIdentity, ::testing::Values (0.7f, 1.0f, 1.5f, 2.0f));
} // namespace
