/*
 * Looks up the twelve parameters by id at construction and binds each as its concrete type, so a
 * wrong id or type shows up here.
 */
#include "engine/ProcessorParameters.h"

#include "engine/ParameterIds.h"

namespace
{
// The layout made the parameter with this type, so a miss is a fault in the table.
template <typename Parameter>
Parameter& find (juce::AudioProcessorValueTreeState& apvts, const char* id)
{
    // The cast gives null for an unknown id as well as for a parameter of another type, so the
    // assertion covers both.
    auto* parameter = dynamic_cast<Parameter*> (apvts.getParameter (id));
    jassert (parameter != nullptr);
    return *parameter;
}
} // namespace

// The tree must already hold its parameters. cab and grindOn are bools and the rest floats, and
// each type here has to match the layout's.
ProcessorParameters::ProcessorParameters (juce::AudioProcessorValueTreeState& apvts)
    : comp (find<juce::AudioParameterFloat> (apvts, ParameterIds::comp)),
      ampDrive (find<juce::AudioParameterFloat> (apvts, ParameterIds::ampDrive)),
      ampPresence (find<juce::AudioParameterFloat> (apvts, ParameterIds::ampPresence)),
      ampBass (find<juce::AudioParameterFloat> (apvts, ParameterIds::ampBass)),
      ampTreble (find<juce::AudioParameterFloat> (apvts, ParameterIds::ampTreble)),
      grind (find<juce::AudioParameterFloat> (apvts, ParameterIds::grind)),
      scoop (find<juce::AudioParameterFloat> (apvts, ParameterIds::scoop)),
      cab (find<juce::AudioParameterBool> (apvts, ParameterIds::cab)),
      grindOn (find<juce::AudioParameterBool> (apvts, ParameterIds::grindOn)),
      input (find<juce::AudioParameterFloat> (apvts, ParameterIds::input)),
      output (find<juce::AudioParameterFloat> (apvts, ParameterIds::output)),
      grindBoost (find<juce::AudioParameterFloat> (apvts, ParameterIds::grindBoost))
{
}
