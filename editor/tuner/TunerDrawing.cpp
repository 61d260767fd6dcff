#include "editor/tuner/TunerDrawing.h"

#include "editor/art/ClippedImage.h"
#include "editor/art/ShadowBlur.h"

#include "editor/lookandfeel/ThemeFonts.h"
#include "editor/tuner/TunerReadout.h"

#include <cmath>

namespace
{
const juce::Colour noteWindowFill { 0xff120607 };
const juce::Colour centsStripFill { 0xff08090b };
const juce::Colour litSegment { 0xffff4a40 };
const juce::Colour unlitSegment { 0x475a1414 };
const juce::Colour wideSegmentGlow { 0xffff2a22 };
const juce::Colour narrowSegmentGlow { 0xffff4a3c };
const juce::Colour redLamp { 0xffff3a36 };
const juce::Colour greenMark { 0xff4fe07a };
const juce::Colour amberMark { 0xffffc23d };

struct SegmentMask
{
    char character;
    juce::uint8 mask;
};

// Bit 7 - i lights segment i: top, upper right, lower right, bottom, lower left,
// upper left, left middle half, right middle half.
const SegmentMask segmentMasks[] = {
    { 'A', 0xef },
    { 'B', 0x3f },
    { 'C', 0x9c },
    { 'D', 0x7b },
    { 'E', 0x9f },
    { 'F', 0x8f },
    { 'G', 0xbd },
    { '-', 0x03 },
};

juce::uint8 maskFor (char character)
{
    juce::uint8 mask = 0x03;
    for (const auto& entry : segmentMasks)
        if (entry.character == character)
            mask = entry.mask;
    return mask;
}

juce::Path polygon (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    p.closeSubPath();
    return p;
}

// Marks near the centre are green, the rest of the inner half amber, the outer ones red.
juce::Colour markColour (int index)
{
    const int distance = std::abs (25 - index);
    if (distance < 2)
        return greenMark;
    if (distance < 11)
        return amberMark;
    return redLamp;
}

juce::Path roundedBoxPath (juce::Rectangle<float> box, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (box, corner);
    return p;
}

void drawGlow (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path, TunerGlowCache* glows, juce::uint64 key)
{
    if (glows != nullptr)
        glows->draw (g, shadow, path, key);
    else
        shadow.drawForPath (g, path);
}

// Glow keys: the digit's by its segment mask, the marks' by the set of lit marks (bits 0 to 50).
constexpr juce::uint64 digitKey (juce::uint8 mask) { return (juce::uint64 (1) << 63) | mask; }

struct Layout
{
    int x0, f, y0, px, py, s;
    float E, K, markY;
    juce::Rectangle<float> noteWindow, strip;

    explicit Layout (juce::Rectangle<int> area)
    {
        x0 = area.getX() + 40;
        f = area.getWidth() - 80;
        y0 = area.getY() + (juce::jmax (area.getHeight(), 0) - 290) / 2;
        px = x0 + (f - 190) / 2;
        py = y0 + 17;
        noteWindow = { (float) px, (float) py, 190.0f, 156.0f };
        s = juce::jmin (f, 540);
        E = (float) (x0 + (f - s) / 2);
        strip = { E - 12.0f, (float) (y0 + 200), (float) juce::jmax (s + 24, 0), 40.0f };
        K = (float) s / 50.0f;
        markY = (float) (y0 + 220);
    }
};

// Within 3 cents the centre mark lights and the needle sits on it.
bool isInTune (const TunerReadout& readout) { return readout.holdTicks > 0 && std::abs (readout.cents) < 3.0f; }

bool isMarkLit (int index, float pos, bool inTune) { return std::abs ((float) index - pos) <= 1.5f || (index == 25 && inTune); }

float needleX (const Layout& layout, float pos, bool inTune)
{
    return inTune ? layout.E + 25.0f * layout.K
                  : (pos < 0.0f ? layout.E : layout.E + juce::jmin (pos, 50.0f) * layout.K);
}

// Where mark index is drawn: 3 x 24, the centre one 6.5 x 33.
juce::Rectangle<float> markAreaAt (const Layout& layout, int index)
{
    const float mw = index == 25 ? 6.5f : 3.0f;
    const float mh = index == 25 ? 33.0f : 24.0f;
    return juce::Rectangle<float> (mw, mh).withCentre ({ layout.E + (float) index * layout.K, layout.markY });
}
} // namespace

