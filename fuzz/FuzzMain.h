#pragma once

#include "fuzz/FuzzActions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// The framework, a private HOME (preset files stay in it) and one prepared processor for all
// inputs of a run.
inline QuorvelProcessor& fuzzProcessor()
{
    static juce::ScopedJuceInitialiser_GUI juce;
    static const bool home = []
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("quorvel-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + "-"
                                               + juce::String (juce::Random::getSystemRandom().nextInt()));
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    static QuorvelProcessor processor;
    static const bool prepared = [] { FuzzActions::prepare (processor); return true; }();
    juce::ignoreUnused (home, prepared);
    return processor;
}
