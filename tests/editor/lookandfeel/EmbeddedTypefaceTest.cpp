#include "editor/lookandfeel/EmbeddedTypeface.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

// Read from the same data, the typeface gives what the framework's own loader gives: the same
// names and metrics, glyph outlines and advances, so text draws to the same pixels.
TEST (EmbeddedTypeface, MatchesTheFrameworksLoaderGlyphForGlyph)
{
    struct Face
    {
        const char* data;
        int size;
    };

    for (const auto& face : { Face { BinaryData::JostMedium_ttf, BinaryData::JostMedium_ttfSize },
                              Face { BinaryData::JostBold_ttf, BinaryData::JostBold_ttfSize } })
    {
        const juce::Typeface::Ptr ours = new EmbeddedTypeface (face.data, (size_t) face.size);
        const auto framework = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);

        EXPECT_EQ (ours->getName(), framework->getName());
        EXPECT_EQ (ours->getStyle(), framework->getStyle());
        EXPECT_EQ (ours->getAscent(), framework->getAscent());
        EXPECT_EQ (ours->getDescent(), framework->getDescent());

        // Every printable character of the first 0x250 code points, and pairs that kern.
        juce::String text;
        for (juce::juce_wchar c = 0x20; c < 0x250; ++c)
            if (c < 0x7f || c > 0x9f)
                text += juce::String::charToString (c);
        text += juce::String (juce::CharPointer_UTF8 ("AV To Wa \xe2\x80\x93 \xe2\x80\xa6 \xc2\xb0"));

        juce::Array<int> ourGlyphs, frameworkGlyphs;
        juce::Array<float> ourOffsets, frameworkOffsets;
        ours->getGlyphPositions (text, ourGlyphs, ourOffsets);
        framework->getGlyphPositions (text, frameworkGlyphs, frameworkOffsets);
        EXPECT_EQ (ourGlyphs, frameworkGlyphs);
        EXPECT_EQ (ourOffsets, frameworkOffsets);

        int differentOutlines = 0;
        for (auto glyph : frameworkGlyphs)
        {
            juce::Path a, b;
            ours->getOutlineForGlyph (glyph, a);
            framework->getOutlineForGlyph (glyph, b);
            differentOutlines += a == b ? 0 : 1;
        }
        EXPECT_EQ (differentOutlines, 0);

        EXPECT_EQ (ours->getStringWidth ("AVAWAY To"), framework->getStringWidth ("AVAWAY To"));
    }
}
