/*
 * Drives the settings and audio panels of a view through their buttons, mouse presses and
 * callbacks, and checks which panel exists after the message loop has run. Closing and switching
 * panels is queued, so a test acts, pumps messages and only then looks at the panel pointers. The
 * fixture redirects external launches into a list and remembers the default look-and-feel, which
 * the audio panel replaces while it is open. A ScopedStandaloneHolder in scope makes the view
 * behave as in the standalone application; without one it behaves as a plug-in.
 */
#include "tests/support/MouseEvents.h"
#include <gtest/gtest.h>

#include "editor/panels/ExternalLauncher.h"
#include "editor/view/QuorvelView.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/PumpMessages.h"
#include "tests/support/StandaloneHolderFixture.h"
#include "tests/support/ViewProbe.h"

namespace
{
// triggerClick only posts the click, so the messages must be pumped before its effect can be seen.
void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

struct ViewPanelsTest : ::testing::Test
{
    void SetUp() override
    {
        // Both handlers write to the same list, so an empty list means that neither a link nor a
        // file was opened. They capture this and must be removed before the fixture goes away.
        ExternalLauncher::setUrlHandler ([this] (const juce::URL& url) { opened.add (url.toString (false)); });
        ExternalLauncher::setFileHandler ([this] (const juce::File& file) { opened.add (file.getFullPathName()); });
        defaultBefore = &juce::LookAndFeel::getDefaultLookAndFeel();
    }

    // Runs after the test body, when its local views are already destroyed, so the check also
    // covers what their destructors give back.
    void TearDown() override
    {
        ExternalLauncher::setUrlHandler (nullptr);
        ExternalLauncher::setFileHandler (nullptr);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore) << "the default look-and-feel is given back";
    }

    // Returned as a unique_ptr so that a test can destroy the view at a chosen moment, for example
    // between queuing a call and pumping it.
    std::unique_ptr<QuorvelView> makeView()
    {
        auto view = std::make_unique<QuorvelView> (processor);
        view->setVisible (true);
        return view;
    }

    // A fixture member, so it outlives the views, which are locals of the test bodies.
    QuorvelProcessor processor;
    juce::StringArray opened;
    juce::LookAndFeel* defaultBefore = nullptr;
};
} // namespace

TEST_F (ViewPanelsTest, SettingsButtonOpensThePanelAndCloseClosesIt)
{
    auto view = makeView();
    click (probe (*view).settingsButton);

    ASSERT_NE (probe (*view).settingsPanel, nullptr);
    // The raw pointer is kept to tell the same panel from a newly built one in the checks below.
    auto* panel = probe (*view).settingsPanel.get();
    EXPECT_EQ (panel->getParentComponent(), view.get());
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 690, 596));
    EXPECT_EQ (&panel->getLookAndFeel(), &probe (*view).lookAndFeel);
    EXPECT_FALSE (panel->isStandalone) << "a plug-in has no AUDIO section";
    EXPECT_FALSE (panel->audioSettingsButton.isVisible());

    probe (*view).showSettingsPanel();
    EXPECT_EQ (probe (*view).settingsPanel.get(), panel) << "a second request builds no second panel";

    click (panel->manualButton);
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (probe (*view).settingsPanel.get(), panel) << "the manual leaves the panel open";

    panel->closeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (probe (*view).settingsPanel, nullptr);
}

TEST_F (ViewPanelsTest, APressOutsideTheCardClosesButOneOnTheCardDoesNot)
{
    auto view = makeView();
    probe (*view).showSettingsPanel();
    auto* panel = probe (*view).settingsPanel.get();

    // One press at the centre of the card and one over the title. The pump afterwards matters,
    // since a wrongly queued close would not show before it.
    panel->mouseDown (pressAt (*panel, panel->getCardBounds().getCentre()));
    panel->mouseDown (pressAt (*panel, panel->titleLabel.getBounds().getCentre()));
    pumpMessages();
    ASSERT_EQ (probe (*view).settingsPanel.get(), panel);

    // A point outside the card. Closing at once would destroy the panel inside its own mouseDown,
    // so the panel must still exist when the call returns.
    panel->mouseDown (pressAt (*panel, { 10, 10 }));
    EXPECT_EQ (probe (*view).settingsPanel.get(), panel) << "closing waits for the message loop";
    pumpMessages();
    EXPECT_EQ (probe (*view).settingsPanel, nullptr);
}

