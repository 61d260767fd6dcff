#pragma once

// Texts at the edge of what the XML screen lets through, shaped for the framework's slowest
// paths: it keeps every distinct element and attribute name in one sorted list, and its settings
// reader looks each value's name up among all earlier ones. Shared by the tests that replay them
// and the benchmark that times them.
#include "engine/presets/XmlScreen.h"

#include <algorithm>
#include <string>

namespace WorstTexts
{
// The name of entry i: salt, a shared filler of the given length (so that the sorted list
// compares long prefixes), then i in five hex digits.
inline std::string nameOf (const std::string& salt, std::size_t filler, int i)
{
    static const char* digits = "0123456789abcdef";
    std::string name = salt + std::string (filler, 'n');

    for (int shift = 16; shift >= 0; shift -= 4)
        name += digits[(i >> shift) & 15];

    return name;
}

// One root with as many children and attributes as the bounds allow (at most
// maxAttributesPerElement per element), every name distinct and as long as the byte bound leaves
// room for. A salt gives a fresh set of names.
inline std::string distinctNames (const XmlScreen::Bounds& bounds, const std::string& root, const std::string& salt = "x")
{
    const auto elements = bounds.maxElements;
    const auto attributes = bounds.maxAttributes;
    const auto names = (std::size_t) (elements - 1 + attributes);
    const auto fixed = root.size() * 2 + 5 + (std::size_t) (elements - 1) * 3 + (std::size_t) attributes * 4;
    const auto nameBytes = (bounds.maxBytes - fixed) / names;
    const auto filler = nameBytes - salt.size() - 5;

    std::string text = "<" + root;
    int next = 0;
    int attributesLeft = attributes;

    const auto addAttributes = [&] (int count)
    {
        for (int i = 0; i < count; ++i, --attributesLeft)
            text += " " + nameOf (salt, filler, next++) + "=\"\"";
    };

    addAttributes (std::min (attributesLeft, XmlScreen::maxAttributesPerElement));
    text += ">";

    for (int child = 1; child < elements; ++child)
    {
        text += "<" + nameOf (salt, filler, next++);
        addAttributes (std::min (attributesLeft, XmlScreen::maxAttributesPerElement));
        text += "/>";
    }

    return text + "</" + root + ">";
}

// Names of three characters, as many as fit in 1 MiB: elements, then attributes of the root.
inline std::string shortNames (int elements, int attributes, const std::string& root)
{
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string characters = letters + "0123456789-._";
    const auto name = [] (int i)
    {
        const auto n = characters.size();
        return std::string { letters[(std::size_t) i / (n * n)], characters[(std::size_t) i / n % n], characters[(std::size_t) i % n] };
    };

    std::string text = "<" + root;

    for (int i = 0; i < attributes; ++i)
        text += " " + name (i) + "=\"\"";

    text += ">";

    for (int i = 0; i < elements; ++i)
        text += "<" + name (i) + "/>";

    return text + "</" + root + ">";
}

inline int maxSettingsValues() { return std::min (XmlScreen::settingsBounds.maxElements - 1, XmlScreen::settingsBounds.maxAttributes / 2); }

// A settings file of the framework's form with the given number of values (by default as many as
// the settings bounds allow), each under a name of its own.
inline std::string manyValues (const std::string& salt = "x", int values = maxSettingsValues())
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n";

    for (int i = 0; i < values; ++i)
        text += "  <VALUE name=\"" + nameOf (salt, 8, i) + "\" val=\"1\"/>\r\n";

    return text + "</PROPERTIES>\r\n";
}
} // namespace WorstTexts
