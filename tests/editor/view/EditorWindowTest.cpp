/*
 * Opens real editors on a fixture processor and checks that window size, stored scale and cached
 * art stay in step. The view is laid out once at 690 by 596, and the scale is the window's width
 * over 690. A resize writes that scale into the processor at once, where the next editor finds it,
 * while the art waits for a 300 ms settle timer. Tests of that timer pump the message loop or call
 * timerCallback themselves. The rest cover the size limits, the Options button, and closing
 * editors while timers or audio run.
 */
#include "tests/support/EditorTestSupport.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/AudioThread.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
struct OpeningSize
{
    // May lie outside 0.7 to 2.0; the editor then opens at the nearer limit.
    float storedScale;
    int width, height;
};

TEST (EditorWindow, OpensAtTheStoredScaleWithinTheLimits)
{
    // 0.5 is raised to 0.7, giving 690 * 0.7 = 483 and 596 * 0.7 = 417.2, cut to 417. 2.5 is
    // lowered to 2.0.
    const OpeningSize cases[] = { { 1.0f, 690, 596 }, { 0.5f, 483, 417 }, { 2.5f, 1380, 1192 }, { 0.7f, 483, 417 } };

    for (const auto& c : cases)
    {
        EditorTest::ProcessorFixture fixture;
        fixture.processor.editorScale = c.storedScale;
        QuorvelEditor editor (fixture.processor);

        SCOPED_TRACE (c.storedScale);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        // The view keeps its layout size at every scale. Only a transform enlarges it, which
        // getBounds leaves out and getBoundsInParent below includes.
        EXPECT_EQ (editor.view.getBounds(), juce::Rectangle<int> (0, 0, 690, 596));
        // The limited scale replaces the stored one: 0.5 comes back as 483 / 690 = 0.7.
        EXPECT_FLOAT_EQ (fixture.processor.editorScale.load(), (float) c.width / 690.0f);
        EXPECT_EQ (editor.cornerResizer->getBounds(), juce::Rectangle<int> (c.width - 30, c.height - 30, 30, 30));

        const auto scaledView = editor.view.getBoundsInParent();
        EXPECT_EQ (scaledView.getWidth(), c.width);
    }
}

TEST (EditorWindow, ResizeWritesTheScaleAndRerendersArtAfterTheSettle)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor (fixture.processor);
    // Longer than the settle time, so a countdown begun by opening is over before the timer is
    // checked.
    EditorTest::pumpFor (400);
    EXPECT_FLOAT_EQ (probe (editor.view).renderScale, 2.0f);

    // The settle countdown is one shot of 300 ms, restarted by every resize.
    auto& settle = (juce::Timer&) editor; // a private base
    EXPECT_FALSE (settle.isTimerRunning());
    editor.setSize (1035, 894);
    EXPECT_FLOAT_EQ (fixture.processor.editorScale.load(), 1.5f);
    EXPECT_FLOAT_EQ (probe (editor.view).renderScale, 2.0f); // nothing re-rendered during the drag
    EXPECT_TRUE (settle.isTimerRunning());
    EXPECT_EQ (settle.getTimerInterval(), 300);

    // At 1.5 the art goes from 2.0 to 3.0, so 2.5 tells the old resolution from the new.
    ASSERT_TRUE (EditorTest::pumpUntil ([&]
                                        { return probe (editor.view).renderScale > 2.5f; }));
    EXPECT_FLOAT_EQ (probe (editor.view).renderScale, 3.0f);
    EXPECT_EQ (probe (editor.view).panelArt.getWidth(), 1620);
    EXPECT_FALSE (settle.isTimerRunning());
}

TEST (EditorWindow, ArtResolutionFollowsQuarterSteps)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor (fixture.processor);

    // The scale is rounded up to the next quarter and doubled, but never falls below 2: 1.014
    // becomes 1.25 and gives 2.5, while 0.7 stays at 2.
    const std::pair<float, float> steps[] = { { 0.7f, 2.0f }, { 1.0f, 2.0f }, { 1.014f, 2.5f }, { 1.25f, 2.5f }, { 1.3f, 3.0f }, { 1.75f, 3.5f }, { 1.8f, 4.0f }, { 2.0f, 4.0f } };

    for (const auto& [scale, resolution] : steps)
    {
        editor.view.updateRenderScale (scale);
        EXPECT_FLOAT_EQ (probe (editor.view).renderScale, resolution) << scale;
    }

    // 700 and 760 wide both map to 2.5: the second settle renders nothing.
    editor.setSize (700, 605);
    editor.timerCallback();
    ASSERT_FLOAT_EQ (probe (editor.view).renderScale, 2.5f);
    // The address tells a kept image from a new one of the same size.
    const auto* art = probe (editor.view).panelArt.getPixelData();

    editor.setSize (760, 656);
    editor.timerCallback();
    EXPECT_EQ (probe (editor.view).panelArt.getPixelData(), art);
}

