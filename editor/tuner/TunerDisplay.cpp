#include "editor/tuner/TunerDisplay.h"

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
} // namespace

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
    g.fillRect (box);
}

void drawSevenSegment (juce::Graphics& g, char character, juce::Rectangle<float> glyphBox)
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

    auto isLit = [mask] (int segment) { return ((mask >> (7 - segment)) & 1) != 0; };

    juce::Path lit;
    for (int i = 0; i < 8; ++i)
        if (isLit (i))
            lit.addPath (segments[i], slant);

    if (! lit.isEmpty())
    {
        juce::DropShadow (wideSegmentGlow.withAlpha ((juce::uint8) 115), juce::roundToInt (0.4f * H), {}).drawForPath (g, lit);
        juce::DropShadow (narrowSegmentGlow.withAlpha ((juce::uint8) 115), juce::roundToInt (0.09f * H), {}).drawForPath (g, lit);
    }

    for (int i = 0; i < 8; ++i)
    {
        g.setColour (isLit (i) ? litSegment : unlitSegment);
        g.fillPath (segments[i], slant);
    }
}

void drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area, const TunerReadout& readout)
{
    const int x0 = area.getX() + 40;
    const int f = area.getWidth() - 80;
    const int y0 = area.getY() + (juce::jmax (area.getHeight(), 0) - 290) / 2;

    const int px = x0 + (f - 190) / 2;
    const int py = y0 + 17;
    const juce::Rectangle<float> noteWindow ((float) px, (float) py, 190.0f, 156.0f);

    drawRecessedBox (g, noteWindow, noteWindowFill, 12.0f);

    const bool hasReading = readout.holdTicks > 0;
    const char letter = hasReading && readout.noteName.isNotEmpty() ? (char) readout.noteName[0] : '-';
    const bool sharp = hasReading && readout.noteName.contains ("#");

    drawSevenSegment (g, letter, { (float) px + 65.0f, (float) py + 26.0f, 60.0f, 104.0f });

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

    // Cents scale: 51 marks, the centre one large.
    const int s = juce::jmin (f, 540);
    const float E = (float) (x0 + (f - s) / 2);
    const juce::Rectangle<float> strip (E - 12.0f, (float) (y0 + 200), (float) juce::jmax (s + 24, 0), 40.0f);
    drawRecessedBox (g, strip, centsStripFill, 9.0f);

    const float K = (float) s / 50.0f;
    const float markY = (float) (y0 + 220);

    const bool inTune = hasReading && std::abs (readout.cents) < 3.0f;
    const float pos = hasReading ? (readout.cents + 50.0f) / 100.0f * 50.0f : -100.0f;

    juce::Path greenGlow, amberGlow, redGlow;

    for (int i = 0; i <= 50; ++i)
    {
        const auto colour = markColour (i);
        const float mw = i == 25 ? 6.5f : 3.0f;
        const float mh = i == 25 ? 33.0f : 24.0f;
        const auto mark = juce::Rectangle<float> (mw, mh).withCentre ({ E + (float) i * K, markY });
        const bool lit = std::abs ((float) i - pos) <= 1.5f || (i == 25 && inTune);

        g.setColour (lit ? colour : colour.withAlpha ((juce::uint8) 26));
        g.fillRoundedRectangle (mark, mw / 2.0f);

        if (lit)
        {
            auto& glow = colour == greenMark ? greenGlow : (colour == amberMark ? amberGlow : redGlow);
            glow.addRoundedRectangle (mark, mw / 2.0f);
        }
    }

    if (hasReading)
    {
        const float needleX = inTune ? E + 25.0f * K
                                     : (pos < 0.0f ? E : E + juce::jmin (pos, 50.0f) * K);
        const auto colour = markColour (inTune ? 25 : juce::roundToInt (pos));

        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (roundedBoxPath (strip, 9.0f));
        g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 107),
                                                 needleX,
                                                 markY,
                                                 colour.withAlpha ((juce::uint8) 0),
                                                 needleX + 46.0f,
                                                 markY,
                                                 true));
        g.fillRect (strip);
    }

    const std::pair<const juce::Path*, juce::Colour> glows[] = { { &greenGlow, greenMark }, { &amberGlow, amberMark }, { &redGlow, redLamp } };
    for (const auto& [path, colour] : glows)
    {
        if (path->isEmpty())
            continue;
        juce::DropShadow (colour.withAlpha ((juce::uint8) 115), 26, {}).drawForPath (g, *path);
        juce::DropShadow (colour.withAlpha ((juce::uint8) 140), 7, {}).drawForPath (g, *path);
    }

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (roundedBoxPath (strip, 9.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 18),
                                             0.0f,
                                             strip.getY(),
                                             juce::Colours::white.withAlpha ((juce::uint8) 0),
                                             0.0f,
                                             strip.getY() + strip.getHeight() / 2.0f,
                                             false));
    g.fillRect (strip);
    drawGlassStreak (g, strip, strip.getX() + 0.06f * strip.getWidth(), 110.0f, 0.085f);
    drawGlassStreak (g, strip, strip.getX() + 0.68f * strip.getWidth(), 80.0f, 0.045f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 56));
    g.fillRect (juce::Rectangle<float> (strip.getX() + 9.0f, strip.getY() + 1.0f, strip.getWidth() - 18.0f, 0.7f));
}
