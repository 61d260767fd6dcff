/*
 * Carries values between a saved state tree and the parameters. On restore, a state becomes a list
 * of normalised targets; on save, the present values are written into a copy of the tree. Children
 * are matched to parameters by id, and where several name the same parameter the last one counts.
 */
#include "engine/presets/StateValues.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
} // namespace

ParameterTargets targetsFromState (juce::AudioProcessorValueTreeState& apvts, const juce::ValueTree& state)
{
    // The trip through plain units snaps the default to the parameter's steps, like any stored
    // value. In a range of 0 to 10 with whole steps, 0.52 becomes 5.2, snaps to 5 and returns as
    // 0.5.
    const auto defaultTarget = [] (juce::RangedAudioParameter& parameter)
    { return parameter.convertTo0to1 (parameter.convertFrom0to1 (parameter.getDefaultValue())); };

    // A parameter without a child gets the default when the tree binds it a new one.
    ParameterTargets targets;
    for (auto* base : apvts.processor.getParameters())
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base))
            targets.emplace_back (parameter, defaultTarget (*parameter));

    // The tree binds every child that carries a parameter's id, whatever its type.
    for (const auto& child : state)
    {
        auto* parameter = apvts.getParameter (child[idProperty].toString());
        const auto same = [parameter] (const auto& entry)
        { return entry.first == parameter; };
        const auto it = std::find_if (targets.begin(), targets.end(), same);

        if (parameter == nullptr)
            continue;

        const auto* value = child.getPropertyPointer (valueProperty);

        // An infinite or NaN value removes the target, default included, so the parameter is left
        // alone. A child without a value gets the default instead.
        if (value != nullptr && ! std::isfinite ((double) *value))
        {
            if (it != targets.end())
                targets.erase (it);
            continue;
        }

        const float target = value != nullptr ? parameter->convertTo0to1 ((float) *value) : defaultTarget (*parameter);

        // An earlier child may have erased the entry; a later usable one adds it back.
        if (it != targets.end())
            it->second = target;
        else
            targets.emplace_back (parameter, target);
    }

    return targets;
}

void keepLastChildPerParameter (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree& state)
{
    std::vector<const juce::RangedAudioParameter*> seen;

    // Going backwards meets the last child of a parameter first, and a removal shifts only
    // children already visited. With A, B, A the walk keeps index 2 and 1 and removes index 0.
    for (auto i = state.getNumChildren(); --i >= 0;)
    {
        const auto* parameter = apvts.getParameter (state.getChild (i)[idProperty].toString());

        // Children that match no parameter stay, even when repeated.
        if (parameter == nullptr)
            continue;

        if (std::find (seen.begin(), seen.end(), parameter) != seen.end())
            state.removeChild (i, nullptr);
        else
            seen.push_back (parameter);
    }
}

juce::ValueTree withoutForeignContent (juce::AudioProcessorValueTreeState& apvts,
                                       const juce::ValueTree& state,
                                       std::initializer_list<juce::Identifier> properties)
{
    juce::ValueTree own (state.getType());

    for (const auto& property : properties)
        if (const auto* value = state.getPropertyPointer (property))
            own.setProperty (property, *value, nullptr);

    // Children are rebuilt from id and value alone, which drops extra properties, nested children
    // and unknown ids.
    for (const auto& child : state)
        if (apvts.getParameter (child[idProperty].toString()) != nullptr)
            own.appendChild (juce::ValueTree (paramType, { { idProperty, child[idProperty] }, { valueProperty, child[valueProperty] } }), nullptr);

    return own;
}

void writePresentValues (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree& copy)
{
    // Without this, repeated children would all receive the same value below and be saved again.
    keepLastChildPerParameter (apvts, copy);

    for (auto* base : apvts.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);

        if (parameter == nullptr)
            continue;

        const auto* raw = apvts.getRawParameterValue (parameter->paramID);

        if (raw == nullptr)
            continue;

        const juce::var value (raw->load());
        bool found = false;

        for (auto child : copy)
        {
            if (child[idProperty].toString() == parameter->paramID)
            {
                child.setProperty (valueProperty, value, nullptr);
                found = true;
            }
        }

        // A parameter that the copy lacks gets a child of its own, so that a later restore does
        // not fall back to its default.
        if (! found)
            copy.appendChild (juce::ValueTree (paramType, { { idProperty, parameter->paramID }, { valueProperty, value } }), nullptr);
    }
}
