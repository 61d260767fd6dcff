#pragma once

#include <juce_core/juce_core.h>

namespace PresetFolder
{
inline constexpr const char* extension = ".quorvel";

// Audio/Presets/Zorminta/Quorvel under the user's application-data folder, after moving the
// older Audio/Presets/Quorvel folder there if only that one exists. Never creates the folder.
// Returns an empty File when the system names no application-data folder.
juce::File locate();

// The file of a preset name directly inside the folder, or an empty File when the name would
// lead anywhere else (separators, "..", absolute paths) or there is no folder.
juce::File fileFor (const juce::File& folder, const juce::String& name);

bool isAcceptableName (const juce::String& name);
} // namespace PresetFolder
