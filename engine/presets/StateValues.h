#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>
#include <utility>
#include <vector>

// The parameter tree only takes a value from a restored PARAM child when it differs from the
// present one after rounding to the parameter's steps, and only writes a value back into the tree
// once it has changed. These helpers close both gaps around a restore and a save: the restore
// sets each parameter that does not hold exactly its target (for example a switch the host left
// at 0.4, which the tree already counts as off).

using ParameterTargets = std::vector<std::pair<juce::RangedAudioParameter*, float>>;

// The normalised value that each parameter takes from a restored tree, as the parameter tree
// reads it: the last child with the parameter's id wins; no child, or a child without "value",
// means the default. A parameter whose last child holds a value that is not finite is left out.
ParameterTargets targetsFromState (juce::AudioProcessorValueTreeState& apvts, const juce::ValueTree& state);

// Removes every child that carries a parameter's id but the last one for that parameter, which
// is the one whose value the tree reads, so that what is written back holds each parameter once.
void keepLastChildPerParameter (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree& state);

// A tree of the same type with only what the processor itself writes: the given properties and,
// for each child that carries a parameter's id, a PARAM child with that id and its value.
juce::ValueTree withoutForeignContent (juce::AudioProcessorValueTreeState& apvts,
                                       const juce::ValueTree& state,
                                       std::initializer_list<juce::Identifier> properties);

// Gives the PARAM child of each parameter in a copied tree the parameter's present plain value,
// keeping one child per parameter and adding one for any parameter that has none.
void writePresentValues (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree& copy);
