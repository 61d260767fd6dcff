#include "engine/QuorvelProcessor.h"
#include "engine/presets/PresetFolder.h"
#include "engine/presets/StateValues.h"
#include "engine/presets/StoredNumbers.h"
#include "engine/presets/XmlScreen.h"

#include <cmath>

namespace
{
const juce::Identifier userPresetProperty ("userPreset");
const juce::Identifier factoryPresetProperty ("factoryPreset");
const juce::Identifier uiScaleProperty ("uiScale");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

// The tree's properties are the XML's texts; they are read here, never by the framework's
// number reader, which overflows on some of them.
double numberOf (const juce::ValueTree& tree, const juce::Identifier& property, double absent)
{
    return tree.hasProperty (property) ? StoredNumbers::readDouble (tree[property].toString()) : absent;
}
} // namespace

void QuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock operation (presetOperationLock);

    auto state = apvts.copyState();
    writePresentValues (apvts, state);
    state.setProperty (userPresetProperty, PresetFolder::readableName (getUserPresetName()), nullptr);
    state.setProperty (factoryPresetProperty, currentProgram.load(), nullptr);
    state.setProperty (uiScaleProperty, (double) editorScale.load(), nullptr);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);

    // Foreign additions from an earlier restore can come out longer than they went in (the
    // framework writes most characters as references); a block that could not be read back
    // keeps only what the processor itself writes.
    const auto* text = static_cast<const char*> (destData.getData()) + 8;

    if (destData.getSize() > 8 && XmlScreen::accepts (text, destData.getSize() - 8, XmlScreen::stateBounds))
        return;

    const auto own = withoutForeignContent (apvts, state, { userPresetProperty, factoryPresetProperty, uiScaleProperty });

    if (const auto xml = own.createXml())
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

    ParameterTargets targets;
    unsigned int operation = 0;

    {
        const juce::ScopedLock lock (presetOperationLock);

        // The tree reads the last entry of a parameter; the others would only be written back.
        keepLastChildPerParameter (apvts, state);

        // A NaN would go into the parameter as it is; such an entry counts as absent, so the
        // parameter keeps the value it has. Other values, infinities included, clamp to the range.
        for (auto child : state)
        {
            if (! child.hasProperty (valueProperty))
                continue;

            auto* parameter = apvts.getParameter (child[idProperty].toString());

            if (parameter == nullptr)
                continue;

            const auto value = numberOf (child, valueProperty, 0.0);
            const auto& range = parameter->getNormalisableRange();

            // The parameter tree then reads a number, not the text.
            if (std::isnan (value))
                child.setProperty (valueProperty,
                                   parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())),
                                   nullptr);
            else
                child.setProperty (valueProperty, juce::jlimit ((double) range.start, (double) range.end, value), nullptr);
        }

        // Taken once every entry holds the number the tree will read.
        targets = targetsFromState (apvts, state);

        const auto scale = numberOf (state, uiScaleProperty, 1.0);
        const auto program = state.hasProperty (factoryPresetProperty) ? StoredNumbers::readInt (state[factoryPresetProperty].toString()) : 0;

        // Cut like a listed name, so that the state written next is as readable as this one.
        setUserPresetName (PresetFolder::readableName (state.getProperty (userPresetProperty).toString()));
        currentProgram = juce::jlimit (0, getNumPrograms() - 1, program);
        editorScale = std::isnan (scale) ? 1.0f : (float) juce::jlimit (0.7, 2.0, scale);

        operation = beginOperation();
        capturePresetSnapshot();
    }

    // The parameters take their values first, with no lock held; the tree then binds entries that
    // hold exactly those values, so that it sets nothing (and tells the host nothing) under its
    // own lock.
    if (! writeParameters (targets, operation, true))
        return;

    for (auto child : state)
        if (const auto* raw = apvts.getRawParameterValue (child[idProperty].toString()))
            child.setProperty (valueProperty, raw->load(), nullptr);

    apvts.replaceState (state);

    // A host restoring this state drops the reports above; tell it every value once it is done.
    reportEveryValueAfterNextBlock();
}