void TunerGlowCache::draw (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path, juce::uint64 key)
{
    auto found = glows.find ({ key, shadow.radius });

    if (found == glows.end())
    {
        // The same steps as DropShadow::drawForPath, over the glow's whole reach.
        const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset).expanded (shadow.radius + 1);
        Glow glow;
        glow.origin = area.getPosition();

        if (area.getWidth() > 2 && area.getHeight() > 2)
        {
            juce::Image image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
            {
                juce::Graphics g2 (image);
                g2.setColour (juce::Colours::white);
                g2.fillPath (path, juce::AffineTransform::translation ((float) (shadow.offset.x - area.getX()), (float) (shadow.offset.y - area.getY())));
            }
            blurLikeDropShadow (image, shadow.radius);
            glow.alpha = image;
        }

        found = glows.emplace (std::make_pair (key, shadow.radius), glow).first;
    }

    if (found->second.alpha.isValid())
    {
        g.setColour (shadow.colour);
        // Unscaled, only the part the clip shows is read; scaled, the resampling needs it whole.
        if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
            drawImageWithinClip (g, found->second.alpha, found->second.origin.x, found->second.origin.y, true);
        else
            g.drawImageAt (found->second.alpha, found->second.origin.x, found->second.origin.y, true);
    }
}

void drawRecessedBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, float corner)
{
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 18));
    g.fillRoundedRectangle (box.translated (0.8f, 1.0f), corner);

    g.setColour (fill);
    g.fillRoundedRectangle (box, corner);

    juce::Graphics::ScopedSaveState save (g);
    const auto outline = roundedBoxPath (box, corner);
    g.reduceClipRegion (outline);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 178));
    g.strokePath (outline,
                  juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  juce::AffineTransform::translation (1.2f, 1.5f));
}

void drawGlassStreak (juce::Graphics& g, juce::Rectangle<float> box, float start, float length, float alpha)
{
    const float h = box.getHeight();
    const float e = 0.9f * h;
    const float l = std::sqrt (h * h + e * e);

    const juce::Point<float> from { start + e / 2.0f, box.getY() + h / 2.0f };
    const float reach = length * h / l;
    const juce::Point<float> to = from + juce::Point<float> (reach * (h / l), reach * (e / l));

    juce::ColourGradient gradient (juce::Colours::white.withAlpha (0.0f), from, juce::Colours::white.withAlpha (0.0f), to, false);
    gradient.addColour (0.5, juce::Colours::white.withAlpha (alpha));
    g.setGradientFill (gradient);

    // Beyond its two ends the gradient is transparent and changes no pixel: only the box's part
    // between the lines across them (with two units to spare) is filled.
    const auto slope = e / h; // how far the lines across the ends move right per unit down
    const auto left = from.x - (box.getBottom() - from.y) * slope;
    const auto right = from.x + (reach - (box.getY() - from.y) * (e / l)) / (h / l);
    g.fillRect (box.getIntersection (box.withLeft (std::floor (left) - 2.0f).withRight (std::ceil (right) + 2.0f)));
}

