#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The framework's XML parser crashes, hangs or over-reads on some texts that our own writer
// never produces (document type declarations, processing instructions, cut UTF-8, deep
// nesting). Every text from outside passes this check before the parser sees it.
//
// Accepted: an optional UTF-8 byte order mark and XML declaration, then one root element with
// attributes, nested elements, whitespace and comments, the five standard and numeric character
// references in attribute values; valid UTF-8 throughout, at most maxDepth levels and maxBytes
// bytes. The text ends at its first zero byte, as the framework's string conversion does.
namespace XmlScreen
{
inline constexpr std::size_t maxBytes = 1u << 20;
inline constexpr int maxDepth = 16;

// Linear time, no recursion, no allocation.
bool accepts (const char* text, std::size_t size);

// The element of a text that passes the check, through the framework's parser; null otherwise.
std::unique_ptr<juce::XmlElement> parse (const char* text, std::size_t size);
std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& text);

// The framework's binary XML block (magic, length, text), read like getXmlFromBinary but
// screened first.
std::unique_ptr<juce::XmlElement> parseBinary (const void* data, int size);
} // namespace XmlScreen
