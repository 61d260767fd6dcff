#pragma once

#include "engine/presets/SafeFiles.h"
#include "engine/presets/XmlScreen.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <limits>
#include <string>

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

// A preset file is read only up to the size the screen takes; the product writes well under 1 KB.
inline constexpr std::size_t maxFileBytes = XmlScreen::presetBounds.maxBytes;

// Linux holds at most 255 bytes in a file name. A listed name leaves room for the extension; a
// saved one also for the temporary suffix of a save.
inline constexpr int maxListedNameBytes = 255 - (int) std::char_traits<char>::length (extension);
inline constexpr int maxNameBytes = maxListedNameBytes - (int) SafeFiles::temporarySuffixBytes;

// The name with only the characters that XML text can hold (no control character but tab, line
// feed and carriage return, no U+FFFE, U+FFFF or lone surrogate), cut at a character boundary
// to maxBytes of UTF-8. The form in which names are listed and recorded in states, so that
// every state and preset the product writes can be read back.
juce::String readableName (const juce::String& name, int maxBytes = maxListedNameBytes);

// A typed name made fit for a file: trimmed, readable, the framework's legal file name (at
// most 128 characters), then cut at a character boundary to maxNameBytes of UTF-8.
juce::String cleanName (const juce::String& typed);

// The readable names of the preset files in the folder, each once, in natural order: regular
// files of at most maxFileBytes whose names end in exactly ".quorvel" after a name that leads
// back to them and is well-formed UTF-8. In one pass over the folder.
juce::StringArray listNames (const juce::File& folder);

// The file that a listed or recorded name stands for: the file of exactly that name when it is
// a regular file of at most maxFileBytes, otherwise the listed file of that readable name (the
// first in byte order when there are several); an empty File when there is none.
juce::File findFile (const juce::File& folder, const juce::String& name);
} // namespace PresetFolder
