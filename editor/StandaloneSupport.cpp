/*
 * Detects the standalone application by asking JUCE for its StandalonePluginHolder instance.
 */
#include "editor/QuorvelView.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

bool QuorvelView::isStandaloneApplication()
{
    return juce::StandalonePluginHolder::getInstance() != nullptr;
}
