#pragma once

#include "editor/knobs/KnobGeometry.h"

class QuorvelLookAndFeel;

// The knob styles that QuorvelLookAndFeel::drawRotarySlider picks from.
namespace KnobStyles
{
    void drawFlatKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider, float startAngle, float endAngle);

    // Draws the ticks and labels of the slider's "scale" and returns the face radius left inside them.
    float drawTickScale (QuorvelLookAndFeel& lookAndFeel, juce::Graphics& g, const KnobGeometry& knob,
                         juce::Slider& slider, float startAngle, float endAngle);

    // Leaves where the face is and how it is turned on the slider, for the view's grain layer.
    void writeFaceProperties (juce::Slider& slider, const KnobGeometry& knob);

    void drawCastShadow (juce::Graphics& g, const KnobGeometry& knob, bool barTop);
    void drawBarTopKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider);
    void drawRibbedKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider);
}
