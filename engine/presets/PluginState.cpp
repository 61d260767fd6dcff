#include "engine/QuorvelProcessor.h"
#include "engine/presets/StateValues.h"

#include <cmath>

namespace
{
const juce::Identifier userPresetProperty ("userPreset");
const juce::Identifier factoryPresetProperty ("factoryPreset");
const juce::Identifier uiScaleProperty ("uiScale");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

bool isFinite (const juce::var& value)
{
    return std::isfinite ((double) value);
}
} // namespace

void QuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock operation (presetOperationLock);

    auto state = apvts.copyState();
    writePresentValues (apvts, state);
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

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    if (! state.isValid())
        return;

    const juce::ScopedLock operation (presetOperationLock);

    // Taken before the loop below, so that a non-finite entry stays out of the targets.
    const auto targets = targetsFromState (apvts, state);

    // A NaN or infinity would go into the parameter as it is; such an entry counts as absent,
    // so the parameter keeps the value it has.
    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty) || isFinite (child[valueProperty]))
            continue;

        if (auto* parameter = apvts.getParameter (child[idProperty].toString()))
            child.setProperty (valueProperty,
                               parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())),
                               nullptr);
    }

    const auto scale = state.getProperty (uiScaleProperty, 1.0);

    setUserPresetName (state.getProperty (userPresetProperty).toString());
    currentProgram = juce::jlimit (0, getNumPrograms() - 1, (int) state.getProperty (factoryPresetProperty, 0));
    editorScale = juce::jlimit (0.7f, 2.0f, isFinite (scale) ? (float) (double) scale : 1.0f);

    apvts.replaceState (state);
    applyTargets (targets);
    capturePresetSnapshot();
}
