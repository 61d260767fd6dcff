/*
 * Checks how the view opens, swaps and closes its settings and audio panels, both as a plug-in and
 * with a standalone holder in place. Closing and switching run through the message loop, so the
 * tests act first, pump messages and then look at the view's panel pointers. The audio panel also
 * makes the view's look-and-feel the global default, and the fixture checks after each test that
 * the earlier default is back. Opened links and files are recorded instead of launched.
 */
#include "tests/support/MouseEvents.h"
#include <gtest/gtest.h>

#include "editor/panels/ExternalLauncher.h"
#include "editor/view/QuorvelView.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/PumpMessages.h"
#include "tests/support/StandaloneHolderFixture.h"

namespace
{
// triggerClick posts a message instead of calling the handler, so the click takes effect during
// the pump. A panel closed by its own button is gone when this returns.
void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

struct ViewPanelsTest : ::testing::Test
{
    void SetUp() override
    {
        // The handlers are global and capture this fixture, so TearDown has to remove them before
        // the fixture dies.
        ExternalLauncher::setUrlHandler ([this] (const juce::URL& url) { opened.add (url.toString (false)); });
        ExternalLauncher::setFileHandler ([this] (const juce::File& file) { opened.add (file.getFullPathName()); });
        defaultBefore = &juce::LookAndFeel::getDefaultLookAndFeel();
    }

    void TearDown() override
    {
        ExternalLauncher::setUrlHandler (nullptr);
        ExternalLauncher::setFileHandler (nullptr);
        // The views are locals of the test bodies and are already destroyed here, so this also
        // covers what their destructors restore.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore) << "the default look-and-feel is given back";
    }

    // The view is visible but not put on the desktop, which lets a test expect a desktop without
    // components.
    std::unique_ptr<QuorvelView> makeView()
    {
        auto view = std::make_unique<QuorvelView> (processor);
        view->setVisible (true);
        return view;
    }

    QuorvelProcessor processor;
    juce::StringArray opened;
    juce::LookAndFeel* defaultBefore = nullptr;
};
} // namespace

TEST_F (ViewPanelsTest, SettingsButtonOpensThePanelAndCloseClosesIt)
{
    auto view = makeView();
    click (view->settingsButton);

    ASSERT_NE (view->settingsPanel, nullptr);
    auto* panel = view->settingsPanel.get();
    EXPECT_EQ (panel->getParentComponent(), view.get());
    // The panel covers the whole 690 x 596 view, so presses beside the card reach it too.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 690, 596));
    EXPECT_EQ (&panel->getLookAndFeel(), &view->lookAndFeel);
    EXPECT_FALSE (panel->isStandalone) << "a plug-in has no AUDIO section";
    EXPECT_FALSE (panel->audioSettingsButton.isVisible());

    view->showSettingsPanel();
    EXPECT_EQ (view->settingsPanel.get(), panel) << "a second request builds no second panel";

    click (panel->manualButton);
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (view->settingsPanel.get(), panel) << "the manual leaves the panel open";

    panel->closeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (view->settingsPanel, nullptr);
}

TEST_F (ViewPanelsTest, APressOutsideTheCardClosesButOneOnTheCardDoesNot)
{
    auto view = makeView();
    view->showSettingsPanel();
    auto* panel = view->settingsPanel.get();

    // Both points lie on the card. The messages are pumped before the check, because a wrongly
    // queued close would not show until then.
    panel->mouseDown (pressAt (*panel, panel->getCardBounds().getCentre()));
    panel->mouseDown (pressAt (*panel, panel->titleLabel.getBounds().getCentre()));
    pumpMessages();
    ASSERT_EQ (view->settingsPanel.get(), panel);

    // Closing destroys the panel, which must not happen while its own mouseDown is still running.
    // The pointer is therefore still valid on the next line and dangling after the pump.
    panel->mouseDown (pressAt (*panel, { 10, 10 }));
    EXPECT_EQ (view->settingsPanel.get(), panel) << "closing waits for the message loop";
    pumpMessages();
    EXPECT_EQ (view->settingsPanel, nullptr);
}

