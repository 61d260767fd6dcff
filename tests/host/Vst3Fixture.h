/*
 * Gives host tests a plug-in instance made the way a JUCE host makes one: the built bundle is
 * scanned for its description, and the instance is created from that. Further instances can be
 * made from the same description, to play the part of a reopened session. The state helpers unwrap
 * a saved host block down to the processor's own XML, where values stand as plain text.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// Loads the built bundle as a host does.
namespace Vst3Test
{
inline juce::File bundle()
{
    // The binary sits at Quorvel.vst3/Contents/x86_64-linux/Quorvel.so.
    return juce::File (QUORVEL_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

class Vst3Hosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (bundle().isDirectory()) << bundle().getFullPathName();
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle().getFullPathName());
        ASSERT_EQ (found.size(), 1);
        description = *found[0];

        // A failed assertion in SetUp keeps the test body from running, so tests can use instance
        // without a null check.
        instance = createInstance();
        ASSERT_NE (instance, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto made = format.createInstanceFromDescription (description, 48000.0, 512, error);
        EXPECT_NE (made, nullptr) << error;
        return made;
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (100) == name)
                return p;
        return nullptr;
    }

    juce::AudioProcessorParameter* findParameter (const juce::String& name) const
    {
        return findParameter (*instance, name);
    }

    // The processor's own state block, taken out of the host's wrapper around the component state.
    static std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock hostState;
        plugin.getStateInformation (hostState);
        const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        // The host block is XML whose IComponent child holds the component's block as JUCE base64
        // text. A failure at either layer gives null, which callers must assert on.
        if (head == nullptr || head->getChildByName ("IComponent") == nullptr)
            return {};

        juce::MemoryBlock component;
        if (! component.fromBase64Encoding (head->getChildByName ("IComponent")->getAllSubText()))
            return {};

        return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
    }

    static juce::String pluginValue (const juce::XmlElement& state, const char* id)
    {
        if (auto* param = state.getChildByAttribute ("id", id))
            return param->getStringAttribute ("value");
        // Read as a number this gives 0, so compare it as text where 0 is a possible value.
        return "missing";
    }

    // Declared before instance, so it is destroyed after it.
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace Vst3Test

using Vst3Test::Vst3Hosting;
