#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace juce
{
class StandalonePluginHolder;
}

// The standalone application's plug-in holder, or null inside a plug-in.
namespace StandaloneHolder
{
juce::StandalonePluginHolder* get();

// Tests stand in a holder of their own (the framework finds its holder through the
// application's main window, which tests have not got); null restores the framework's.
void setForTesting (juce::StandalonePluginHolder* holder);

// The device chooser's channel limits: the holder's first channel configuration, then the
// default layouts of the held processor's main buses; never negative.
struct ChannelLimits
{
    int maxInputs = 0;
    int maxOutputs = 0;
};

ChannelLimits channelLimitsOf (juce::StandalonePluginHolder& holder);
} // namespace StandaloneHolder
