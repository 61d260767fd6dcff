/*
 * Paints a ribbed knob, in fixed greys or in shades of a body colour, with optional chips out of
 * its rim. When the knob is worn, its chipped outline clips the layers of the body, and the broken
 * edges are drawn along the same points once that clip is lifted. Ribs, chips and pointer turn
 * with the knob, but their brightness or shadow offset is worked out in slider coordinates, where
 * the light is fixed. The pointer goes on last, over the cap whose radius it is sized from.
 */
#include "editor/knobs/KnobProperties.h"
#include "editor/knobs/KnobStyles.h"
#include "editor/knobs/KnobWear.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <optional>

namespace
{
    // With a body colour every shade derives from it; without one the knob keeps its fixed greys.
    struct BodyShades
    {
        bool hasBody;
        juce::Colour body;

        juce::Colour shade (float brightness, juce::uint32 fixed) const
        {
            return hasBody ? body.withMultipliedBrightness (brightness) : juce::Colour (fixed);
        }
    };

    void drawChipEdges (juce::Graphics& g, const KnobGeometry& knob, const ChippedOutline& chipped, juce::Colour base)
    {
        const auto chipColour = base.interpolatedWith (juce::Colour (0xff5a4c49), 0.35f);
        const auto lineWidth = juce::jmax (0.012f * knob.faceRadius, 0.8f);
        const juce::Point<float> centre (knob.cx, knob.cy);

        for (const auto& chip : chipped.chips)
        {
            for (int i = 0; i + 1 < chip.size(); ++i)
            {
                const auto a = chip.getReference (i).transformedBy (knob.transform);
                const auto b = chip.getReference (i + 1).transformedBy (knob.transform);
                const auto length = a.getDistanceFrom (b);

                // Skips points that nearly coincide, since the division by length below needs a
                // real direction.
                if (length < 0.05f)
                    continue;

                auto normal = juce::Point<float> (b.y - a.y, -(b.x - a.x)) / length;

                // The perpendicular may point either way. Comparing it with the direction from the
                // knob's centre makes it face outwards, which both the light term and the inward
                // offset rely on.
                if (normal.getDotProduct ((a + b) * 0.5f - centre) < 0.0f)
                    normal = -normal;

                // How squarely the broken edge faces the light.
                const auto f = juce::jmax (0.0f, normal.x * KnobLight::sine - normal.y * KnobLight::cosine);
                // The sixth power narrows the glint: 0.02 is passed when f is above about 0.52, so
                // within roughly 59 degrees of the light.
                const auto f6 = std::pow (f, 6.0f);

                g.setColour (chipColour.withMultipliedBrightness (1.25f * f + 0.35f).withAlpha (0.55f + 0.35f * f));
                g.drawLine ({ a, b }, lineWidth);

                if (f6 > 0.02f)
                {
                    g.setColour (warmWhite.withAlpha (0.18f * f6));
                    g.drawLine ({ a, b }, 0.6f * lineWidth);
                }

                const auto inwards = normal * lineWidth;
                g.setColour (juce::Colours::black.withAlpha (0.18f + 0.12f * (1.0f - f)));
                g.drawLine ({ a - inwards, b - inwards }, 0.7f * lineWidth);
            }
        }
    }

    void drawRibbedPointer (juce::Graphics& g, const KnobGeometry& knob, float capRadius, int wearSeed)
    {
        const auto& T = knob.transform;
        const auto sl = KnobLight::sine;
        const auto cl = KnobLight::cosine;
        const auto pw = juce::jmax (0.06f * knob.faceRadius, 2.2f);
        const auto length = 0.82f * capRadius;
        const auto y0 = -0.97f * capRadius;

        juce::Path groove;
        groove.addRoundedRectangle (-pw / 2.0f - 0.7f, y0 - 0.7f, pw + 1.4f, length + 1.4f, 0.35f * (pw + 1.4f));
        juce::Path line;
        line.addRoundedRectangle (-pw / 2.0f, y0, pw, length, 0.3f * pw);

        // The cast selects the 0 to 255 overload, so 33 is about 13 percent. This pale copy is
        // shifted away from the light, and the dark groove drawn over it leaves just a thin lit
        // lip.
        g.setColour (warmWhite.withAlpha ((juce::uint8) 33));
        g.fillPath (groove, T.translated (-0.7f * sl, 0.7f * cl));
        g.setColour (juce::Colour (0xff050506));
        g.fillPath (groove, T);

        juce::Graphics::ScopedSaveState inGroove (g);
        g.reduceClipRegion (groove, T);
        g.setColour (warmTint (juce::Colour (0xffe9e5dc)));
        g.fillPath (line, T);

        const juce::Colour dirt (0xff0b0b0c);
        fillPointerWear (g, wearSeed, { pw, y0, length, 0.1f, 0.22f, 0.2f }, dirt, T);

        {
            // This inner state ends the added transform before the stroke below, which passes T
            // itself; the groove clip stays in force.
            juce::Graphics::ScopedSaveState grime (g);
            g.addTransform (T);
            g.setGradientFill ({ dirt.withAlpha ((juce::uint8) 140), { 0.0f, y0 },
                                 dirt.withAlpha (0.0f), { 0.0f, y0 + 1.6f * pw }, false });
            g.fillRect (juce::Rectangle<float> (-pw / 2.0f, y0, pw, 1.6f * pw));
        }

        // Shifted away from the light and clipped to the groove, this outline shows mainly along
        // the edge nearest the light, like the shadow inside a recess.
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 140));
        g.strokePath (groove,
                      juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                      T.translated (-0.9f * sl, 0.9f * cl));
    }
}

