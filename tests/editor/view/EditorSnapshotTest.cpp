// Writes PNG pictures of the whole editor so that anyone can look at it:
//   build/tests/QuorvelTests --gtest_filter='EditorSnapshots.*'
// leaves editor-0.7.png, editor-1.0.png, editor-2.0.png, editor-save-dialog.png,
// editor-1.0-tuner.png (the tuner on) and the panel's own layers at their render scale in
// build/snapshots.
#include "tests/support/EditorTestSupport.h"
#include "tests/support/SnapshotFolder.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
juce::Image writeAndReadBack (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    {
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
            return {};
    }

    return juce::ImageFileFormat::loadFrom (file);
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

        // Read back: the file is a picture of the editor, not an empty canvas.
        const auto readBack = writeAndReadBack (image, folder.getChildFile (c.fileName));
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

TEST (EditorSnapshots, WritesTheSaveDialog)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor (fixture.processor);
    const auto before = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    probe (editor.view).showSavePresetDialog();
    ASSERT_NE (probe (editor.view).saveDialog, nullptr);

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const auto readBack = writeAndReadBack (image, snapshotFolder().getChildFile ("editor-save-dialog.png"));
    ASSERT_TRUE (readBack.isValid());

    // The dialog covers the middle of the view, and nothing outside it changed.
    const auto dialog = probe (editor.view).saveDialog->getBounds();
    EXPECT_NE (readBack.getPixelAt (dialog.getX() + 4, dialog.getCentreY()),
               before.getPixelAt (dialog.getX() + 4, dialog.getCentreY()));
    EXPECT_EQ (readBack.getPixelAt (10, 10), before.getPixelAt (10, 10));
}

TEST (EditorSnapshots, WritesTheTunerViewAndThePanelLayers)
{
    const auto folder = snapshotFolder();
    ASSERT_TRUE (folder.createDirectory());

    EditorTest::ProcessorFixture fixture;
    fixture.processor.editorScale = 1.0f;
    QuorvelEditor editor (fixture.processor);
    auto& view = editor.view;

    const auto plain = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    probe (view).tunerButton.setToggleState (true, juce::sendNotificationSync);
    const auto tuner = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_TRUE (writeAndReadBack (tuner, folder.getChildFile ("editor-1.0-tuner.png")).isValid());
    EXPECT_NE (plain.getPixelAt (345, 380), tuner.getPixelAt (345, 380)); // the badge gives way

    // The cached layers composed on black, at their own resolution.
    juce::Image layers (juce::Image::ARGB, probe (view).panelArt.getWidth(), probe (view).panelArt.getHeight(), true);
    {
        juce::Graphics g (layers);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (probe (view).panelArt, 0, 0);
        g.drawImageAt (probe (view).badgeLayer, 0, 0);
    }
    const auto art = writeAndReadBack (layers, folder.getChildFile ("panel-art-2.0.png"));
    ASSERT_TRUE (art.isValid());
    EXPECT_EQ (art.getWidth(), 1080);
    EXPECT_TRUE (writeAndReadBack (probe (view).panelOverlay, folder.getChildFile ("panel-overlay-2.0.png")).isValid());
}
} // namespace
