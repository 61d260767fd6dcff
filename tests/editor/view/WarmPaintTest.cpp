#include "tests/support/EditorTestSupport.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace
{
juce::Image paintEditor (QuorvelEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}
} // namespace

// The first paint draws every layer itself; later ones at scale 1 copy the cached compositions.
TEST (WarmPaint, CopiesFromTheCachesMatchTheFirstPaintExactly)
{
    EditorTest::ProcessorFixture fixture;
    fixture.processor.editorScale = 1.0f;
    QuorvelEditor editor (fixture.processor);
    editor.timerCallback();

    const auto cold = paintEditor (editor);
    EXPECT_EQ (differingPixels (cold, paintEditor (editor)), 0);
    EXPECT_EQ (differingPixels (cold, paintEditor (editor)), 0);
}
