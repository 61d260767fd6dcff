/*
 * Converts loosely typed component properties into the flags, colours and seeds that the knob
 * drawing works with.
 */
#pragma once

#include "editor/lookandfeel/ComponentProperties.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Reading the view's knob properties; an absent property gives the fallback.
namespace KnobProperties
{
    inline bool flag (const juce::Component& c, const juce::Identifier& id)
    {
        return (bool) c.getProperties().getWithDefault (id, false);
    }

    inline juce::Colour colour (const juce::Component& c, const juce::Identifier& id, juce::Colour fallback)
    {
        // Going through int64 keeps all 32 bits of an ARGB value, whether it was stored as a
        // negative int or as a large positive number.
        if (const auto* value = c.getProperties().getVarPointer (id))
            return juce::Colour ((juce::uint32) (juce::int64) *value);

        return fallback;
    }

    // Knobs without a seed share seed 1 and so get the same random sequence.
    inline int wearSeed (const juce::Component& c, const juce::Identifier& id)
    {
        return (int) c.getProperties().getWithDefault (id, 1);
    }
}
