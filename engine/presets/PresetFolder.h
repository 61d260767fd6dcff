#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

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

// A preset file is read only up to this size; the product writes well under 1 KB.
inline constexpr std::size_t maxFileBytes = 64 * 1024;

// Linux holds at most 255 bytes in a file name; the name keeps room for the extension and the
// temporary suffix of a save.
inline constexpr int maxNameBytes = 255 - 8 - 12;

// A typed name made fit for a file: trimmed, the framework's legal file name (at most 128
// characters), then cut at a character boundary to maxNameBytes of UTF-8.
juce::String cleanName (const juce::String& typed);

// The preset name of a file in the folder, or empty when the file is not one to list: its
// name must end in exactly ".quorvel" after a non-empty name that leads back to that file.
juce::String presetNameOf (const juce::File& folder, const juce::File& file);
} // namespace PresetFolder
