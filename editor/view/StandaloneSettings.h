#pragma once

#include <juce_core/juce_core.h>

// The standalone application's settings file is read by the framework, which parses it and
// every XML value in it without a screen and decodes the stored state by a size it trusts.
// A damaged file would stop the application at every start, so it is checked first.
namespace StandaloneSettings
{
// Whether the framework can read the file safely: missing, or a regular file of bounded size
// holding screened XML, whose values the framework parses, decodes or reads as numbers are
// sound too.
bool isSafeToRead (const juce::File& settingsFile);

// Whether text is a block as MemoryBlock::toBase64Encoding writes it ("size.chars", the
// count of characters matching the size) around a state that passes the XML screen.
bool isSoundStoredState (const juce::String& text);

// Moves a file that is not safe to read aside, beside it as "<name>.bad" (or a free variant
// of that name), so that the application starts with defaults and nothing is lost. Returns
// the file it was moved to, or an empty File when nothing was moved.
juce::File setAsideIfDamaged (const juce::File& settingsFile);
} // namespace StandaloneSettings
