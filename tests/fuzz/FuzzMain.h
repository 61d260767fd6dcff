#pragma once

#include "tests/fuzz/FuzzActions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// The framework, a private HOME (preset files stay in it) and one prepared processor for all
// inputs of a run. Both live until the process ends: torn down from a static destructor, the
// framework would free its shutdown list after that list's own destructor has run.
inline QuorvelProcessor& fuzzProcessor()
{
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    static const bool home = []
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("quorvel-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + "-"
                                               + juce::String (juce::Random::getSystemRandom().nextInt()));
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    static auto* processor = new QuorvelProcessor();
    static const bool prepared = [] { FuzzActions::prepare (*processor); return true; }();
    juce::ignoreUnused (framework, home, prepared);
    return *processor;
}
