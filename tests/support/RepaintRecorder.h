#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stands in for the window: collects the areas a component asks to have repainted (a whole
// repaint as one very large area) and passes the request on.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::RectangleList<int>& areasToUse) : areas (areasToUse) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add (everything());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    static juce::Rectangle<int> everything() { return { 0, 0, 1 << 14, 1 << 14 }; }

private:
    juce::RectangleList<int>& areas;
};
