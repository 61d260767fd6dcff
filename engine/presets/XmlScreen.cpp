/*
 * Checks the raw bytes of a text and hands it to the framework's parser only if they pass. accepts
 * cuts the text at its first zero byte, tests its size, checks the encoding in one pass and then
 * runs a Scanner over it. The Scanner's methods share one cursor, p, and move it over what they
 * recognise; a mismatch is passed up as false and ends the check, with no way back to an earlier
 * position. The encoding pass has to come first, since the Scanner looks at single bytes and does
 * not check multi-byte characters itself. Both parse overloads and parseBinary end in the same
 * check.
 */
#include "engine/presets/XmlScreen.h"

#include "engine/presets/Utf8.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace XmlScreen
{
bool isXmlCharacter (std::uint32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0a || c == 0x0d;

    // Utf8::next decodes surrogates like other characters, so this range is what turns them away:
    // the bytes ed a0 80 arrive here as 0xd800 and fail.
    return (c < 0xd800 || c > 0xdfff) && c != 0xfffe && c != 0xffff && c <= 0x10ffff;
}

namespace
{
    using Byte = unsigned char;

    std::size_t textLength (const char* text, std::size_t size)
    {
        // Used by accepts and again by parse, so that the text checked and the text parsed end at
        // the same byte.
        const auto* zero = static_cast<const char*> (std::memchr (text, 0, size));
        return zero != nullptr ? (std::size_t) (zero - text) : size;
    }

    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut
    // off at the end, and no control character but tab, line feed and carriage return.
    bool isCleanUtf8 (const Byte* p, const Byte* end)
    {
        std::uint32_t c = 0;

        while (p < end)
            if (! Utf8::next (p, end, c) || ! isXmlCharacter (c))
                return false;

        return true;
    }

    bool isSpace (Byte c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Names are ASCII only, narrower than XML itself allows; a byte from 0x80 up ends a name or
    // stops one from starting.
    bool isNameStart (Byte c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
    bool isNameChar (Byte c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    // The attribute names of one start tag, with a hash each, so that a repeated name is found
    // by comparing hashes first.
    class AttributeNames
    {
    public:
        // False when the name was there already or the tag holds too many.
        bool add (const Byte* name, std::size_t length)
        {
            // Tested before anything is stored, so entries cannot overflow, and one tag costs at
            // most 256 * 255 / 2 = 32640 hash comparisons.
            if (count == maxAttributesPerElement)
                return false;

            std::uint32_t hash = 2166136261u;

            // The product wraps modulo 2^32. Two names with equal hashes do no harm, as length and
            // bytes decide below.
            for (std::size_t i = 0; i < length; ++i)
                hash = (hash ^ name[i]) * 16777619u;

            for (int i = 0; i < count; ++i)
                if (entries[i].hash == hash && entries[i].length == length && std::memcmp (entries[i].name, name, length) == 0)
                    return false;

            entries[count++] = { name, length, hash };
            return true;
        }

        // Old entries stay in place but are not looked at, so starting a new tag costs nothing.
        void clear() { count = 0; }

    private:
        struct Entry
        {
            // Points into the scanned text, which has to outlive the entry.
            const Byte* name;
            std::size_t length;
            std::uint32_t hash;
        };

        Entry entries[maxAttributesPerElement];
        int count = 0;
    };

    // One pass over the bytes; open elements are kept as (start, length) of their names on a
    // fixed stack so that closing tags can be matched.
    class Scanner
    {
    public:
        Scanner (const Byte* start, const Byte* finish, const Bounds& limits) : p (start), end (finish), bounds (limits) {}

        bool document()
        {
            if (startsWith ("\xef\xbb\xbf"))
                p += 3;

            // The space test keeps names that merely begin with "xml" out: "<?xml-a" is not taken
            // as a declaration and then fails in element, where '?' cannot start a name.
            if (startsWith ("<?xml") && end - p > 5 && isSpace (p[5]))
            {
                p += 5;

                if (! declaration())
                    return false;
            }

            if (! misc())
                return false;

            if (p == end || *p != '<' || ! element())
                return false;

            // A second root or stray text leaves p short of the end and fails here.
            return misc() && p == end;
        }

    private:
        bool startsWith (const char* literal) const
        {
            const auto length = std::strlen (literal);
            // The length is compared first, so memcmp does not read past the end.
            return (std::size_t) (end - p) >= length && std::memcmp (p, literal, length) == 0;
        }

        bool skipSpace()
        {
            const auto* before = p;

            while (p < end && isSpace (*p))
                ++p;

            // startTagRest needs to know whether there was any space; the other callers ignore the
            // result.
            return p != before;
        }

        bool name (const Byte*& start, std::size_t& length)
        {
            if (p == end || ! isNameStart (*p))
                return false;

            start = p;

            while (p < end && isNameChar (*p))
                ++p;

            length = (std::size_t) (p - start);
            return true;
        }

        // Whitespace and comments, outside the root or between elements.
        bool misc()
        {
            for (;;)
            {
                skipSpace();

                // Success means only that p is at something else, perhaps at the end, so callers
                // test p themselves.
                if (! startsWith ("<!--"))
                    return true;

                if (! comment())
                    return false;
            }
        }

        bool comment()
        {
            // Skipping the whole opening keeps its dashes from closing the comment: in "<!-->" the
            // scan goes on from '>'.
            p += 4;

            for (; p < end; ++p)
            {
                if (*p != '-' || end - p < 2 || p[1] != '-')
                    continue;

                if (end - p < 3 || p[2] != '>')
                    return false; // "--" inside a comment

                p += 3;
                return true;
            }

            return false;
        }

        // After "<?xml ": pseudo-attributes with plain values, then "?>".
        bool declaration()
        {
            for (;;)
            {
                skipSpace();

                if (startsWith ("?>"))
                {
                    p += 2;
                    return true;
                }

                const Byte* start = nullptr;
                std::size_t length = 0;

                if (! name (start, length))
                    return false;

                skipSpace();

                if (p == end || *p++ != '=')
                    return false;

                skipSpace();

                if (p == end || (*p != '"' && *p != '\''))
                    return false;

                const auto quote = *p++;

                // Name characters and blanks are enough for version="1.0" and encoding="UTF-8";
                // anything else ends the value and then fails the quote test.
                while (p < end && (isNameChar (*p) || *p == ' '))
                    ++p;

                if (p == end || *p++ != quote)
                    return false;
            }
        }

        // The character it stands for goes to decoded.
        bool reference (std::uint32_t& decoded)
        {
            ++p; // '&'

            static constexpr std::pair<const char*, char> entities[] = {
                { "amp;", '&' },
                { "lt;", '<' },
                { "gt;", '>' },
                { "quot;", '"' },
                { "apos;", '\'' },
            };

            for (const auto& [entity, character] : entities)
            {
                // The literals include the semicolon, so "&ampx;" matches none of them and fails
                // at the '#' test.
                if (startsWith (entity))
                {
                    p += std::strlen (entity);
                    decoded = (std::uint32_t) character;
                    return true;
                }
            }

            if (p == end || *p++ != '#')
                return false;

            const bool hex = p < end && *p == 'x';
            p += hex ? 1 : 0;

            std::uint32_t value = 0;
            int digits = 0;

            // Stopping at eight digits keeps value within 32 bits, even for ffffffff. For "&#x41;"
            // it becomes 4 and then 4 * 16 + 1 = 65.
            for (; p < end && digits < 8; ++p, ++digits)
            {
                const auto c = *p;
                int digit = -1;

                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                else
                    break;

                value = value * (hex ? 16u : 10u) + (std::uint32_t) digit;
            }

            // Leading zeros count as digits: "&#x000041;" passes with six, one more zero fails.
            // Seven decimal digits are needed for the highest character, 1114111.
            if (digits == 0 || digits > (hex ? 6 : 7) || p == end || *p++ != ';')
                return false;

            decoded = value;
            return value != 0 && value <= 0x10ffff;
        }

        // Room for markup that the text of an attribute value would make when parsed.
        bool countValueCharacter (std::uint32_t c)
        {
            // Takes the decoded character, so "&lt;" and "&#60;" use up an element just as a start
            // tag does.
            if (c == '<')
                return countElement();

            if (c == '=')
                return countAttribute();

            return true;
        }

        // Counts before comparing, so exactly maxElements pass and the next one fails the whole
        // text. Tags and attribute values draw on the same two counters.
        bool countElement() { return ++elements <= bounds.maxElements; }
        bool countAttribute() { return ++attributes <= bounds.maxAttributes; }

        bool attributeValue()
        {
            if (p == end || (*p != '"' && *p != '\''))
                return false;

            const auto quote = *p++;

            while (p < end && *p != quote)
            {
                // A literal '<' is refused, so one can enter a value only through a reference.
                if (*p == '<')
                    return false;

                std::uint32_t c = *p;

                if (c == '&')
                {
                    if (! reference (c))
                        return false;
                }
                else
                {
                    // Going byte by byte is enough, since every byte of a multi-byte character is
                    // 0x80 or above and cannot be mistaken for a quote, '<', '&' or '='.
                    ++p;
                }

                if (! countValueCharacter (c))
                    return false;
            }

            if (p == end)
                return false;

            ++p;
            return true;
        }

        // After '<' and the name: attributes, then '>' (opened) or "/>" (closed at once).
        bool startTagRest (bool& selfClosing)
        {
            // Names need to be unique only within their own tag.
            names.clear();

            for (;;)
            {
                const bool spaced = skipSpace();

                if (p == end)
                    return false;

                if (*p == '>')
                {
                    ++p;
                    selfClosing = false;
                    return true;
                }

                if (*p == '/')
                {
                    if (end - p < 2 || p[1] != '>')
                        return false;

                    p += 2;
                    selfClosing = true;
                    return true;
                }

                const Byte* start = nullptr;
                std::size_t length = 0;

                // Without the space test, a="1"b="2" would pass. The order matters too: name sets
                // start and length before add uses them.
                if (! spaced || ! name (start, length) || ! names.add (start, length) || ! countAttribute())
                    return false;

                skipSpace();

                if (p == end || *p++ != '=')
                    return false;

                skipSpace();

                if (! attributeValue())
                    return false;
            }
        }

        bool element()
        {
            struct Open
            {
                const Byte* name;
                std::size_t length;
            };

            Open open[maxDepth];
            int depth = 0;

            for (;;)
            {
                // p is at '<' of a start tag.
                ++p;
                Open tag {};

                // The depth test comes before the push, so open cannot overflow. It also refuses a
                // self-closing element inside maxDepth open ones, although that would not be
                // pushed.
                if (depth == maxDepth || ! name (tag.name, tag.length) || ! countElement())
                    return false;

                bool selfClosing = false;

                if (! startTagRest (selfClosing))
                    return false;

                // In "<a><b/></a>" only a is pushed; b leaves depth at 1, and "</a>" then brings
                // it to 0.
                if (! selfClosing)
                    open[depth++] = tag;

                // Content up to the next start tag, or closing tags until the root is closed.
                for (;;)
                {
                    // Also ends the scan for a root that closed itself, which leaves depth at 0
                    // from the start.
                    if (depth == 0)
                        return true;

                    // Text between elements is refused here, because misc stops at its first
                    // character and that is not '<'.
                    if (! misc() || p == end || *p != '<')
                        return false;

                    if (end - p >= 2 && p[1] == '/')
                    {
                        p += 2;
                        Open closing {};

                        if (! name (closing.name, closing.length))
                            return false;

                        // depth is at least 1 here, since 0 has returned above. Names have to
                        // match byte for byte, so "<a></A>" fails.
                        const auto& top = open[depth - 1];

                        if (closing.length != top.length || std::memcmp (closing.name, top.name, top.length) != 0)
                            return false;

                        skipSpace();

                        if (p == end || *p++ != '>')
                            return false;

                        --depth;
                        continue;
                    }

                    // Any other '<' lands here as well; for "<!DOCTYPE" or "<?" the name call at
                    // the top of the outer loop fails.
                    break; // another start tag
                }
            }
        }

        const Byte* p;
        const Byte* end;
        // Only a reference, so the limits have to outlive the Scanner; accepts uses it as a
        // temporary within one expression.
        const Bounds& bounds;
        int elements = 0;
        int attributes = 0;
        AttributeNames names;
    };

    const Byte* bytesOf (const char* text) { return reinterpret_cast<const Byte*> (text); }
} // namespace

bool accepts (const char* text, std::size_t size, const Bounds& bounds)
{
    if (text == nullptr)
        return false;

    const auto length = textLength (text, size);

    // The size limit applies to the part before the first zero byte, not to the size passed in.
    if (length == 0 || length > bounds.maxBytes)
        return false;

    const auto* start = bytesOf (text);

    if (! isCleanUtf8 (start, start + length))
        return false;

    return Scanner (start, start + length, bounds).document();
}

std::unique_ptr<juce::XmlElement> parse (const char* text, std::size_t size, const Bounds& bounds)
{
    if (! accepts (text, size, bounds))
        return {};

    auto length = textLength (text, size);

    // A file read from disk loses its byte order mark in the framework's conversion too.
    if (length >= 3 && std::memcmp (text, "\xef\xbb\xbf", 3) == 0)
    {
        text += 3;
        length -= 3;
    }

    return juce::parseXML (juce::String::fromUTF8 (text, (int) length));
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& text, const Bounds& bounds)
{
    return parse (static_cast<const char*> (text.getData()), text.getSize(), bounds);
}

std::unique_ptr<juce::XmlElement> parseBinary (const void* data, int size)
{
    constexpr std::uint32_t magic = 0x21324356;

    // The tests run left to right, so the first four bytes are read only when the eight header
    // bytes and at least one byte of text are there.
    if (data == nullptr || size <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    // A stored length of 2^31 or more turns negative in the cast and is refused along with 0.
    if (length <= 0)
        return {};

    // The smaller length wins: with size 100 and a stored length of 200, only the 92 bytes after
    // the header are read.
    return parse (static_cast<const char*> (data) + 8, (std::size_t) juce::jmin (size - 8, length), stateBounds);
}
} // namespace XmlScreen
