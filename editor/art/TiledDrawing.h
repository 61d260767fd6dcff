#pragma once

#include "editor/art/ArtMemory.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace panelart
{
// A recorded sequence of drawing operations, replayed tile by tile onto an image.
//
// The software renderer sizes the scratch tables of every shape it fills by the current clip,
// so tens of thousands of tiny shapes on a large image cost far more than their pixels. Each
// tile is rendered into an image of its own (with a small margin, so no shape is cut at a seam)
// with the operations that reach it, in their recorded order, and copied into place; tiles are
// shared among a few threads. The same list always gives the same pixels.
class DrawList
{
public:
    using Operation = std::function<void (juce::Graphics&)>;

    // bounds: where the operation can draw, in drawing units; an empty rectangle means
    // anywhere (state changes, full-area fills).
    void add (juce::Rectangle<float> bounds, Operation operation);
    void fillEllipse (juce::Colour colour, juce::Rectangle<float> ellipse);

    // Draws everything onto target (cleared ARGB) with the drawing units scaled by scale.
    void render (juce::Image& target, float scale) const;

    // Draws everything straight into g, in order (no tiles, one thread).
    void drawInto (juce::Graphics& g) const;

    size_t size() const noexcept { return entries.size(); }

private:
    struct Entry
    {
        juce::Rectangle<float> bounds;
        juce::Colour colour;
        int operation = -1; // index into operations, or -1 for a plain ellipse filling bounds
    };

    void replay (const Entry& entry, juce::Graphics& g) const;

    std::vector<Entry, ArtAllocator<Entry>> entries; // tens of thousands of them
    std::vector<Operation, ArtAllocator<Operation>> operations;
};
} // namespace panelart
