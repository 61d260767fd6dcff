#pragma once

#include <cstdint>

// UTF-8 as other programs hand it to us: texts from hosts and files, names from the file system.
namespace Utf8
{
// Decodes the sequence at p into c and moves p past it. False for a sequence that is cut off,
// overlong or above U+10FFFF, and for a byte that cannot start one; surrogates decode as any
// other character (the framework's strings hold them the same way).
inline bool next (const unsigned char*& p, const unsigned char* end, std::uint32_t& c)
{
    const auto lead = *p++;

    if (lead < 0x80)
    {
        c = lead;
        return true;
    }

    // The number of bytes that follow, the bits of the lead byte, the smallest value of the form.
    struct Form
    {
        unsigned char mask, pattern;
        int extra;
        std::uint32_t minimum;
    };

    static constexpr Form forms[] = { { 0xe0, 0xc0, 1, 0x80 }, { 0xf0, 0xe0, 2, 0x800 }, { 0xf8, 0xf0, 3, 0x10000 } };
    const Form* form = nullptr;

    for (const auto& f : forms)
        if ((lead & f.mask) == f.pattern)
            form = &f;

    if (form == nullptr)
        return false;

    const auto extra = form->extra;
    c = lead & (0x7fu >> extra);

    if (end - p < extra)
        return false;

    for (int i = 0; i < extra; ++i)
    {
        const auto following = *p++;

        if ((following & 0xc0) != 0x80)
            return false;

        c = (c << 6) | (following & 0x3fu);
    }

    return c >= form->minimum && c <= 0x10ffff;
}

// Whether the bytes are a sequence of characters that next decodes, none of them U+0000.
inline bool isWellFormed (const unsigned char* p, const unsigned char* end)
{
    std::uint32_t c = 0;

    while (p < end)
        if (! next (p, end, c) || c == 0)
            return false;

    return true;
}
} // namespace Utf8
