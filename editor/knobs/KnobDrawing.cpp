/*
 * Turns a slider's position and its component properties into one of the knob styles. The screw
 * flag is tested first, then flat, and each returns early, so the tick scale, the stored face
 * properties and the cast shadow belong to the bar-top and ribbed knobs alone.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

#include "editor/art/PanelFittings.h"
#include "editor/knobs/KnobProperties.h"
#include "editor/knobs/KnobStyles.h"

void QuorvelLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                           int x,
                                           int y,
                                           int width,
                                           int height,
                                           float sliderPos,
                                           float rotaryStartAngle,
                                           float rotaryEndAngle,
                                           juce::Slider& slider)
{
    if (KnobProperties::flag (slider, PropertyIds::screw))
    {
        // The trim's slot turns 1.25 pi over its travel, whatever the rotary angles say.
        drawScrewHead (g,
                       { (float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f },
                       sliderPos * juce::MathConstants<float>::pi * 1.25f + 0.6f);
        return;
    }

    // sliderPos runs from 0 to 1, so 0.25 of a sweep from -2.4 to 2.4 puts the pointer at -1.2.
    const KnobGeometry geometry (x, y, width, height,
                                 rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle));

    if (KnobProperties::flag (slider, PropertyIds::flat))
    {
        KnobStyles::drawFlatKnob (g, geometry, slider, rotaryStartAngle, rotaryEndAngle);
        return;
    }

    auto knob = geometry;
    // The scale decides how much room is left for the body, so it comes before the steps that read
    // faceRadius: the stored properties, the shadow and the body.
    knob.faceRadius = KnobStyles::drawTickScale (*this, g, knob, slider, rotaryStartAngle, rotaryEndAngle);
    KnobStyles::writeFaceProperties (slider, knob);

    const auto barTop = KnobProperties::flag (slider, PropertyIds::barTop);
    KnobStyles::drawCastShadow (g, knob, barTop);

    if (barTop)
        KnobStyles::drawBarTopKnob (g, knob, slider);
    else
        KnobStyles::drawRibbedKnob (g, knob, slider);
}
