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

    static TunerDisplayState of (const TunerReadout& readout);
    bool sameNote (const TunerDisplayState& other) const noexcept { return letter == other.letter && sharp == other.sharp; }
    bool sameScale (const TunerDisplayState& other) const noexcept
    {
        return hasReading == other.hasReading && inTune == other.inTune && pos == other.pos;
    }
};

// Where the note window and the cents strip (with everything they light) reach, for repaints.
juce::Rectangle<int> tunerNoteBounds (juce::Rectangle<int> area);
juce::Rectangle<int> tunerScaleBounds (juce::Rectangle<int> area);

// The LED tuner readout drawn over the amp panel while the tuner is on; without a cache every
// glow is blurred on the spot.
void drawTunerDisplay (juce::Graphics& g, juce::Rectangle<int> area, const TunerReadout& readout, TunerGlowCache* glows = nullptr);

// A dark inset with a faint lit lower edge and an inner shadow along the top and left.
void drawRecessedBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fill, float corner);

// A slanted highlight across the strip's glass; the caller's clip bounds it.
void drawGlassStreak (juce::Graphics& g, juce::Rectangle<float> box, float start, float length, float alpha);

// One slanted seven-segment digit (with split middle bar) in the glyph box.
void drawSevenSegment (juce::Graphics& g, char character, juce::Rectangle<float> glyphBox, TunerGlowCache* glows = nullptr);