TEST (EditorWindow, ConstrainerKeepsTheAspectRatioAndLimits)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor (fixture.processor);

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 690.0 / 596.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 483);
    EXPECT_EQ (constrainer->getMinimumHeight(), 417);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1380);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1192);
    EXPECT_TRUE (editor.isResizable());
}

TEST (EditorWindow, HostSizeWithAnotherAspectScalesByWidthAndFillsTheRest)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor (fixture.processor);
    // setBounds does not consult the constrainer, so this height gets through. The width still
    // gives scale 1, which leaves 104 rows below the view for the background.
    editor.setBounds (0, 0, 690, 700);

    EXPECT_EQ (editor.view.getBoundsInParent(), juce::Rectangle<int> (0, 0, 690, 596));

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (300, 650), juce::Colour (0xff131315));
}

TEST (EditorWindow, OptionsButtonOfADocumentWindowIsHidden)
{
    juce::DocumentWindow window ("Quorvel", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    juce::TextButton options ("Options"), other ("options");
    // ResizableWindow hides this method in debug builds, since content should go through its
    // setContent calls, so the base class is named.
    window.Component::addAndMakeVisible (options);
    window.Component::addAndMakeVisible (other);

    juce::Component content;
    window.setContentNonOwned (&content, false);

    // The text is matched with its case: "Options" goes and "options" stays.
    EXPECT_TRUE (QuorvelEditor::hideOptionsButtons (content));
    EXPECT_FALSE (options.isVisible());
    EXPECT_TRUE (other.isVisible());

    juce::Component loose;
    EXPECT_FALSE (QuorvelEditor::hideOptionsButtons (loose));
}

TEST (EditorWindow, PluginEditorSearchesNoOptionsButton)
{
    EditorTest::ProcessorFixture fixture;
    auto editor = std::make_unique<QuorvelEditor> (fixture.processor);

    juce::DocumentWindow window ("Host", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    juce::TextButton options ("Options");
    window.Component::addAndMakeVisible (options);
    window.setContentNonOwned (editor.get(), true);

    EXPECT_FALSE (editor->optionsButtonHidden);
    EXPECT_TRUE (options.isVisible());

    // The window does not own the editor, so it must let go before the editor is destroyed.
    window.clearContentComponent();
    editor.reset();
    EditorTest::pumpFor (50);
}

TEST (EditorWindow, OpenAndCloseRepeatedlyWhileTheTimersRun)
{
    EditorTest::ProcessorFixture fixture;

    for (int i = 0; i < 5; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (fixture.processor.createEditor());
        ASSERT_NE (dynamic_cast<QuorvelEditor*> (editor.get()), nullptr);
        // Each new editor opens at the scale the last one left, and writes its own back.
        EXPECT_EQ (editor->getWidth(), i == 0 ? 690 : 800 + 40 * (i - 1));
        // Pass 2 opens at 840 and leaves 880. The height stays at 691 because the scale follows
        // the width alone.
        editor->setSize (800 + 40 * i, 691);
        EXPECT_FLOAT_EQ (fixture.processor.editorScale.load(), (float) (800 + 40 * i) / 690.0f);
        // Far shorter than 300 ms, so each editor is destroyed with its countdown still running.
        EditorTest::pumpFor (40);
    }

    // The settle timers of the closed editors never fire into them.
    EditorTest::pumpFor (400);
    EXPECT_FLOAT_EQ (fixture.processor.editorScale.load(), 960.0f / 690.0f);
}
TEST (EditorWindow, SurvivesOpeningAndClosingWhileAudioRuns)
{
    EditorTest::ProcessorFixture fixture;
    auto& processor = fixture.processor;
    processor.prepareToPlay (48000.0, 256);
    processor.tunerEnabled = true;

    AudioThread audio (processor);

    // Without a block already played, the editors could open and close before the audio had begun.
    EXPECT_TRUE (EditorTest::pumpUntil ([&]
                                        { return audio.blocks.load() > 0; }));

    for (int i = 0; i < 8; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // A cast to a reference throws on the wrong type, so no null check is needed.
        auto& view = dynamic_cast<QuorvelEditor&> (*editor).view;

        for (int tick = 0; tick < 5; ++tick)
            probe (view).timerCallback();

        // A level above zero shows that values from the audio thread reached the view.
        EXPECT_GT (probe (view).inMeter.getDisplayedLevel(), 0.0f);
        EditorTest::pumpFor (10);
    }

    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
}

} // namespace
