#include "engine/presets/StoredNumbers.h"

#include <cstdint>
#include <string>

namespace StoredNumbers
{
namespace
{
    // An exponent with more significant digits than this means infinity or zero anyway.
    constexpr int maxExponentDigits = 6;

    bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

    // The text with every over-long exponent written as 999999, which the framework reads
    // without overflow and which gives the same infinity or zero. One pass over the UTF-8 bytes
    // (digits and exponent letters are single bytes); the text itself when nothing changes.
    juce::String withTameExponents (const juce::String& text)
    {
        const auto* const start = text.toRawUTF8();
        const auto* const end = start + text.getNumBytesAsUTF8();

        std::string result;
        const char* copied = start;

        for (const auto* p = start; p < end;)
        {
            const char c = *p++;

            if (c != 'e' && c != 'E')
                continue;

            if (p < end && (*p == '+' || *p == '-'))
                ++p;

            while (p < end && *p == '0')
                ++p;

            const auto* digits = p;

            while (p < end && isDigit (*p))
                ++p;

            if (p - digits > maxExponentDigits)
            {
                result.append (copied, digits);
                result += "999999";
                copied = p;
            }
        }

        if (copied == start)
            return text;

        result.append (copied, end);
        return juce::String::fromUTF8 (result.data(), (int) result.size());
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