void drawSevenSegment (juce::Graphics& g, char character, juce::Rectangle<float> glyphBox, TunerGlowCache* glows)
{
    const juce::uint8 mask = maskFor (character);

    const float w = glyphBox.getWidth();
    const float H = glyphBox.getHeight();
    const float t = 0.17f * w;
    const float gap = 0.16f * t;
    const float m = H / 2.0f;
    const float half = t / 2.0f;

    auto horizontal = [&] (float y)
    {
        return polygon ({ { gap + half, y },
                          { gap + t, y - half },
                          { w - gap - t, y - half },
                          { w - gap - half, y },
                          { w - gap - t, y + half },
                          { gap + t, y + half } });
    };

    auto vertical = [&] (float x, float y1, float y2)
    {
        return polygon ({ { x, y1 + gap },
                          { x + half, y1 + gap + half },
                          { x + half, y2 - gap - half },
                          { x, y2 - gap },
                          { x - half, y2 - gap - half },
                          { x - half, y1 + gap + half } });
    };

    const float inner = 0.35f * gap;

    const juce::Path segments[8] = {
        horizontal (half),
        vertical (w - half, half, m),
        vertical (w - half, m, H - half),
        horizontal (H - half),
        vertical (half, m, H - half),
        vertical (half, half, m),
        polygon ({ { gap + half, m }, { gap + t, m - half }, { w / 2.0f - inner, m - half }, { w / 2.0f - inner, m + half }, { gap + t, m + half } }),
        polygon ({ { w - gap - half, m }, { w - gap - t, m - half }, { w / 2.0f + inner, m - half }, { w / 2.0f + inner, m + half }, { w - gap - t, m + half } }),
    };

    // Forward slant, then into place.
    const juce::AffineTransform slant (1.0f, -0.11f, 0.055f * H + glyphBox.getX(), 0.0f, 1.0f, glyphBox.getY());

    auto isLit = [mask] (int segment)
    { return ((mask >> (7 - segment)) & 1) != 0; };

    juce::Path lit;
    for (int i = 0; i < 8; ++i)
        if (isLit (i))
            lit.addPath (segments[i], slant);

    if (! lit.isEmpty())
    {
        drawGlow (g, juce::DropShadow (wideSegmentGlow.withAlpha ((juce::uint8) 115), juce::roundToInt (0.4f * H), {}), lit, glows, digitKey (mask));
        drawGlow (g, juce::DropShadow (narrowSegmentGlow.withAlpha ((juce::uint8) 115), juce::roundToInt (0.09f * H), {}), lit, glows, digitKey (mask));
    }

    for (int i = 0; i < 8; ++i)
    {
        g.setColour (isLit (i) ? litSegment : unlitSegment);
        g.fillPath (segments[i], slant);
    }
}

TunerDisplayState TunerDisplayState::of (const TunerReadout& readout)
{
    TunerDisplayState state;
    state.hasReading = readout.holdTicks > 0;
    state.letter = state.hasReading && readout.noteName.isNotEmpty() ? (char) readout.noteName[0] : '-';
    state.sharp = state.hasReading && readout.noteName.contains ("#");
    state.inTune = isInTune (readout);
    state.pos = state.hasReading ? (readout.cents + 50.0f) / 100.0f * 50.0f : -100.0f;
    for (int i = 0; i <= 50; ++i)
        if (isMarkLit (i, state.pos, state.inTune))
            state.lit |= juce::uint64 (1) << i;
    return state;
}

juce::Rectangle<int> tunerNoteBounds (juce::Rectangle<int> area)
{
    const Layout layout (area);
    const auto glyph = juce::Rectangle<float> ((float) layout.px + 65.0f, (float) layout.py + 26.0f, 60.0f, 104.0f);
    // The slant moves the glyph by up to 0.11 H sideways; the wide glow reaches 0.4 H + 1 further.
    const auto glowReach = juce::roundToInt (0.4f * 104.0f) + 2;
    return layout.noteWindow.expanded (2.0f).getSmallestIntegerContainer().getUnion (glyph.expanded (12.0f, 0.0f).getSmallestIntegerContainer().expanded (glowReach));
}

juce::Rectangle<int> tunerScaleBounds (juce::Rectangle<int> area)
{
    const Layout layout (area);
    // Mark glows reach 27 beyond the marks, which stay inside the strip.
    return layout.strip.expanded (2.0f).getSmallestIntegerContainer().expanded (28);
}

