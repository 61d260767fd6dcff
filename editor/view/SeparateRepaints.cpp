/*
 * Collects repaint requests between paints, then paints their joined areas one at a time. A
 * request for everything overrides the single areas until the next paint.
 */
#include "editor/view/SeparateRepaints.h"

#include <utility>

bool SeparateRepaints::invalidateAll()
{
    whole = true;
    pending.clear();
    // True lets the repaint request travel on to the window; otherwise no paint would follow.
    return true;
}

bool SeparateRepaints::invalidate (const juce::Rectangle<int>& area)
{
    if (! whole && ! area.isEmpty())
        pending.push_back (area);
    return true;
}

std::vector<juce::Rectangle<int>> SeparateRepaints::joinOverlapping (const std::vector<juce::Rectangle<int>>& areas)
{
    std::vector<juce::Rectangle<int>> joined;

    for (auto area : areas)
    {
        // Whatever the new area overlaps becomes part of it, until it overlaps nothing.
        for (bool grew = true; grew;)
        {
            // A grown area can reach one it missed before, so the scan repeats. With 0-10 and
            // 20-30 stored, 5-25 takes in both and ends as 0-30.
            grew = false;
            for (auto it = joined.begin(); it != joined.end();)
            {
                if (it->intersects (area))
                {
                    area = area.getUnion (*it);
                    it = joined.erase (it);
                    grew = true;
                }
                else
                {
                    ++it;
                }
            }
        }
        joined.push_back (area);
    }

    return joined;
}

void SeparateRepaints::paint (juce::Graphics& g)
{
    // Both are emptied before painting, so requests made meanwhile count for the next paint.
    const auto areas = std::exchange (pending, {});
    const auto all = std::exchange (whole, false);

    // With fewer than two areas there is nothing to separate.
    if (all || areas.size() < 2 || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        component.paintEntireComponent (g, false);
        return;
    }

    const auto pieces = joinOverlapping (areas);

    for (const auto& piece : pieces)
    {
        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (piece))
            component.paintEntireComponent (g, false);
    }

    // Anything else the window paints (an expose, say) is painted as a whole.
    juce::Graphics::ScopedSaveState state (g);
    for (const auto& piece : pieces)
        g.excludeClipRegion (piece);
    if (! g.isClipEmpty())
        component.paintEntireComponent (g, false);
}
