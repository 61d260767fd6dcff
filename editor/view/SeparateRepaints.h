#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Paints each area that a component or its children asked to repaint on its own. The framework
// paints all pending areas in one pass clipped to their union, and the software renderer draws
// an image through such a clip by building an edge table over the union's whole bounds and
// cutting out everything between the areas; two meters at opposite ends of the view then cost
// as much as the band between them. Painted one by one, each area costs only its own pixels.
// Only where the pixels cannot depend on how the clip is cut: at one device pixel per unit.
class SeparateRepaints final : public juce::CachedComponentImage
{
public:
    explicit SeparateRepaints (juce::Component& componentToPaint) : component (componentToPaint) {}

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override { invalidateAll(); }

    // The areas with each group of overlapping ones joined into the group's bounds.
    static std::vector<juce::Rectangle<int>> joinOverlapping (const std::vector<juce::Rectangle<int>>& areas);

private:
    juce::Component& component;
    std::vector<juce::Rectangle<int>> pending;
    bool whole = true;
};
