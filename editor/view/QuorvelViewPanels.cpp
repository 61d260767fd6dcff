// The view's overlay panels: settings, and the standalone application's audio settings.
#include "editor/view/QuorvelView.h"

#include "editor/view/StandaloneHolder.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

void QuorvelView::showSettingsPanel()
{
    if (settingsPanel != nullptr)
        return;

    settingsPanel = std::make_unique<SettingsPanel> (StandaloneHolder::get() != nullptr);

    if (&settingsPanel->getLookAndFeel() != &lookAndFeel)
        settingsPanel->setLookAndFeel (&lookAndFeel);

    settingsPanel->refresh();

    // Closing is always posted, so the panel is never deleted inside its own handler.
    juce::Component::SafePointer<QuorvelView> safeView (this);
    settingsPanel->onClose = [safeView]
    {
        juce::MessageManager::callAsync ([safeView]
                                         {
                                             if (auto* view = safeView.getComponent())
                                                 view->closeSettingsPanel();
                                         });
    };
    settingsPanel->onAudioSettings = [safeView]
    {
        juce::MessageManager::callAsync ([safeView]
                                         {
                                             if (auto* view = safeView.getComponent())
                                                 view->openAudioSettings();
                                         });
    };

    addAndMakeVisible (*settingsPanel);
    settingsPanel->setBounds (0, 0, getWidth(), getHeight());
}

void QuorvelView::closeSettingsPanel()
{
    settingsPanel.reset();
}

void QuorvelView::openAudioSettings()
{
    auto* holder = StandaloneHolder::get();

    if (holder == nullptr)
        return;

    const auto limits = StandaloneHolder::channelLimitsOf (*holder);

    settingsPanel.reset();

    auto* muteValue = holder->getProcessorHasPotentialFeedbackLoop() ? &holder->shouldMuteInput : nullptr;
    showAudioPanel (holder->deviceManager, limits.maxInputs, limits.maxOutputs, muteValue);
}

void QuorvelView::showAudioPanel (juce::AudioDeviceManager& deviceManager,
                                  int maxInputChannels,
                                  int maxOutputChannels,
                                  juce::Value* muteInput)
{
    if (audioPanel != nullptr)
        return;

    // While the panel is open, windows the framework opens for the chooser (its menus)
    // have no parent to take a look-and-feel from, so ours becomes the default.
    previousDefaultLookAndFeel = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();

    audioPanel = std::make_unique<AudioPanel> (deviceManager, maxInputChannels, maxOutputChannels, muteInput);

    if (&audioPanel->getLookAndFeel() != &lookAndFeel)
        audioPanel->setLookAndFeel (&lookAndFeel);

    juce::Component::SafePointer<QuorvelView> safeView (this);
    audioPanel->onClose = [safeView]
    {
        juce::MessageManager::callAsync ([safeView]
                                         {
                                             if (auto* view = safeView.getComponent())
                                                 view->closeAudioPanel();
                                         });
    };

    addAndMakeVisible (*audioPanel);
    audioPanel->setBounds (0, 0, getWidth(), getHeight());
}

void QuorvelView::closeAudioPanel()
{
    audioPanel.reset();

    // Only give back a default that this view took; a second close has nothing to restore.
    if (previousDefaultLookAndFeel != nullptr)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (previousDefaultLookAndFeel);
        previousDefaultLookAndFeel = nullptr;
    }

    juce::Typeface::clearTypefaceCache();
}
