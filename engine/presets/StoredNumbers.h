#pragma once

#include <juce_core/juce_core.h>

// Numbers read from states, presets and settings that came from outside. The framework's
// readers overflow a signed int on some texts (an exponent of ten or more digits, the
// negative of 2^31), which is undefined behaviour; these give the framework's results for every
// other text and the limit those texts stand for.
namespace StoredNumbers
{
// As String::getDoubleValue: the number at the start of the text, 0 when there is none.
double readDouble (const juce::String& text);

// As String::getIntValue: the digits at the start after an optional minus, modulo 2^32.
int readInt (const juce::String& text);

// Whether the framework's own number readers are safe on every number in the text.
bool isSafeForFrameworkReaders (const juce::String& text);
} // namespace StoredNumbers
