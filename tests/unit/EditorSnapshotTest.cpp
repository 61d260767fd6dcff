// Writes PNG pictures of the whole editor so that anyone can look at it:
//   build/tests/QuorvelTests --gtest_filter='EditorSnapshots.*'
// leaves editor-0.7.png, editor-1.0.png and editor-2.0.png in build/snapshots.
#include "EditorTestSupport.h"

#include "editor/QuorvelEditor.h"

#include <gtest/gtest.h>

namespace
{
juce::File snapshotFolder()
{
    // The test program lives in build/tests.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("snapshots");
}

struct SnapshotCase
{
    float scale;
    const char* fileName;
    int width, height;
};

TEST (EditorSnapshots, WritesTheEditorAtThreeScales)
{
    const SnapshotCase cases[] = {
        { 0.7f, "editor-0.7.png", 483, 417 },
        { 1.0f, "editor-1.0.png", 690, 596 },
        { 2.0f, "editor-2.0.png", 1380, 1192 },
    };

    const auto folder = snapshotFolder();
    ASSERT_TRUE (folder.createDirectory());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        EditorTest::ProcessorFixture fixture;
        fixture.processor.editorScale = c.scale;
        QuorvelEditor editor (fixture.processor);
        editor.timerCallback(); // the art at the resolution a settled window would have

        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        ASSERT_EQ (image.getWidth(), c.width);
        ASSERT_EQ (image.getHeight(), c.height);

        const auto file = folder.getChildFile (c.fileName);
        file.deleteFile();
        {
            juce::FileOutputStream stream (file);
            ASSERT_TRUE (stream.openedOk());
            juce::PNGImageFormat png;
            ASSERT_TRUE (png.writeImageToStream (image, stream));
        }

        // Read back: the file is a picture of the editor, not an empty canvas.
        const auto readBack = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (readBack.isValid());
        EXPECT_EQ (readBack.getWidth(), c.width);
        EXPECT_EQ (readBack.getHeight(), c.height);

        const auto s = (float) c.width / 690.0f;
        const auto background = readBack.getPixelAt (juce::roundToInt (5.0f * s), juce::roundToInt (150.0f * s));
        const auto panel = readBack.getPixelAt (juce::roundToInt (300.0f * s), juce::roundToInt (400.0f * s));
        EXPECT_EQ (background.getAlpha(), 255);
        EXPECT_NE (panel, background);
    }
}
} // namespace