juce::RectangleList<int> tunerChangedArea (juce::Rectangle<int> area, const TunerDisplayState& before, const TunerDisplayState& after)
{
    juce::RectangleList<int> changed;
    // Overlapping areas stay whole, so that no piece of one gets a right edge of its own.
    auto add = [&] (juce::Rectangle<float> box)
    {
        const auto inside = box.getSmallestIntegerContainer().getIntersection (tunerScaleBounds (area));
        if (! inside.isEmpty())
            changed.addWithoutMerging (inside);
    };

    if (! after.sameNote (before))
        changed.addWithoutMerging (tunerNoteBounds (area));

    if (after.sameScale (before))
        return changed;

    const Layout layout (area);

    // The needle's glow, in the strip's rows, reaching 46 to each side.
    auto needleColour = [] (const TunerDisplayState& state)
    { return markColour (state.inTune ? 25 : juce::roundToInt (state.pos)); };
    const auto needleMoved = before.hasReading != after.hasReading
                             || (after.hasReading
                                 && (needleX (layout, before.pos, before.inTune) != needleX (layout, after.pos, after.inTune)
                                     || needleColour (before) != needleColour (after)));
    if (needleMoved)
        for (const auto* state : { &before, &after })
            if (state->hasReading)
                add ({ needleX (layout, state->pos, state->inTune) - 48.0f, layout.strip.getY() - 2.0f, 96.0f, layout.strip.getHeight() + 4.0f });

    // The marks of one colour glow together: when which of them are lit changes, so does all of
    // their glow.
    for (const auto colour : { greenMark, amberMark, redLamp })
    {
        juce::uint64 marksOfColour = 0;
        for (int i = 0; i <= 50; ++i)
            if (markColour (i) == colour)
                marksOfColour |= juce::uint64 (1) << i;

        if ((before.lit & marksOfColour) == (after.lit & marksOfColour))
            continue;

        for (const auto* state : { &before, &after })
        {
            juce::Rectangle<float> glow;
            for (int i = 0; i <= 50; ++i)
                if (((state->lit & marksOfColour) >> i) & 1)
                    glow = glow.isEmpty() ? markAreaAt (layout, i) : glow.getUnion (markAreaAt (layout, i));
            // The glow's image reaches 27 beyond the marks' box (and so stays below the note
            // window, whose shapes a cut through it would change).
            if (! glow.isEmpty())
                add (glow.getSmallestIntegerContainer().expanded (28).toFloat());
        }
    }

    return changed;
}

namespace
{
// The note window with its letter, its "#" lamp and its gloss.
void drawNoteWindow (juce::Graphics& g, const Layout& layout, const TunerReadout& readout, TunerGlowCache* glows)
{
    const int px = layout.px;
    const int py = layout.py;
    const juce::Rectangle<float> noteWindow = layout.noteWindow;

    drawRecessedBox (g, noteWindow, noteWindowFill, 12.0f);

    const bool hasReading = readout.holdTicks > 0;
    const char letter = hasReading && readout.noteName.isNotEmpty() ? (char) readout.noteName[0] : '-';
    const bool sharp = hasReading && readout.noteName.contains ("#");

    drawSevenSegment (g, letter, { (float) px + 65.0f, (float) py + 26.0f, 60.0f, 104.0f }, glows);

    g.setFont (makeBoldFont (28.0f));
    g.setColour (sharp ? redLamp : unlitSegment);
    g.drawText ("#", juce::Rectangle<int> (px + 141, py + 24, 30, 30), juce::Justification::centred, true);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 13),
                                             (float) px,
                                             (float) py,
                                             juce::Colours::white.withAlpha ((juce::uint8) 0),
                                             (float) px + 114.0f,
                                             (float) py + 156.0f,
                                             false));
    g.fillRoundedRectangle (noteWindow, 12.0f);
}

struct Mark
{
    juce::Rectangle<float> box;
    float corner;
    juce::Colour colour;
};

// 51 marks, the centre one large, each rounded to half its width.
Mark markAt (const Layout& layout, int index)
{
    const auto box = markAreaAt (layout, index);
    return { box, box.getWidth() / 2.0f, markColour (index) };
}

void drawMark (juce::Graphics& g, const Mark& mark, bool lit)
{
    // A mark outside the area being painted changes none of its pixels.
    if (! g.clipRegionIntersects (mark.box.getSmallestIntegerContainer().expanded (2)))
        return;
    g.setColour (lit ? mark.colour : mark.colour.withAlpha ((juce::uint8) 26));
    g.fillRoundedRectangle (mark.box, mark.corner);
}

