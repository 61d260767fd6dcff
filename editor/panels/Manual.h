#pragma once

#include <juce_core/juce_core.h>

// What opening the manual handed to the system: the manual file's path or the online page's
// address, and whether the system's opener could be started for it.
struct ManualOpening
{
    juce::String location;
    bool started = false;
};

// Opens the manual installed for all users, or the maker's online manual page when the
// file is not there.
ManualOpening openManual();

// The manual's place under a given common application-data folder.
juce::File manualFileIn (const juce::File& commonApplicationData);

juce::URL onlineManualAddress();

// openManual with the common application-data folder given.
ManualOpening openManualFrom (const juce::File& commonApplicationData);
