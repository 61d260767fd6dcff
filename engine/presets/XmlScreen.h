#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// The framework's XML parser crashes, hangs or over-reads on some texts that our own writer
// never produces (document type declarations, processing instructions, cut UTF-8, deep
// nesting), and it keeps every distinct element and attribute name in one sorted list, so its
// time grows with the square of their number. Every text from outside passes this check before
// the parser sees it.
//
// Accepted: an optional UTF-8 byte order mark and XML declaration, then one root element with
// attributes (no name twice in one element), nested elements, whitespace and comments, the five
// standard character references and numeric ones to any character but U+0000 in attribute values
// (the framework writes every character outside a small plain set as one, control characters
// included); valid UTF-8 throughout, at most maxDepth levels, and within the bounds of its kind. The text ends at its first zero
// byte, as the framework's string conversion does.
namespace XmlScreen
{
inline constexpr int maxDepth = 16;
inline constexpr int maxAttributesPerElement = 256;

// How much of a text of one kind is read. An attribute value may hold XML text of its own,
// which the framework's settings file parses (each value when it is written, the device setup
// when it is read): every '<' and '=' in a value counts as an element and an attribute of its
// own, so the bounds hold for those parses too and for the file the framework writes from them.
struct Bounds
{
    std::size_t maxBytes;
    int maxElements;
    int maxAttributes;
};

// A plug-in state as the product writes it has 13 elements and 27 attributes in under 1 KB; a
// preset 11 and 21; the standalone's settings file (its values, the device setup, the stored
// state in base64) a few KB. The bounds leave room for hand edits and foreign additions while
// the slowest accepted text of each kind still parses in a few milliseconds.
inline constexpr Bounds stateBounds { 64 * 1024, 512, 1024 };
inline constexpr Bounds presetBounds { 64 * 1024, 512, 1024 };
inline constexpr Bounds settingsBounds { 128 * 1024, 512, 2048 };

// A character that XML text may hold: tab, line feed, carriage return, and everything from the
// blank to U+10FFFF but the surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter (std::uint32_t c);

// Linear time, no recursion, no allocation.
bool accepts (const char* text, std::size_t size, const Bounds& bounds);

// The element of a text that passes the check, through the framework's parser; null otherwise.
std::unique_ptr<juce::XmlElement> parse (const char* text, std::size_t size, const Bounds& bounds);
std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& text, const Bounds& bounds);

// The framework's binary XML block (magic, length, text) of a plug-in state, read like
// getXmlFromBinary but screened first with the state bounds.
std::unique_ptr<juce::XmlElement> parseBinary (const void* data, int size);
} // namespace XmlScreen
