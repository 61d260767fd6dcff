/*
 * Drives a SettingsPanel that has no window, in its plugin and standalone forms, and checks its
 * layout, its callbacks, how it opens the manual and what it paints. The fixture routes both
 * launcher handlers into one list, so a test can count openings without starting a program. Clicks
 * made with triggerClick arrive as messages, so their results are read only after pumpMessages.
 * The light mode flag is shared between tests, and the panel takes up a change to it in refresh.
 */
#include "tests/support/MouseEvents.h"
#include <gtest/gtest.h>

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/ExternalLauncher.h"
#include "editor/panels/Manual.h"
#include "editor/panels/SettingsPanel.h"
#include "tests/support/EditorTestSupport.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/PumpMessages.h"

namespace
{
const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);

struct SettingsPanelTest : ::testing::Test
{
    void SetUp() override
    {
        lightModeActive = false;
        ExternalLauncher::setUrlHandler ([this] (const juce::URL& url) { opened.add (url.toString (false)); });
        ExternalLauncher::setFileHandler ([this] (const juce::File& file) { opened.add (file.getFullPathName()); });
    }

    // The handlers hold a pointer to this fixture but live outside it, so they must be cleared
    // before it is destroyed; a later opening would otherwise write to a dead list.
    void TearDown() override
    {
        ExternalLauncher::setUrlHandler (nullptr);
        ExternalLauncher::setFileHandler (nullptr);
    }

    static std::unique_ptr<SettingsPanel> makePanel (bool standalone)
    {
        auto panel = std::make_unique<SettingsPanel> (standalone);
        // This size is behind the expected card positions: a 400 by 270 card centred in it starts
        // at (690 - 400) / 2 = 145 and (596 - 270) / 2 = 163.
        panel->setBounds (0, 0, 690, 596);
        // getComponentAt finds nothing in an invisible component, so the flag is set though there
        // is no window.
        panel->setVisible (true);
        panel->refresh();
        return panel;
    }

    static int cardY (const juce::Component& c, const SettingsPanel& panel)
    {
        return c.getY() - panel.getCardBounds().getY();
    }

    juce::StringArray opened;
};
} // namespace

TEST_F (SettingsPanelTest, PluginCardHasNoAudioSection)
{
    auto panel = makePanel (false);
    EXPECT_EQ (panel->getCardBounds(), juce::Rectangle<int> (145, 163, 400, 270));
    EXPECT_FALSE (panel->audioHeading.isVisible());
    EXPECT_FALSE (panel->audioSettingsButton.isVisible());
    EXPECT_TRUE (panel->manualButton.isVisible());
    EXPECT_TRUE (panel->closeButton.isVisible());

    EXPECT_EQ (cardY (panel->titleLabel, *panel), 22);
    EXPECT_EQ (cardY (panel->manualHeading, *panel), 86);
    EXPECT_EQ (panel->manualButton.getBounds(), juce::Rectangle<int> (145 + 24, 163 + 108, 130, 30));
    EXPECT_EQ (panel->closeButton.getBounds(), juce::Rectangle<int> (145 + 296, 163 + 216, 80, 32));
}

TEST_F (SettingsPanelTest, StandaloneCardHasTheAudioSection)
{
    auto panel = makePanel (true);
    // The audio section makes the card 70 taller, 340 against 270, so its top moves up by half of
    // that, from 163 to 128. Within the card the close button moves down by the full 70, from 216
    // to 286, and stays 22 above the bottom edge.
    EXPECT_EQ (panel->getCardBounds(), juce::Rectangle<int> (145, 128, 400, 340));
    EXPECT_TRUE (panel->audioHeading.isVisible());
    EXPECT_TRUE (panel->audioSettingsButton.isVisible());

    EXPECT_EQ (cardY (panel->audioHeading, *panel), 64);
    EXPECT_EQ (panel->audioSettingsButton.getBounds(), juce::Rectangle<int> (145 + 24, 128 + 86, 150, 30));
    EXPECT_EQ (cardY (panel->manualHeading, *panel), 160);
    EXPECT_EQ (cardY (panel->manualButton, *panel), 182);
    EXPECT_EQ (cardY (panel->closeButton, *panel), 286);
    EXPECT_EQ (panel->audioHeading.getText(), "AUDIO");
    EXPECT_EQ (panel->audioSettingsButton.getButtonText(), "Audio settings...");
}

