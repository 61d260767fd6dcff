#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <utility>

struct TunerReadout;

// The blurred glows of the tuner display, kept once blurred. A glow is blurred over its whole
// reach and then only laid on in its colour, so a tick with a new reading composes images
// instead of blurring again; the picture is the one a full paint with no cache gives.
class TunerGlowCache final
{
public:
    // Draws the shadow of path as DropShadow::drawForPath does for an unclipped paint; key names
    // the path (the same key must always mean the same path).
    void draw (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path, juce::uint64 key);

    void clear() { glows.clear(); }
    size_t size() const noexcept { return glows.size(); }

private:
    struct Glow
    {
        juce::Image alpha;
        juce::Point<int> origin;
    };
    std::map<std::pair<juce::uint64, int>, Glow> glows;
};

// What the display shows; a tick whose reading gives the same shown state changes no pixel.
struct TunerDisplayState
{
    char letter = '-';
    bool sharp = false;
    bool hasReading = false;
    bool inTune = false;
    float pos = -100.0f;
    juce::uint64 lit = 0; // bit i: mark i is lit

    static TunerDisplayState of (const TunerReadout& readout);
    bool sameNote (const TunerDisplayState& other) const noexcept { return letter == other.letter && sharp == other.sharp; }
    bool sameScale (const TunerDisplayState& other) const noexcept
    {
        return hasReading == other.hasReading && inTune == other.inTune && pos == other.pos && lit == other.lit;
    }
};

// Where the note window and the cents strip (with everything they light) reach, for repaints.
juce::Rectangle<int> tunerNoteBounds (juce::Rectangle<int> area);
juce::Rectangle<int> tunerScaleBounds (juce::Rectangle<int> area);

// Where the pixels of the display can differ between two shown states.
juce::RectangleList<int> tunerChangedArea (juce::Rectangle<int> area, const TunerDisplayState& before, const TunerDisplayState& after);

// The cents strip at one pixel per unit over a backdrop that does not change (the still layers of
// the view), from cached layers: what lies under the needle's glow (the backdrop, the recessed
// strip and the marks) is copied from a picture of every mark unlit and one of every mark lit,
// and the strip's clip comes from a mask of what its path covers, so that any part of the strip
// repainted on its own has the pixels of a whole paint.
class TunerStripCache final
{
public:
    // The rows that only the strip draws in, across the scale.
    static juce::Rectangle<int> band (juce::Rectangle<int> area);

    // Draws the band as drawTunerDisplay does, for a context with no scaling.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const juce::Image& backdrop, const TunerReadout& readout, TunerGlowCache* glows);

private:
    juce::Image madeOver, unlit, lit, stripMask;
    juce::Rectangle<int> madeFor;
};

// The LED tuner readout drawn over the amp panel while the tuner is on; without a cache every
// glow is blurred on the spot.
void drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area, const TunerReadout& readout, TunerGlowCache* glows = nullptr);

// A dark inset with a faint lit lower edge and an inner shadow along the top and left.
void drawRecessedBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, float corner);

// A slanted highlight across the strip's glass; the caller's clip bounds it.
void drawGlassStreak (juce::Graphics& g, juce::Rectangle<float> box, float start, float length, float alpha);

// One slanted seven-segment digit (with split middle bar) in the glyph box.
void drawSevenSegment (juce::Graphics& g, char character, juce::Rectangle<float> glyphBox, TunerGlowCache* glows = nullptr);
