#pragma once

#include <juce_core/juce_core.h>

#include <string>

// A block in the framework's binary XML layout (magic, size, text, terminating zero) around the
// given bytes, which need not be valid UTF-8.
inline juce::MemoryBlock blockFor (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock blockFor (const juce::String& text) { return blockFor (text.toStdString()); }
inline juce::MemoryBlock blockFor (const char* text) { return blockFor (std::string (text)); }