// The lit marks of each colour as one path to glow, keyed by which marks they are.
struct MarkGlows
{
    juce::Path paths[3]; // green, amber, red
    juce::uint64 keys[3] {};
};

const juce::Colour markGlowColours[3] = { greenMark, amberMark, redLamp };

MarkGlows markGlowsFor (const Layout& layout, float pos, bool inTune)
{
    MarkGlows glows;
    for (int i = 0; i <= 50; ++i)
    {
        if (! isMarkLit (i, pos, inTune))
            continue;
        const auto mark = markAt (layout, i);
        const int kind = mark.colour == greenMark ? 0 : (mark.colour == amberMark ? 1 : 2);
        glows.paths[kind].addRoundedRectangle (mark.box, mark.corner);
        glows.keys[kind] |= juce::uint64 (1) << i;
    }
    return glows;
}

float positionOf (const TunerReadout& readout)
{
    return readout.holdTicks > 0 ? (readout.cents + 50.0f) / 100.0f * 50.0f : -100.0f;
}

// The strip's recessed box and its marks: everything of it under the needle's glow.
void drawStripUnderNeedle (juce::Graphics& g, const Layout& layout, float pos, bool inTune)
{
    drawRecessedBox (g, layout.strip, centsStripFill, 9.0f);

    for (int i = 0; i <= 50; ++i)
        drawMark (g, markAt (layout, i), isMarkLit (i, pos, inTune));
}

// Runs fill clipped to the strip's rounded box: to its path, or where one is given through a
// mask holding what that path covers of each pixel, which gives the same clip however the painted
// area is cut. Between its rounded ends the box covers whole pixels, so a mask is needed only at
// the ends.
template <typename Fill>
void fillInStrip (juce::Graphics& g, const Layout& layout, const juce::Image* mask, Fill&& fill)
{
    if (mask == nullptr)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (roundedBoxPath (layout.strip, 9.0f));
        fill();
        return;
    }

    const auto box = layout.strip.getSmallestIntegerContainer();
    const auto middle = layout.strip.reduced (9.0f, 0.0f).getSmallestIntegerContainer();
    {
        juce::Graphics::ScopedSaveState save (g);
        if (g.reduceClipRegion (middle))
            fill();
    }

    // The mask is empty outside the box, so only a repaint reaching an end pays for it.
    for (const auto end : { box.withRight (middle.getX()), box.withLeft (middle.getRight()) })
    {
        juce::Graphics::ScopedSaveState save (g);
        if (! g.reduceClipRegion (end))
            continue;
        reduceClipToAlphaWithinClip (g, *mask, 0, 0);
        if (! g.isClipEmpty())
            fill();
    }
}

// The needle's glow, the marks' glows and the glass over the strip. A mask is one at the
// parent's origin.
void drawStripOverMarks (juce::Graphics& g, const Layout& layout, const TunerReadout& readout, TunerGlowCache* glows, const juce::Image* mask = nullptr)
{
    const auto strip = layout.strip;
    const bool inTune = isInTune (readout);
    const float pos = positionOf (readout);

    if (readout.holdTicks > 0)
    {
        const float needle = needleX (layout, pos, inTune);
        const auto colour = markColour (inTune ? 25 : juce::roundToInt (pos));

        fillInStrip (g, layout, mask, [&]
                     {
                         g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 107),
                                                                  needle,
                                                                  layout.markY,
                                                                  colour.withAlpha ((juce::uint8) 0),
                                                                  needle + 46.0f,
                                                                  layout.markY,
                                                                  true));
                         // Beyond its radius the glow is transparent.
                         g.fillRect (strip.getIntersection (juce::Rectangle<float> (needle - 48.0f, strip.getY(), 96.0f, strip.getHeight()))); });
    }

    const auto markGlows = markGlowsFor (layout, pos, inTune);
    for (int kind = 0; kind < 3; ++kind)
    {
        if (markGlows.paths[kind].isEmpty())
            continue;
        const auto colour = markGlowColours[kind];
        drawGlow (g, juce::DropShadow (colour.withAlpha ((juce::uint8) 115), 26, {}), markGlows.paths[kind], glows, markGlows.keys[kind]);
        drawGlow (g, juce::DropShadow (colour.withAlpha ((juce::uint8) 140), 7, {}), markGlows.paths[kind], glows, markGlows.keys[kind]);
    }

    fillInStrip (g, layout, mask, [&]
                 {
                     g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 18),
                                                              0.0f,
                                                              strip.getY(),
                                                              juce::Colours::white.withAlpha ((juce::uint8) 0),
                                                              0.0f,
                                                              strip.getY() + strip.getHeight() / 2.0f,
                                                              false));
                     // Transparent from half the strip's height down.
                     g.fillRect (strip.withHeight (std::ceil (strip.getHeight() / 2.0f) + 2.0f));
                     drawGlassStreak (g, strip, strip.getX() + 0.06f * strip.getWidth(), 110.0f, 0.085f);
                     drawGlassStreak (g, strip, strip.getX() + 0.68f * strip.getWidth(), 80.0f, 0.045f);
                     g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 56));
                     g.fillRect (juce::Rectangle<float> (strip.getX() + 9.0f, strip.getY() + 1.0f, strip.getWidth() - 18.0f, 0.7f)); });
}
} // namespace

void drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area, const TunerReadout& readout, TunerGlowCache* glows)
{
    // A part wholly outside the area being painted changes none of its pixels.
    const Layout layout (area);
    if (g.clipRegionIntersects (tunerNoteBounds (area)))
        drawNoteWindow (g, layout, readout, glows);
    if (g.clipRegionIntersects (tunerScaleBounds (area)))
    {
        drawStripUnderNeedle (g, layout, positionOf (readout), isInTune (readout));
        drawStripOverMarks (g, layout, readout, glows);
    }
}

juce::Rectangle<int> TunerStripCache::band (juce::Rectangle<int> area)
{
    // The strip's rows with two to spare (its lit edge reaches one below it); the note window
    // and its glows end above them.
    const auto bounds = tunerScaleBounds (area);
    const auto rows = Layout (area).strip.expanded (0.0f, 2.0f).getSmallestIntegerContainer();
    return { bounds.getX(), rows.getY(), bounds.getWidth(), rows.getHeight() };
}

void TunerStripCache::draw (juce::Graphics& g, juce::Rectangle<int> area, const juce::Image& backdrop, const TunerReadout& readout, TunerGlowCache* glows)
{
    const Layout layout (area);
    const auto where = band (area);

    if (backdrop != madeOver || area != madeFor)
    {
        madeOver = backdrop;
        madeFor = area;

        auto make = [&] (bool litMarks)
        {
            juce::Image image (juce::Image::RGB, where.getRight(), where.getBottom(), true);
            juce::Graphics layers (image);
            layers.reduceClipRegion (where);
            layers.drawImageAt (backdrop, 0, 0);
            drawRecessedBox (layers, layout.strip, centsStripFill, 9.0f);
            for (int i = 0; i <= 50; ++i)
                drawMark (layers, markAt (layout, i), litMarks);
            return image;
        };
        unlit = make (false);
        lit = make (true);

        stripMask = juce::Image (juce::Image::SingleChannel, where.getRight(), where.getBottom(), true);
        juce::Graphics maskGraphics (stripMask);
        maskGraphics.setColour (juce::Colours::white);
        maskGraphics.fillPath (roundedBoxPath (layout.strip, 9.0f));
    }

    // The marks never share a pixel: each lit one is copied with what lies around it.
    g.drawImageAt (unlit.getClippedImage (where), where.getX(), where.getY());
    const bool inTune = isInTune (readout);
    const float pos = positionOf (readout);
    for (int i = 0; i <= 50; ++i)
    {
        if (! isMarkLit (i, pos, inTune))
            continue;
        const auto column = markAt (layout, i).box.expanded (2.0f).getSmallestIntegerContainer().getIntersection (where);
        if (g.clipRegionIntersects (column))
            g.drawImageAt (lit.getClippedImage (column), column.getX(), column.getY());
    }

    drawStripOverMarks (g, layout, readout, glows, &stripMask);
}
