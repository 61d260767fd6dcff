#pragma once

#include <juce_core/juce_core.h>

// Where the tests leave PNG snapshots for people to look at: build/snapshots (the test program
// lives in build/tests).
inline juce::File snapshotFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("snapshots");
}
