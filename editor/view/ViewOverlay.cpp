#include "editor/view/ViewOverlay.h"

#include "editor/art/ClippedImage.h"
#include "editor/art/SharedArt.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ComponentProperties.h"

#include <utility>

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
} // namespace

ViewOverlay::ViewOverlay (const std::array<juce::Slider*, 6>& ampKnobs)
    : knobs (ampKnobs)
{
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    setAlwaysOnTop (true);
}

void ViewOverlay::setLayout (juce::Rectangle<int> newTopBand, juce::Rectangle<int> newPanelArea)
{
    if (newTopBand == topBand && newPanelArea == panelArea)
        return;

    topBand = newTopBand;
    panelArea = newPanelArea;
    overlayShade = {};
}

void ViewOverlay::paintOnlyWithin (const std::vector<juce::Rectangle<int>>& area)
{
    onlyWithin = &area;
}

void ViewOverlay::paint (juce::Graphics& g)
{
    const auto W = getWidth();
    const auto H = getHeight();

    if (! overlayShade.isValid() || overlayShade.getWidth() != W || overlayShade.getHeight() != H)
    {
        shadeTop = topBand.getBottom() - 6;
        overlayShade = SharedArt::shadeOverlay (W, H, shadeTop, panelArea);
    }

    if (! glareNoise.isValid())
        glareNoise = SharedArt::grainTile();

    // The view may have put the shade and the still grain everywhere outside its live area; the
    // live area's pieces are each painted on their own.
    const auto* live = std::exchange (onlyWithin, nullptr);

    if (live == nullptr)
    {
        paintShadeAndGrain (g);
        return;
    }

    paintWithinEach (g, *live, [&]
                     { paintShadeAndGrain (g); });
}

void ViewOverlay::paintShadeAndGrain (juce::Graphics& g)
{
    const auto W = getWidth();
    const auto H = getHeight();
    const bool unscaled = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (1.0f);

        if (overlayShade.isValid())
        {
            // Above its top row the shade is transparent and changes no pixel.
            if (unscaled)
            {
                if (g.reduceClipRegion (0, shadeTop, W, H - shadeTop))
                    drawImageWithinClip (g, overlayShade, 0, 0);
            }
            else
            {
                g.drawImageTransformed (overlayShade, {});
            }
        }
    }

    juce::Array<KnobFace> faces;
    const auto clipArea = g.getClipBounds().toFloat();
    size_t knobIndex = 0;

    for (auto* knob : knobs)
    {
        auto& slider = *knob;
        auto& parsed = parsedFaceShapes[knobIndex++];

        // A face lies on its knob; one outside the area being painted changes none of its pixels.
        if (! slider.isVisible() || ! slider.getBoundsInParent().expanded (2).toFloat().intersects (clipArea))
            continue;

        const auto& knobProperties = slider.getProperties();

        // A knob not drawn yet keeps the still grain.
        if (! knobProperties.contains (PropertyIds::faceR))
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
            face.outline.addEllipse (face.centre.x - face.radius, face.centre.y - face.radius, 2.0f * face.radius, 2.0f * face.radius);
        }

        if (face.outline.getBounds().intersects (clipArea))
            faces.add (face);
    }

    const auto grainScale = juce::AffineTransform::scale (0.5f);
    const juce::Rectangle<float> everywhere (0.0f, 0.0f, (float) W, (float) H);

    // Unscaled, the stretched tile is the same on every paint: keep it at one pixel per device
    // pixel and copy it instead of resampling it.
    if (unscaled && (stillGrain.getWidth() != W + 1 || stillGrain.getHeight() != H + 1))
        stillGrain = SharedArt::stillGrain (W, H);

    auto drawStillGrain = [&]
    {
        if (unscaled)
        {
            drawImageWithinClip (g, stillGrain, 0, 0);
        }
        else
        {
            g.setFillType (juce::FillType (glareNoise, grainScale));
            g.fillRect (everywhere);
        }
    };

    // Still grain everywhere but on the faces: the view's rectangle with each face a hole in it.
    auto aroundFaces = [&] (juce::Rectangle<float> box)
    {
        juce::Path around;
        around.setUsingNonZeroWinding (false);
        around.addRectangle (box);
        for (const auto& face : faces)
            around.addPath (face.outline);
        return around;
    };

    if (! unscaled)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (aroundFaces (everywhere));
        drawStillGrain();
    }
    else
    {
        // A path clip dims the last column of the area being painted by a sliver (the renderer
        // stops its right edge there), so a repaint of part of the view would not give the pixels
        // of a whole paint. Only the view's own last column gets the path, as in a whole paint;
        // each face gets it in a box whose last column lies outside the face, and that column
        // and everything else gets a plain rectangular clip.
        juce::RectangleList<int> plain (g.getClipBounds());
        const juce::Rectangle<int> lastColumn (W - 1, 0, 1, H);
        plain.subtract (lastColumn);

        for (const auto& face : faces)
        {
            const auto box = face.outline.getBounds().expanded (2.0f).getSmallestIntegerContainer().getIntersection (lastColumn.withX (0).withWidth (W - 1));
            const auto holed = box.withTrimmedRight (1);
            plain.subtract (holed);

            juce::Graphics::ScopedSaveState state (g);
            if (! g.reduceClipRegion (box))
                continue;
            juce::Path around;
            around.setUsingNonZeroWinding (false);
            around.addRectangle (holed.toFloat());
            around.addPath (face.outline);
            g.reduceClipRegion (around);
            drawStillGrain();
        }

        {
            juce::Graphics::ScopedSaveState state (g);
            if (g.reduceClipRegion (lastColumn))
            {
                g.reduceClipRegion (aroundFaces (everywhere));
                drawStillGrain();
            }
        }

        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (plain))
            drawStillGrain();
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
