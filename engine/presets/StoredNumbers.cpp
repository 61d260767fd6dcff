#include "engine/presets/StoredNumbers.h"

#include <cstdint>

namespace StoredNumbers
{
namespace
{
    // An exponent with more significant digits than this means infinity or zero anyway.
    constexpr int maxExponentDigits = 6;

    bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

    // The text with every over-long exponent written as 999999, which the framework reads
    // without overflow and which gives the same infinity or zero.
    juce::String withTameExponents (const juce::String& text)
    {
        if (! text.containsAnyOf ("eE"))
            return text;

        juce::String result;
        result.preallocateBytes (text.getNumBytesAsUTF8());
        auto p = text.getCharPointer();

        while (! p.isEmpty())
        {
            const auto c = p.getAndAdvance();
            result += juce::String::charToString (c);

            if (c != 'e' && c != 'E')
                continue;

            if (*p == '+' || *p == '-')
                result += juce::String::charToString (p.getAndAdvance());

            while (*p == '0')
                result += juce::String::charToString (p.getAndAdvance());

            auto end = p;
            int digits = 0;

            while (isDigit (*end))
            {
                ++end;
                ++digits;
            }

            if (digits > maxExponentDigits)
            {
                result += "999999";
                p = end;
            }
        }

        return result;
    }
} // namespace

double readDouble (const juce::String& text)
{
    return withTameExponents (text).getDoubleValue();
}

int readInt (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    std::uint32_t value = 0;

    while (isDigit (*p))
        value = value * 10u + (std::uint32_t) (p.getAndAdvance() - '0');

    // Negated as unsigned: the framework negates the signed value, which overflows for 2^31.
    return (int) (negative ? 0u - value : value);
}

bool isSafeForFrameworkReaders (const juce::String& text)
{
    if (withTameExponents (text) != text)
        return false;

    // A negative run of ten or more digits may come to -2^31 modulo 2^32 (or 2^64).
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '-')
            continue;

        while (*p == '0')
            ++p;

        int digits = 0;

        while (isDigit (*p))
        {
            ++p;
            ++digits;
        }

        if (digits >= 10)
            return false;
    }

    return true;
}
} // namespace StoredNumbers
