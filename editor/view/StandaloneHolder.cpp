/*
 * Finds the standalone plug-in holder, preferring one set for testing, and works out how many
 * channels its device chooser may offer.
 */
#include "editor/view/StandaloneHolder.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace StandaloneHolder
{
namespace
{
    // Returned by reference so that setForTesting can assign to the static pointer.
    juce::StandalonePluginHolder*& testHolder()
    {
        static juce::StandalonePluginHolder* holder = nullptr;
        return holder;
    }
} // namespace

juce::StandalonePluginHolder* get()
{
    if (auto* holder = testHolder())
        return holder;

    return juce::StandalonePluginHolder::getInstance();
}

void setForTesting (juce::StandalonePluginHolder* holder)
{
    testHolder() = holder;
}

ChannelLimits channelLimitsOf (juce::StandalonePluginHolder& holder)
{
    ChannelLimits limits;

    if (! holder.channelConfiguration.isEmpty())
    {
        const auto& first = holder.channelConfiguration.getReference (0);
        limits.maxInputs = std::max (0, (int) first.numIns);
        limits.maxOutputs = std::max (0, (int) first.numOuts);
    }

    // The buses override the configuration, each direction on its own: a configuration of 2 in and
    // 2 out with a mono default input bus gives 1 in. A missing bus keeps the earlier value.
    if (auto* processor = holder.processor.get())
    {
        if (auto* input = processor->getBus (true, 0))
            limits.maxInputs = std::max (0, input->getDefaultLayout().size());

        if (auto* output = processor->getBus (false, 0))
            limits.maxOutputs = std::max (0, output->getDefaultLayout().size());
    }

    return limits;
}
} // namespace StandaloneHolder
