/*
 * Paints a knob with a raised bar across its face, and the soft shadow that a knob body sits on.
 * Layers go down back to front, so the order of the fills is part of the look: body disc, side
 * faces, bar, sheen, seams, rims, then the pointer with its wear. Shapes are built upright around
 * the origin and turned by the knob's transform, while the light is worked out in slider
 * coordinates and so stays put as the knob turns.
 */
#include "editor/knobs/KnobProperties.h"
#include "editor/knobs/KnobStyles.h"
#include "editor/knobs/KnobWear.h"
#include "editor/lookandfeel/ThemeColours.h"

void KnobStyles::drawCastShadow (juce::Graphics& g, const KnobGeometry& knob, bool barTop)
{
    // Stacked translucent discs, offset towards the lower right, give a soft shadow edge.
    const auto R = knob.faceRadius;
    const auto spread = barTop ? 0.025f : 0.016f;
    const auto alpha = barTop ? 0.11f : 0.12f;
    const auto offsetX = barTop ? 0.06f : 0.04f;
    const auto offsetY = barTop ? 0.08f : 0.055f;
    g.setColour (juce::Colours::black.withAlpha (alpha));

    // Each disc is R * spread wider than the next, up to 1.15 R with the bar top's values. Where
    // all six overlap, an alpha of 0.11 builds up to 1 - 0.89^6, about 0.5, while the outermost
    // ring keeps just 0.11.
    for (int n = 6; n >= 1; --n)
    {
        const auto d = (float) n * R * spread;
        g.fillEllipse (knob.cx - R - d - KnobLight::sine * R * offsetX,
                       knob.cy - R - d + KnobLight::cosine * R * offsetY,
                       2.0f * (R + d),
                       2.0f * (R + d));
    }
}

void KnobStyles::drawBarTopKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider)
{
    const auto R = knob.faceRadius;
    const auto& T = knob.transform;
    const auto sl = KnobLight::sine;
    const auto cl = KnobLight::cosine;
    const auto body = knob.circle (R);

    juce::Path base;
    base.addEllipse (body);
    g.setColour (juce::Colour (0xff111113));
    g.fillPath (base);

    {
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (base);

        // How much the knob's +u side faces the light, for the two faces beside the bar.
        const auto k = sl * std::cos (knob.angle) - cl * std::sin (knob.angle);

        for (const auto s : { -1.0f, 1.0f })
        {
            // With the pointer at twelve o'clock k is about -0.6: the left face gets 0.085 + 0.6 *
            // 0.095 = 0.142 and the right one 0.085 - 0.6 * 0.045 = 0.058. Both formulas meet at
            // 0.085, so the grey does not jump as a face turns past edge-on.
            const auto facing = k * s;
            const auto level = facing > 0.0f ? 0.085f + facing * 0.095f : 0.085f + facing * 0.045f;
            const auto sideFace = s < 0.0f ? juce::Rectangle<float> (-R, -R, 0.54f * R, 2.0f * R)
                                           : juce::Rectangle<float> (0.46f * R, -R, 0.54f * R, 2.0f * R);
            juce::Path face;
            face.addRectangle (sideFace);
            // fillPath's transform moves the path but not the gradient, so the gradient's ends are
            // put through T by hand.
            g.setGradientFill ({ juce::Colour::greyLevel (level), juce::Point<float> (s * 0.46f * R, 0.0f).transformedBy (T),
                                 juce::Colour::greyLevel (0.75f * level), juce::Point<float> (s * R, 0.0f).transformedBy (T),
                                 false });
            g.fillPath (face, T);
        }

        juce::Path bar;
        bar.addRectangle (-0.46f * R, -R, 0.92f * R, 2.0f * R);
        g.setGradientFill ({ juce::Colour (0xff1e1f22), knob.lightPoint (R), juce::Colour (0xff111214), knob.farPoint (R), false });
        g.fillPath (bar, T);

        const auto sheenCentre = knob.lightPoint (0.42f * R);
        g.setGradientFill ({ warmWhite.withAlpha (0.05f), sheenCentre,
                             warmWhite.withAlpha (0.0f), sheenCentre.translated (0.85f * R, 0.0f), true });
        g.fillEllipse (body);

        for (const auto s : { -1.0f, 1.0f })
        {
            juce::Path edge;
            edge.addRectangle (s * 0.46f * R - 0.6f, -R, 1.2f, 2.0f * R);
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.fillPath (edge, T);

            juce::Path highlight;
            highlight.addRectangle ((0.46f * R + 1.2f) * s - 0.35f, -R, 0.7f, 2.0f * R);
            g.setColour (warmWhite.withAlpha (juce::jmax (k * s, 0.0f) * 0.09f + 0.05f));
            g.fillPath (highlight, T);
        }
    }

    // The clip has ended here, so the outline keeps the half of its width that lies outside the
    // disc.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (body, 1.0f);

    g.setGradientFill ({ warmWhite.withAlpha (0.16f), knob.lightPoint (R), warmWhite.withAlpha (0.0f), { knob.cx, knob.cy }, false });
    g.drawEllipse (knob.circle (R - 1.0f), 0.8f);

    // Ivory pointer line along the bar.
    juce::Path pointer;
    pointer.addRoundedRectangle (-1.875f, 2.25f - R, 3.75f, 0.86f * R, 1.875f);

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillPath (pointer, T.translated (-0.7f * sl, 0.7f * cl));

    juce::Graphics::ScopedSaveState onPointer (g);
    g.reduceClipRegion (pointer, T);
    g.setColour (warmTint (juce::Colour (0xffe9e5dc)));
    g.fillPath (pointer, T);

    fillPointerWear (g, KnobProperties::wearSeed (slider, PropertyIds::wearSeed),
                     { 3.75f, 2.25f - R, 0.86f * R, 0.12f, 0.13f, 0.12f },
                     juce::Colour (0xff141517), T);

    // From here on drawing is in the knob's own frame, so T must not be passed again as it was for
    // the wear. The saved state undoes this transform and the pointer clip, which trims the
    // rectangle, on return.
    g.addTransform (T);
    const juce::Colour grime (0xff141517);
    g.setGradientFill ({ grime.withAlpha (0.6f), { 0.0f, 0.375f - R }, grime.withAlpha (0.0f), { 0.0f, 9.0f - R }, false });
    g.fillRect (juce::Rectangle<float> (-3.75f, -1.5f - R, 7.5f, 10.5f));
}
