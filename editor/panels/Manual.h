#pragma once

#include <juce_core/juce_core.h>

// Opens the manual installed for all users, or the maker's online manual page when the
// file is not there.
void openManual();

// The manual's place under a given common application-data folder.
juce::File manualFileIn (const juce::File& commonApplicationData);

juce::URL onlineManualAddress();

// openManual with the common application-data folder given.
void openManualFrom (const juce::File& commonApplicationData);
