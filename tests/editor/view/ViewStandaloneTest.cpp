// Editor behaviour that exists only inside the standalone application.
#include "tests/support/EditorTestSupport.h"
#include "tests/support/StandaloneHolderFixture.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
// Builds a single left-over-free press at a position relative to the component, with the same
// point as the place where the button went down.
juce::MouseEvent pressAt (juce::Component& component, juce::Point<float> position)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false);
}

TEST (ViewStandalone, TopBandDragsTheWholeWindow)
{
    // Declared first, so it is in place before the view is built and is destroyed after it.
    ScopedStandaloneHolder holder;
    EditorTest::ProcessorFixture fixture;
    QuorvelView view (fixture.processor);

    // A plain component plays the window: the view sits at its origin, and dragging has to move
    // this parent rather than the view.
    juce::Component window;
    window.setBounds (100, 100, 690, 596);
    window.addAndMakeVisible (view);

    const auto press = pressAt (view, { 50.0f, 20.0f });
    view.mouseDown (press);
    ASSERT_TRUE (probe (view).draggingWindow);
    // The pointer moves by 50 across and 30 down, so the window goes from (100, 100) to (150,
    // 130).
    view.mouseDrag (press.withNewPosition (juce::Point<float> (100.0f, 50.0f)));
    EXPECT_EQ (window.getPosition(), juce::Point<int> (150, 130));
    view.mouseUp (press);
    EXPECT_FALSE (probe (view).draggingWindow);

    // Below the top band nothing moves.
    const auto low = pressAt (view, { 50.0f, 142.0f });
    view.mouseDown (low);
    EXPECT_FALSE (probe (view).draggingWindow);
    view.mouseDrag (low.withNewPosition (juce::Point<float> (90.0f, 200.0f)));
    EXPECT_EQ (window.getPosition(), juce::Point<int> (150, 130));

    // The window is declared after the view and destroyed before it, so the view is detached
    // first.
    window.removeChildComponent (&view);
}

TEST (ViewStandalone, OptionsButtonIsHiddenAtOnceAndAgainLater)
{
    ScopedStandaloneHolder holder;
    EditorTest::ProcessorFixture fixture;

    juce::DocumentWindow window ("Quorvel", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    juce::TextButton options ("Options");
    // The qualified call makes the button a direct child of the window, beside its content
    // component.
    window.Component::addAndMakeVisible (options);

    auto editor = std::make_unique<QuorvelEditor> (fixture.processor);
    // Attaching the editor is enough to hide the button; no messages have been pumped yet.
    window.setContentNonOwned (editor.get(), true);
    EXPECT_TRUE (editor->optionsButtonHidden);
    EXPECT_FALSE (options.isVisible());

    options.setVisible (true); // as if the window showed it again meanwhile
    ASSERT_TRUE (EditorTest::pumpUntil ([&]
                                        { return ! options.isVisible(); },
                                        1000));

    // Once done, a later change of the hierarchy leaves the window alone.
    options.setVisible (true);
    editor->parentHierarchyChanged();
    EditorTest::pumpFor (30);
    EXPECT_TRUE (options.isVisible());

    // Closing the editor while its deferred call is queued is safe.
    window.clearContentComponent();
    // The window has let go of the old editor before this assignment destroys it.
    editor = std::make_unique<QuorvelEditor> (fixture.processor);
    window.setContentNonOwned (editor.get(), true);
    window.clearContentComponent();
    editor.reset();
    options.setVisible (true);
    // Gives the queued call time to run. The button staying visible shows that it did nothing
    // without its editor.
    EditorTest::pumpFor (50);
    EXPECT_TRUE (options.isVisible());
}
} // namespace
