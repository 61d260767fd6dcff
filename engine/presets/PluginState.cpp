#include "engine/QuorvelProcessor.h"
#include "engine/presets/XmlScreen.h"

#include <cmath>

namespace
{
const juce::Identifier userPresetProperty ("userPreset");
const juce::Identifier factoryPresetProperty ("factoryPreset");
const juce::Identifier uiScaleProperty ("uiScale");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

bool isNan (const juce::var& value)
{
    return std::isnan ((double) value);
}
} // namespace

void QuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock operation (presetOperationLock);

    auto state = apvts.copyState();
    state.setProperty (userPresetProperty, getUserPresetName(), nullptr);
    state.setProperty (factoryPresetProperty, currentProgram.load(), nullptr);
    state.setProperty (uiScaleProperty, (double) editorScale.load(), nullptr);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void QuorvelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return;

    // Screened first: the framework's parser is not safe on every text a host may hand back.
    const auto xml = XmlScreen::parseBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    if (! state.isValid())
        return;

    const juce::ScopedLock operation (presetOperationLock);

    // A NaN would go into the parameter as it is; such an entry counts as absent, so the
    // parameter keeps the value it has. Other values, infinities included, clamp to the range.
    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        auto* parameter = apvts.getParameter (child[idProperty].toString());

        if (parameter == nullptr)
            continue;

        const auto value = (double) child[valueProperty];
        const auto& range = parameter->getNormalisableRange();

        if (std::isnan (value))
            child.setProperty (valueProperty,
                               parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())),
                               nullptr);
        else if (value < range.start || value > range.end)
            child.setProperty (valueProperty, juce::jlimit ((double) range.start, (double) range.end, value), nullptr);
    }

    const auto scale = state.getProperty (uiScaleProperty, 1.0);

    setUserPresetName (state.getProperty (userPresetProperty).toString());
    currentProgram = juce::jlimit (0, getNumPrograms() - 1, (int) state.getProperty (factoryPresetProperty, 0));
    editorScale = isNan (scale) ? 1.0f : (float) juce::jlimit (0.7, 2.0, (double) scale);

    apvts.replaceState (state);
    capturePresetSnapshot();
}
