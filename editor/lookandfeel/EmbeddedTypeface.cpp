/*
 * Turns FreeType outlines into glyphs of a juce::CustomTypeface, one character at a time as the
 * framework asks for them. The constructor opens the face and sets the typeface's names and
 * ascent; loadGlyphIfPossible then reads a glyph in font units, has glyphShape convert it to a
 * path and stores it with its advance and kerning. Lengths are divided by ascender minus
 * descender, so shapes, advances and kerning share one scale.
 */
#include "editor/lookandfeel/EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// Owns the FreeType library and the one face opened from it. A failed step leaves its pointer
// null, which the typeface checks before using the face.
struct EmbeddedTypeface::FreeType
{
    FreeType (const void* data, size_t dataSize)
    {
        if (FT_Init_FreeType (&library) != 0)
        {
            library = nullptr;
            return;
        }

        // FreeType reads from this memory later too and does not copy it, so the data has to
        // outlive the face.
        if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) dataSize, 0, &face) != 0)
        {
            face = nullptr;
            return;
        }

        if (FT_Select_Charmap (face, ft_encoding_unicode) != 0)
            FT_Set_Charmap (face, face->charmaps[0]);
    }

    ~FreeType()
    {
        // The face goes first: FT_Done_FreeType also destroys the library's faces, so the reverse
        // order would release it twice.
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace
{
// The outline of a glyph in font units, scaled to the typeface's height of 1 and turned so
// that y grows downwards.
bool glyphShape (juce::Path& destShape, const FT_Outline& outline, float scaleX)
{
    const auto scaleY = -scaleX;
    const auto* contours = outline.contours;
    const auto* tags = outline.tags;
    const auto* points = outline.points;

    for (int c = 0; c < outline.n_contours; ++c)
    {
        // contours holds the index of each contour's last point: with {3, 7} the second contour
        // runs from 4 to 7.
        const int startPoint = (c == 0) ? 0 : contours[c - 1] + 1;
        const int endPoint = contours[c];

        for (int p = startPoint; p <= endPoint; ++p)
        {
            const auto x = scaleX * (float) points[p].x;
            const auto y = scaleY * (float) points[p].y;

            if (p == startPoint)
            {
                // A contour may begin with a control point. The path then starts at the last point
                // if that is on the curve, otherwise halfway between the two.
                if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
                {
                    auto x2 = scaleX * (float) points[endPoint].x;
                    auto y2 = scaleY * (float) points[endPoint].y;

                    if (FT_CURVE_TAG (tags[endPoint]) != FT_CURVE_TAG_ON)
                    {
                        x2 = (x + x2) * 0.5f;
                        y2 = (y + y2) * 0.5f;
                    }

                    destShape.startNewSubPath (x2, y2);
                }
                else
                {
                    destShape.startNewSubPath (x, y);
                }
            }

            if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_ON)
            {
                if (p != startPoint)
                    destShape.lineTo (x, y);
            }
            else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
            {
                const int nextIndex = (p == endPoint) ? startPoint : p + 1;
                auto x2 = scaleX * (float) points[nextIndex].x;
                auto y2 = scaleY * (float) points[nextIndex].y;

                // Two conic control points in a row imply a curve point midway: x of 0 and 10
                // gives 5. Otherwise the next point ends this curve, and ++p keeps it from being
                // drawn again as a line.
                if (FT_CURVE_TAG (tags[nextIndex]) == FT_CURVE_TAG_CONIC)
                {
                    x2 = (x + x2) * 0.5f;
                    y2 = (y + y2) * 0.5f;
                }
                else
                {
                    ++p;
                }

                destShape.quadraticTo (x, y, x2, y2);
            }
            else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CUBIC)
            {
                const int next1 = p + 1;
                const int next2 = (p == (endPoint - 1)) ? startPoint : (p + 2);

                // A cubic needs two control points and an end point, which may wrap round to the
                // contour's start. Testing p first keeps next1 inside the contour.
                if (p >= endPoint || FT_CURVE_TAG (tags[next1]) != FT_CURVE_TAG_CUBIC || FT_CURVE_TAG (tags[next2]) != FT_CURVE_TAG_ON)
                    return false;

                destShape.cubicTo (x, y, scaleX * (float) points[next1].x, scaleY * (float) points[next1].y, scaleX * (float) points[next2].x, scaleY * (float) points[next2].y);
                p += 2;
            }
        }

        destShape.closeSubPath();
    }

    return true;
}
} // namespace

EmbeddedTypeface::EmbeddedTypeface (const void* data, size_t dataSize)
    : freeType (std::make_unique<FreeType> (data, dataSize))
{
    // With an ascender of 800 and a descender of -200 the ascent is 0.8.
    if (auto* face = freeType->face)
        setCharacteristics (face->family_name, face->style_name, (float) face->ascender / (float) (face->ascender - face->descender), L' ');
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* face = freeType->face;
    if (face == nullptr)
        return false;

    // A character the font lacks gives index 0, so the font's missing-glyph shape is loaded for
    // it.
    const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) character);

    if (FT_Load_Glyph (face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto height = (float) (face->ascender - face->descender);
    const auto scale = 1.0f / height;
    juce::Path shape;

    if (! glyphShape (shape, face->glyph->outline, scale))
        return false;

    // The glyph is added before its kerning, because addKerningPair looks up the left character
    // and would ask for it to be loaded again.
    addGlyph (character, shape, (float) face->glyph->metrics.horiAdvance * scale);

    if ((face->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        FT_UInt rightGlyphIndex = 0;
        auto rightCharCode = FT_Get_First_Char (face, &rightGlyphIndex);

        // FreeType reports the end of the character map with glyph index 0.
        while (rightGlyphIndex != 0)
        {
            FT_Vector kerning;

            if (FT_Get_Kerning (face, glyphIndex, rightGlyphIndex, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) rightCharCode, (float) kerning.x / height);

            rightCharCode = FT_Get_Next_Char (face, rightCharCode, &rightGlyphIndex);
        }
    }

    return true;
}
