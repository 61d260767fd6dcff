// Stand-ins until the settings and audio panels land: the Settings button does nothing yet.
#include "editor/QuorvelView.h"

void QuorvelView::showSettingsPanel() {}

void QuorvelView::closeSettingsPanel()
{
    settingsPanel.reset();
}

void QuorvelView::openAudioSettings() {}

void QuorvelView::showAudioPanel (juce::AudioDeviceManager&, int, int, juce::Value*) {}

void QuorvelView::closeAudioPanel()
{
    audioPanel.reset();
}
