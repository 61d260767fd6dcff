#include "editor/view/QuorvelView.h"

#include "editor/art/SharedArt.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ComponentProperties.h"

namespace
{
    // One amp knob face, in view coordinates, that the grain turns with.
    struct KnobFace
    {
        juce::Point<float> centre;
        float radius;
        float angle;
        juce::Path outline;
    };
}

void QuorvelView::paintOverChildren (juce::Graphics& g)
{
    const auto W = getWidth();
    const auto H = getHeight();

    if (! overlayShade.isValid() || overlayShade.getWidth() != W || overlayShade.getHeight() != H)
        overlayShade = SharedArt::shadeOverlay (W, H, topBand.getBottom() - 6, panelArea);

    // paint has already put the shade and the still grain everywhere outside liveArea. That clip
    // comes after each layer's own, so the edges of those stay as they are.
    const bool onlyLive = shadedBelow;
    shadedBelow = false;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (1.0f);

        if (overlayShade.isValid() && (! onlyLive || g.reduceClipRegion (liveArea)))
            g.drawImageTransformed (overlayShade, {});
    }

    if (! glareNoise.isValid())
        glareNoise = SharedArt::grainTile();

    juce::Array<KnobFace> faces;
    const auto clipArea = g.getClipBounds().toFloat();
    size_t knobIndex = 0;

    for (auto* group : { &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob })
    {
        auto& slider = group->slider;
        auto& parsed = parsedFaceShapes[knobIndex++];
        const auto& knobProperties = slider.getProperties();

        // A knob not drawn yet, or hidden behind the tuner, keeps the still grain.
        if (! knobProperties.contains (PropertyIds::faceR) || ! slider.isVisible())
            continue;

        const juce::Point<float> knobCentre ((float) (double) knobProperties[PropertyIds::faceX],
                                             (float) (double) knobProperties[PropertyIds::faceY]);
        KnobFace face { getLocalPoint (&slider, knobCentre),
                        (float) (double) knobProperties[PropertyIds::faceR] + 0.5f,
                        (float) (double) knobProperties[PropertyIds::faceA],
                        {} };

        if (knobProperties.contains (PropertyIds::faceShape))
        {
            // The text is written once per knob; it is read again only when it changes.
            const auto text = knobProperties[PropertyIds::faceShape].toString();
            if (text != parsed.text)
            {
                parsed.text = text;
                parsed.outline.clear();
                parsed.outline.restoreFromString (text);
            }
            face.outline = parsed.outline;
            face.outline.applyTransform (juce::AffineTransform::rotation (face.angle).translated (face.centre));
        }
        else
        {
            face.outline.addEllipse (face.centre.x - face.radius, face.centre.y - face.radius,
                                     2.0f * face.radius, 2.0f * face.radius);
        }

        // A face wholly outside the area being painted changes none of its pixels.
        if (face.outline.getBounds().intersects (clipArea))
            faces.add (face);
    }

    const auto grainScale = juce::AffineTransform::scale (0.5f);
    const juce::Rectangle<float> everywhere (0.0f, 0.0f, (float) W, (float) H);

    {
        // Still grain everywhere but on the faces.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path around;
        around.setUsingNonZeroWinding (false);
        around.addRectangle (everywhere);

        for (const auto& face : faces)
            around.addPath (face.outline);

        g.reduceClipRegion (around);
        if (onlyLive)
            g.reduceClipRegion (liveArea);

        if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        {
            // Unscaled, the stretched tile is the same on every paint: keep it at one pixel per
            // device pixel and copy it instead of resampling it.
            if (stillGrain.getWidth() != W + 1 || stillGrain.getHeight() != H + 1)
            {
                SharedArt::CompositionKey key;
                key.images.add (glareNoise);
                key.numbers.addArray ({ 3, W, H });
                stillGrain = SharedArt::composition (key, [&]
                                                     {
                                                         juce::Image image (juce::Image::ARGB, W + 1, H + 1, true);
                                                         juce::Graphics grain (image);
                                                         grain.reduceClipRegion (0, 0, W, H);
                                                         grain.setFillType (juce::FillType (glareNoise, grainScale));
                                                         grain.fillRect (everywhere);
                                                         return image; });
            }

            g.drawImageAt (stillGrain, 0, 0);
        }
        else
        {
            g.setFillType (juce::FillType (glareNoise, grainScale));
            g.fillRect (everywhere);
        }
    }

    for (const auto& face : faces)
    {
        // The same grain, turned with the knob as if printed on it.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (face.outline);
        g.setFillType (juce::FillType (glareNoise, grainScale.rotated (face.angle, face.centre.x, face.centre.y)));
        g.fillRect (face.outline.getBounds());
    }
}