TEST_F (SettingsPanelTest, PressesOutsideTheCardCloseIt)
{
    for (const bool standalone : { false, true })
    {
        auto panel = makePanel (standalone);
        const auto card = panel->getCardBounds();
        int closes = 0;
        panel->onClose = [&] { ++closes; };

        // Rectangles leave out their right and bottom edges: the plugin card spans x 145 to 544,
        // so its bottom right corner less one is the last point inside and getRight(), 545, is the
        // first outside.
        const juce::Point<int> inside[] = { card.getPosition(), card.getBottomRight() - juce::Point<int> (1, 1),
                                            panel->titleLabel.getBounds().getCentre(),
                                            panel->manualHeading.getBounds().getCentre() };
        for (auto p : inside)
            panel->mouseDown (pressAt (*panel, p, leftButton));
        EXPECT_EQ (closes, 0);

        const juce::Point<int> outside[] = { { card.getRight(), card.getY() + 10 }, { card.getX() + 10, card.getBottom() },
                                             { card.getX() - 1, card.getY() }, { 5, 5 } };
        // onClose only counts here and leaves the panel up, so one panel can take all four presses
        // and has to report each.
        for (auto p : outside)
            panel->mouseDown (pressAt (*panel, p, leftButton));
        EXPECT_EQ (closes, 4);

        // Presses on the labels reach the panel itself, which keeps it open.
        EXPECT_EQ (panel->getComponentAt (panel->titleLabel.getBounds().getCentre()), panel.get());
        EXPECT_EQ (panel->getComponentAt (panel->closeButton.getBounds().getCentre()), &panel->closeButton);
    }
}

TEST_F (SettingsPanelTest, UnsetCallbacksDoNothing)
{
    auto panel = makePanel (true);
    // This press and the two clicks below lead to callbacks the test left unset. Calling an empty
    // std::function throws, so the panel has to check before it calls.
    panel->mouseDown (pressAt (*panel, { 2, 2 }, leftButton));
    panel->closeButton.onClick();
    panel->audioSettingsButton.onClick();
    pumpMessages();

    // Nothing closed, hid or opened anything.
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (panel->audioSettingsButton.isVisible());
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (SettingsPanelTest, ButtonsReachTheirHandlersAndTheManualLeavesThePanelOpen)
{
    auto panel = makePanel (true);
    int closes = 0, audio = 0;
    panel->onClose = [&] { ++closes; };
    panel->onAudioSettings = [&] { ++audio; };

    panel->closeButton.triggerClick();
    panel->audioSettingsButton.triggerClick();
    panel->manualButton.triggerClick();
    pumpMessages();

    EXPECT_EQ (closes, 1);
    EXPECT_EQ (audio, 1);
    // Both handlers add to the same list, so one entry is right whether the manual was found as a
    // file or as a web page.
    EXPECT_EQ (opened.size(), 1) << "the manual opened once";
}

TEST_F (SettingsPanelTest, TheManualWithNoProgramToOpenItSaysSo)
{
    // SetUp's handlers would accept the opening, so they are removed to let it reach the opener
    // that can't start.
    ExternalLauncher::setUrlHandler (nullptr);
    ExternalLauncher::setFileHandler (nullptr);
    FakeOpener none (false);
    EditorTest::MessageBoxCapture boxes;

    auto panel = makePanel (false);
    panel->manualButton.triggerClick();
    pumpMessages();

    ASSERT_EQ (boxes.shown.size(), 1u);
    const auto& message = boxes.shown[0].options;
    EXPECT_EQ (message.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (message.getTitle(), "Open manual");
    EXPECT_TRUE (message.getMessage().contains (openManual().location)) << message.getMessage();
    EXPECT_EQ (message.getNumButtons(), 1);
    EXPECT_EQ (message.getAssociatedComponent(), panel.get());
    boxes.shown[0].callback (0);
}

TEST_F (SettingsPanelTest, PaintsBackdropCardAndSeparator)
{
    auto panel = makePanel (false);
    juce::Image image (juce::Image::ARGB, 690, 596, true);
    {
        juce::Graphics g (image);
        // Calling paint directly leaves out the child labels and buttons, so the sampled pixels
        // show only what the panel itself draws.
        panel->paint (g);
    }

    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::black.withAlpha ((juce::uint8) 158)) << "backdrop";
    EXPECT_EQ (image.getPixelAt (345, 200), juce::Colour (0xff17181b)) << "card";
    EXPECT_EQ (image.getPixelAt (200, panel->manualHeading.getY() - 10), juce::Colour (0xff26282d)) << "separator";
    EXPECT_EQ (image.getPixelAt (200, panel->manualHeading.getY() - 9), juce::Colour (0xff17181b));

    lightModeActive = true;
    panel->refresh();
    EXPECT_EQ (panel->titleLabel.findColour (juce::Label::textColourId), juce::Colour (0xff1a1917));
    EXPECT_EQ (panel->manualHeading.findColour (juce::Label::textColourId), juce::Colour (0xff4f4b45));
    EXPECT_EQ (panel->closeButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffcc483e));
    lightModeActive = false;
    panel->refresh();
    EXPECT_EQ (panel->manualHeading.findColour (juce::Label::textColourId), juce::Colour (0xff8a8d95));
    EXPECT_EQ (panel->closeButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xfff1efe9));
}