void KnobStyles::drawRibbedKnob (juce::Graphics& g, const KnobGeometry& knob, juce::Slider& slider)
{
    auto& properties = slider.getProperties();
    // This points into the property set, so the value is copied out right away, before the set
    // call further down can move the storage.
    const auto* bodyValue = properties.getVarPointer (PropertyIds::bodyColour);
    const BodyShades shades { bodyValue != nullptr,
                              bodyValue != nullptr ? juce::Colour ((juce::uint32) (juce::int64) *bodyValue) : juce::Colour() };
    const auto wearSeed = KnobProperties::wearSeed (slider, PropertyIds::wearSeed);
    const auto worn = KnobProperties::flag (slider, PropertyIds::worn);

    const auto R = knob.faceRadius;
    const auto a = knob.angle;

    ChippedOutline chipped;
    std::optional<juce::Graphics::ScopedSaveState> insideChips;

    if (worn)
    {
        chipped = makeChippedOutline (wearSeed, R);

        // The grain layer follows this outline; it is kept from the first paint on.
        if (! properties.contains (PropertyIds::faceShape))
            properties.set (PropertyIds::faceShape, chipped.outline.toString());

        insideChips.emplace (g);
        g.reduceClipRegion (chipped.outline, knob.transform);
    }

    g.setColour (shades.shade (0.35f, 0xff0a0a0b));
    g.fillEllipse (knob.circle (R));

    const auto ribThickness = juce::jmax (0.022f * R, 1.0f);

    for (int i = 0; i < 72; ++i)
    {
        // Ribs are 5 degrees apart and start at the pointer, so they turn with it, while b follows
        // from where each one ends up.
        const auto t = a + (float) i * juce::MathConstants<float>::twoPi / 72.0f;
        const auto b = 0.5f + 0.5f * std::cos (t + 0.65f); // 1 on the side facing the light
        // Facing the light b is 1 and the level 0.2 + 0.07 + 0.16 = 0.43; on the far side it is
        // 0.07. The twelfth power keeps the last term to the ribs nearest the light.
        const auto level = 0.2f * b * b + 0.07f + 0.16f * std::pow (b, 12.0f);
        g.setColour (shades.hasBody ? shades.body.withMultipliedBrightness (3.2f * level + 0.25f)
                                    : juce::Colour::greyLevel (level));
        g.drawLine ({ knob.pointAt (t, 0.8f * R), knob.pointAt (t, R - 0.6f) }, ribThickness);
    }

    const auto rimHighlight = warmWhite.withAlpha ((juce::uint8) 41);
    g.setGradientFill ({ rimHighlight, knob.lightPoint (R), warmWhite.withAlpha (0.0f), knob.farPoint (0.2f * R), false });
    g.drawEllipse (knob.circle (R - 0.5f), 1.0f);

    const auto rc = 0.78f * R;
    g.setGradientFill ({ shades.shade (1.1f, 0xff232327), knob.lightPoint (rc),
                         shades.shade (0.38f, 0xff0c0c0e), knob.farPoint (rc), false });
    g.fillEllipse (knob.circle (rc));

    // The inner disc, 0.92 of the cap, has a flatter gradient between the same end points, so the
    // band left around it looks like a bevel.
    const auto ri = 0.92f * rc;
    g.setGradientFill ({ shades.shade (0.74f, 0xff19191c), knob.lightPoint (rc),
                         shades.shade (0.56f, 0xff131315), knob.farPoint (rc), false });
    g.fillEllipse (knob.circle (ri));

    const auto glintCentre = knob.lightPoint (0.45f * ri);
    g.setGradientFill ({ warmWhite.withAlpha (shades.hasBody ? 0.07f : 0.05f), glintCentre,
                         warmWhite.withAlpha (0.0f), glintCentre.translated (0.9f * ri, 0.0f), true });
    g.fillEllipse (knob.circle (ri));

    g.setGradientFill ({ rimHighlight, knob.lightPoint (rc), juce::Colours::black.withAlpha (0.45f), knob.farPoint (rc), false });
    g.drawEllipse (knob.circle (rc), 1.0f);

    if (worn)
    {
        // The edge lines straddle the outline, so the clip would cut off their outer half; holding
        // it in an optional lets it end here, before the function does.
        insideChips.reset();
        drawChipEdges (g, knob, chipped, shades.hasBody ? shades.body : juce::Colour (0xff141416));
    }

    drawRibbedPointer (g, knob, rc, wearSeed);
}
