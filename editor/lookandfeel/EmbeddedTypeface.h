#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// A typeface read with FreeType straight from font data kept in the program. The framework's
// own loader (Typeface::createSystemTypefaceFor) first lists every font installed on the system,
// which costs tens of milliseconds on the first editor of a process and grows with the fonts a
// user has; this one reads only the data it is given. Glyph outlines, advances, kerning and
// ascent are taken exactly as the framework takes them, so text is drawn the same.
class EmbeddedTypeface final : public juce::CustomTypeface
{
public:
    // data must stay valid for the typeface's lifetime (binary resources do).
    EmbeddedTypeface (const void* data, size_t dataSize);
    ~EmbeddedTypeface() override;

    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct FreeType;
    std::unique_ptr<FreeType> freeType;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedTypeface)
};