TEST_F (ViewPanelsTest, QueuedCloseAfterTheViewIsGoneDoesNothing)
{
    auto view = makeView();
    probe (*view).showSettingsPanel();
    // Calls the callback directly, which queues the close. The view is then destroyed before the
    // queue runs.
    probe (*view).settingsPanel->onClose();
    view.reset();
    pumpMessages();

    {
        // The standalone case is needed for the second half, because in a plug-in the audio
        // request leaves everything as it was and a late call would show nothing.
        ScopedStandaloneHolder standalone;
        auto standaloneView = makeView();
        probe (*standaloneView).showSettingsPanel();
        probe (*standaloneView).settingsPanel->onAudioSettings();
        standaloneView.reset();
        pumpMessages();
    }

    // Neither queued call touched the gone view: no audio panel became the default
    // look-and-feel's user, nothing opened, no window was put on the desktop.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
    EXPECT_TRUE (opened.isEmpty());
    // Counts the windows on the desktop, so a panel or dialog opened on its own would be noticed.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}

TEST_F (ViewPanelsTest, AudioSettingsNeedTheStandaloneApplication)
{
    auto view = makeView();
    probe (*view).showSettingsPanel();
    auto* panel = probe (*view).settingsPanel.get();

    probe (*view).openAudioSettings();
    EXPECT_EQ (probe (*view).settingsPanel.get(), panel) << "in a plug-in the settings panel stays open";
    EXPECT_EQ (probe (*view).audioPanel, nullptr);
}

TEST_F (ViewPanelsTest, StandaloneAudioPanelOpensFromSettingsAndRestoresTheDefaultLookAndFeel)
{
    // Declared before the view and so destroyed after it: the view never outlives the holder.
    ScopedStandaloneHolder standalone;
    auto view = makeView();

    click (probe (*view).settingsButton);
    ASSERT_NE (probe (*view).settingsPanel, nullptr);
    EXPECT_TRUE (probe (*view).settingsPanel->isStandalone);
    EXPECT_TRUE (probe (*view).settingsPanel->audioHeading.isVisible());
    EXPECT_TRUE (probe (*view).settingsPanel->audioSettingsButton.isVisible());

    // The button is destroyed together with its panel while click pumps, which works because click
    // does not touch it after the pump.
    click (probe (*view).settingsPanel->audioSettingsButton);
    EXPECT_EQ (probe (*view).settingsPanel, nullptr) << "the settings panel makes way";
    ASSERT_NE (probe (*view).audioPanel, nullptr);
    auto* audio = probe (*view).audioPanel.get();
    // Centred in the 690 x 596 view: (690 - 540) / 2 = 75 and (596 - 520) / 2 = 38.
    EXPECT_EQ (audio->getCardBounds(), juce::Rectangle<int> (75, 38, 540, 520));
    // While the audio panel is open the view's look-and-feel is the application default, and the
    // former one is remembered so that closing can restore it.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &probe (*view).lookAndFeel);
    EXPECT_EQ (probe (*view).previousDefaultLookAndFeel, defaultBefore);
    EXPECT_TRUE (audio->muteInputToggle.isVisible()) << "input and output together can feed back";
    EXPECT_EQ (audio->muteInputToggle.getToggleState(), (bool) standalone.holder.shouldMuteInput.getValue());

    // With the audio panel open both requests are ignored: no settings panel appears over it and
    // it is not rebuilt.
    probe (*view).showSettingsPanel();
    probe (*view).openAudioSettings();
    EXPECT_EQ (probe (*view).audioPanel.get(), audio) << "no second audio panel";
    EXPECT_EQ (probe (*view).settingsPanel, nullptr);

    click (audio->closeButton);
    EXPECT_EQ (probe (*view).audioPanel, nullptr);
    EXPECT_EQ (probe (*view).previousDefaultLookAndFeel, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
}

TEST_F (ViewPanelsTest, DestroyingTheViewWithTheAudioPanelOpenRestoresTheDefault)
{
    ScopedStandaloneHolder standalone;
    auto view = makeView();
    probe (*view).showSettingsPanel();
    probe (*view).openAudioSettings();
    ASSERT_NE (probe (*view).audioPanel, nullptr);

    probe (*view).audioPanel->mouseDown (pressAt (*probe (*view).audioPanel, { 5, 5 })); // posts a close
    view.reset();
    // Checked before pumping, so the destructor itself must restore the default and cannot leave
    // that to the queued close.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), defaultBefore);
    pumpMessages(); // the posted close finds no view
}