TEST_F (ViewPanelsTest, QueuedCloseAfterTheViewIsGoneDoesNothing)
{
    auto view = makeView();
    view->showSettingsPanel();
    // The order is the point of the test: queue the close, destroy the view, then let the queued
    // call run.
    view->settingsPanel->onClose();
    view.reset();
    pumpMessages();

    {
        // The inner scope makes this half run as a standalone application while the first half
        // runs as a plug-in. The holder is declared first and so outlives the view.
        ScopedStandaloneHolder standalone;
        auto standaloneView = makeView();
        standaloneView->showSettingsPanel();
        standaloneView->settingsPanel->onAudioSettings();
        standaloneView.reset();
        pumpMessages();
    }

    // Neither queued call touched the gone view: no audio panel became the default
    // look-and-feel's user, nothing opened, no window was put on the desktop.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}

TEST_F (ViewPanelsTest, AudioSettingsNeedTheStandaloneApplication)
{
    auto view = makeView();
    view->showSettingsPanel();
    auto* panel = view->settingsPanel.get();

    // With no standalone holder the request has to leave everything as it was, including the
    // settings panel it would otherwise replace.
    view->openAudioSettings();
    EXPECT_EQ (view->settingsPanel.get(), panel) << "in a plug-in the settings panel stays open";
    EXPECT_EQ (view->audioPanel, nullptr);
}

TEST_F (ViewPanelsTest, StandaloneAudioPanelOpensFromSettingsAndRestoresTheDefaultLookAndFeel)
{
    ScopedStandaloneHolder standalone;
    auto view = makeView();

    click (view->settingsButton);
    ASSERT_NE (view->settingsPanel, nullptr);
    EXPECT_TRUE (view->settingsPanel->isStandalone);
    EXPECT_TRUE (view->settingsPanel->audioHeading.isVisible());
    EXPECT_TRUE (view->settingsPanel->audioSettingsButton.isVisible());

    click (view->settingsPanel->audioSettingsButton);
    EXPECT_EQ (view->settingsPanel, nullptr) << "the settings panel makes way";
    ASSERT_NE (view->audioPanel, nullptr);
    auto* audio = view->audioPanel.get();
    // The card is centred: (690 - 540) / 2 = 75 and (596 - 520) / 2 = 38.
    EXPECT_EQ (audio->getCardBounds(), juce::Rectangle<int> (75, 38, 540, 520));
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &view->lookAndFeel);
    EXPECT_EQ (view->previousDefaultLookAndFeel, defaultBefore);
    EXPECT_TRUE (audio->muteInputToggle.isVisible()) << "input and output together can feed back";
    EXPECT_EQ (audio->muteInputToggle.getToggleState(), (bool) standalone.holder.shouldMuteInput.getValue());

    // Asking again must not store the default a second time. By now the default is the view's own
    // look-and-feel, and saving that would lose the one to restore, which the last check would
    // reveal.
    view->showSettingsPanel();
    view->openAudioSettings();
    EXPECT_EQ (view->audioPanel.get(), audio) << "no second audio panel";
    EXPECT_EQ (view->settingsPanel, nullptr);

    click (audio->closeButton);
    EXPECT_EQ (view->audioPanel, nullptr);
    EXPECT_EQ (view->previousDefaultLookAndFeel, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
}

TEST_F (ViewPanelsTest, DestroyingTheViewWithTheAudioPanelOpenRestoresTheDefault)
{
    ScopedStandaloneHolder standalone;
    auto view = makeView();
    view->showSettingsPanel();
    view->openAudioSettings();
    ASSERT_NE (view->audioPanel, nullptr);

    // Leaves a close in the queue, so that the destructor has to restore the default itself and
    // the late message arrives with the view already gone.
    view->audioPanel->mouseDown (pressAt (*view->audioPanel, { 5, 5 })); // posts a close
    view.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
    pumpMessages(); // the posted close finds no view
}
