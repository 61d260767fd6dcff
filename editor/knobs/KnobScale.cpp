/*
 * Lays out the printed scale around a knob and thereby fixes the size of its body. The
 * comma-separated labels are both the text to print and the values to mark, placed through the
 * slider's own value mapping so that ticks agree with the pointer. The radius that remains goes
 * back to the caller, which puts it in the geometry before that is written to the slider.
 */
#include "editor/knobs/KnobProperties.h"
#include "editor/knobs/KnobStyles.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
    float angleOfValue (juce::Slider& slider, double value, float startAngle, float endAngle)
    {
        return startAngle + (float) slider.valueToProportionOfLength (value) * (endAngle - startAngle);
    }

    void drawTick (juce::Graphics& g, const KnobGeometry& knob, float angle, float from, float to,
                   float thickness, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawLine ({ knob.pointAt (angle, from), knob.pointAt (angle, to) }, thickness);
    }
}

float KnobStyles::drawTickScale (QuorvelLookAndFeel& lookAndFeel, juce::Graphics& g, const KnobGeometry& knob,
                                 juce::Slider& slider, float startAngle, float endAngle)
{
    juce::StringArray labels;
    labels.addTokens (slider.getProperties()[PropertyIds::scale].toString(), ",", "");

    // Without labels the body may fill almost the whole square, stopping 5 units short of its
    // edge.
    if (labels.isEmpty())
        return knob.outerRadius - 2.0f - 3.0f;

    // For a side of 100 the height is held at 8.5 instead of 7, which gives radius = 50 - 17.5 =
    // 32.5, long ticks from 35 to 39.5 and a face of 29.5.
    const auto labelHeight = juce::jlimit (8.5f, 12.0f, knob.side * 0.07f);
    const auto radius = knob.outerRadius - (labelHeight + 9.0f);
    const auto font = makeBoldFont (labelHeight);
    const auto signedRange = slider.getMinimum() < 0.0;
    g.setFont (font);

    for (int i = 0; i < labels.size(); ++i)
    {
        const auto value = labels[i].getDoubleValue();
        const auto angle = angleOfValue (slider, value, startAngle, endAngle);

        drawTick (g, knob, angle, radius + 2.5f, radius + 7.0f, 1.4f, juce::Colour (0xff6b6e76));

        if (i + 1 < labels.size())
        {
            // The midpoint is taken in value, not in angle, so on a skewed slider the short tick
            // sits off the middle of the gap.
            const auto between = (value + labels[i + 1].getDoubleValue()) / 2.0;
            drawTick (g, knob, angleOfValue (slider, between, startAngle, endAngle),
                      radius + 2.5f, radius + 4.8f, 1.0f, juce::Colour (0xff44464d));
        }

        // A plus sign is added where the range also has negative values; zero stays bare.
        const auto text = (value > 0.0 && signedRange) ? "+" + labels[i] : labels[i];
        const auto labelRadius = radius + 7.0f + 0.72f * labelHeight;
        const auto centre = knob.pointAt (angle, labelRadius);
        lookAndFeel.drawInkText (g, &slider, text, font,
                                 { centre.x - 18.0f, centre.y - 0.6f * labelHeight, 36.0f, 1.2f * labelHeight },
                                 juce::Justification::centred, juce::Colour (0xffa2a5ad), 1.0f);
    }

    return radius - 3.0f;
}

void KnobStyles::writeFaceProperties (juce::Slider& slider, const KnobGeometry& knob)
{
    // NamedValueSet::set sends no change message, so this cannot trigger another paint.
    auto& properties = slider.getProperties();
    properties.set (PropertyIds::faceX, (double) knob.cx);
    properties.set (PropertyIds::faceY, (double) knob.cy);
    properties.set (PropertyIds::faceR, (double) knob.faceRadius);
    properties.set (PropertyIds::faceA, (double) knob.angle);
}
