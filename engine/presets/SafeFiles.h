#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// Reads and writes of files that other people and programs can put in our way: named pipes,
// links to devices, huge files, full disks.
namespace SafeFiles
{
// The whole content of a regular file (after following links) of at most maxBytes, opened
// without waiting on pipes or devices; nothing when it is anything else or cannot be read.
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, std::size_t maxBytes);

// Whether the path names a regular file (after following links) of at most maxBytes.
bool isRegularFileWithin (const juce::File& file, std::size_t maxBytes);

// The suffix of the temporary file that writeReplacing puts beside the target while it
// writes: a dot, "tmp" and eight hex digits.
inline constexpr std::size_t temporarySuffixBytes = 12;

// Writes the bytes to a temporary file beside target, checks every write, flushes it to disk,
// only then renames it over target and flushes the folder, so that true means the new content
// survives a power cut. On a failure before the rename the temporary file is removed, target is
// left as it was and the result is false; false after it means the new content may be lost.
bool writeReplacing (const juce::File& target, const void* data, std::size_t size);
} // namespace SafeFiles
