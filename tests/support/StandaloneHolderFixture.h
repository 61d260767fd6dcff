#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

// The holder's header is built for the standalone client; the shared code compiles it so.
#ifndef JucePlugin_Build_Standalone
 #define JucePlugin_Build_Standalone 1
#endif
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "editor/view/StandaloneHolder.h"

// A real standalone holder (with the program's own processor and no settings file), made
// the one the editor finds while the fixture lives.
struct ScopedStandaloneHolder
{
    explicit ScopedStandaloneHolder (juce::Array<juce::StandalonePluginHolder::PluginInOuts> channels = {})
        : holder (nullptr, false, {}, nullptr, channels)
    {
        StandaloneHolder::setForTesting (&holder);
    }

    ~ScopedStandaloneHolder()
    {
        StandaloneHolder::setForTesting (nullptr);
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    }

    juce::StandalonePluginHolder holder;
};
