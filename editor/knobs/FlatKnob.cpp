/*
 * Draws a plain knob: a track arc over the full travel, a coloured arc for the value, then a cap
 * with a pointer line. Both arcs share one radius and width, so the value arc covers its part of
 * the track exactly.
 */
#include "editor/knobs/KnobProperties.h"
#include "editor/knobs/KnobStyles.h"
#include "editor/lookandfeel/ThemeColours.h"

namespace
{
    void strokeArc (juce::Graphics& g, const KnobGeometry& knob, float radius, float from, float to)
    {
        juce::Path arc;
        arc.addCentredArc (knob.cx, knob.cy, radius, radius, 0.0f, from, to, true);
        g.strokePath (arc, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void KnobStyles::drawFlatKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider,
                               float startAngle, float endAngle)
{
    const auto accent = KnobProperties::colour (slider, PropertyIds::accent, juce::Colour (0xffffffff));
    const auto bipolar = KnobProperties::flag (slider, PropertyIds::bipolar);
    // With an outer radius of 24 the arc's centre line is at 19.5 and, being 2.5 wide, it ends
    // 3.25 short of the edge; the cap below reaches 16.3, leaving a gap of about 2.
    const auto arcRadius = knob.outerRadius - 4.5f;

    g.setColour (juce::Colour (lightModeActive ? 0xffaaa49a : 0xff3a3b40));
    strokeArc (g, knob, arcRadius, startAngle, endAngle);

    // A bipolar knob's arc grows both ways from the angle of value 0.
    auto fixedEnd = startAngle;

    // Zero must lie strictly inside the range, or the arc starts at the low end as usual. For a
    // linear -12 to 12 it maps to 0.5, the middle of the sweep.
    if (bipolar && slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0)
        fixedEnd = startAngle + (float) slider.valueToProportionOfLength (0.0) * (endAngle - startAngle);

    // A very short arc would still show its rounded ends as a dot.
    if (std::abs (knob.angle - fixedEnd) > 0.005f)
    {
        // The pale neutral accent would vanish on the light track.
        const auto arcColour = (lightModeActive && accent == neutralAccent) ? juce::Colour (0xff3d3a35) : accent;
        g.setColour (arcColour);
        strokeArc (g, knob, arcRadius, juce::jmin (knob.angle, fixedEnd), juce::jmax (knob.angle, fixedEnd));
    }

    const auto capRadius = (knob.outerRadius - 2.0f) * 0.74f;
    const auto cap = knob.circle (capRadius);
    g.setColour (juce::Colour (lightModeActive ? 0xfffdfcfa : 0xff36373c));
    g.fillEllipse (cap);

    if (lightModeActive)
    {
        g.setColour (themeOutlineColour());
        g.drawEllipse (cap, 1.0f);
    }

    juce::Path pointer;
    pointer.addRoundedRectangle (-1.3f, -0.95f * capRadius, 2.6f, 0.7f * capRadius, 1.3f);
    g.setColour (juce::Colour (lightModeActive ? 0xff1a1917 : 0xffffffff));
    g.fillPath (pointer, knob.transform);
}
