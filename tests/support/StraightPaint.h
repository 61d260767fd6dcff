/*
 * Draws a whole editor into one image, so that it can serve as the expected picture in a
 * comparison. makeLayers renders the generated images for a view's present size, panel position
 * and theme, and paintEditor takes them together with the editor. For the view it goes bottom up:
 * paintView, then paintChildren, then paintOverChildren, since shade and grain lie on top of the
 * knobs. The layers are a snapshot, so they have to be made again after a resize or a theme
 * change, or the picture mixes old and new state.
 */
#pragma once

// The editor painted the plain way, layer after layer as the drawing is described, with no
// cached compositions: every image is generated afresh and every shape, glow and blur is drawn
// on each call. Pictures of the real editor are compared with it pixel by pixel.

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelArt.h"
#include "editor/art/PanelFittings.h"
#include "editor/art/PanelGlow.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/ThemeColours.h"
#include "editor/lookandfeel/ThemeFonts.h"
#include "editor/tuner/TunerDrawing.h"
#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <algorithm>
#include <cmath>

namespace StraightPaint
{
// The generated layers of one view size, render scale and theme.
struct Layers
{
    juce::Image background, dropShadow, shade, grain;
    PanelArtCache art;
};

inline Layers makeLayers (const QuorvelView& view, float renderScale)
{
    const int w = view.getWidth(), h = view.getHeight();
    Layers layers;
    layers.background = makeBackgroundTexture (w, h, lightModeActive);

    // With an offset of 17 and a radius of 36 the shadow reaches about 53 pixels below the plate,
    // so the 80 extra rows keep it from being cut off at the view's lower edge.
    layers.dropShadow = juce::Image (juce::Image::ARGB, w, h + 80, true);
    {
        juce::Graphics g (layers.dropShadow);
        juce::Path plate;
        plate.addRoundedRectangle (probe (view).panelArea.toFloat(), 24.0f);
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 }).drawForPath (g, plate);
    }

    layers.shade = renderShadeOverlay (w, h, probe (view).topBand.getBottom() - 6, probe (view).panelArea);
    layers.grain = renderGrainTile();

    layers.art.panelArea = probe (view).panelArea;
    layers.art.renderScale = renderScale;
    // The order matters: the panel area and render scale are set before this call, and the glow
    // below is made from the panelArt and badgeLayer images held in the same cache.
    panelart::renderPanelLayers (layers.art);
    layers.art.panelShadowArea = panelart::panelGlowArea (probe (view).panelArea, view.getLocalBounds());
    layers.art.panelShadow = panelart::renderPanelGlow (probe (view).panelArea, layers.art.panelShadowArea, layers.art.panelArt, layers.art.badgeLayer);
    return layers;
}

// The framework leaves out of a component's own paint what its opaque descendants cover.
inline void clipObscured (const juce::Component& component, juce::Graphics& g, juce::Rectangle<int> clip, juce::Point<int> delta)
{
    const auto& children = component.getChildren();
    for (int i = children.size(); --i >= 0;)
    {
        const auto& child = *children.getUnchecked (i);
        // A transformed child's bounds do not describe the area it covers in the parent, so
        // nothing is cut out for it.
        if (! child.isVisible() || child.isTransformed())
            continue;

        const auto inside = clip.getIntersection (child.getBounds());
        if (inside.isEmpty())
            continue;

        // A child with alpha below 1 lets the drawing beneath show through, so being opaque is not
        // enough to cut it out.
        if (child.isOpaque() && child.getAlpha() >= 1.0f)
            g.excludeClipRegion (inside + delta);
        else
            clipObscured (child, g, inside - child.getPosition(), child.getPosition() + delta);
    }
}

// The still part of the view's own drawing: background, dividers, the panel with its shadow,
// fittings and art, and the badge with its glow unless the tuner is on.
inline void paintStillLayers (QuorvelView& view, juce::Graphics& g, const Layers& layers)
{
    const auto stretch = juce::RectanglePlacement::stretchToFit;
    const int w = view.getWidth(), h = view.getHeight();
    const bool tunerOn = probe (view).tunerButton.getToggleState();
    const auto panel = probe (view).panelArea;

    g.fillAll (juce::Colour (0xff000000));
    g.drawImage (layers.background, juce::Rectangle<int> (0, 0, w, h).toFloat(), stretch);

    g.setColour (juce::Colour (lightModeActive ? 0xffb3aea5 : 0xff26282d));
    // The probe is a temporary, but its dividerX refers to the view's own array, so the loop stays
    // valid after the probe is gone.
    for (auto x : probe (view).dividerX)
        g.fillRect (x, probe (view).topBand.getY() + 30, 1, probe (view).topBand.getHeight() - 60);

    g.setOpacity (1.0f);
    g.drawImageAt (layers.dropShadow, 0, 0);
    panelart::drawPanelBrackets (g, panel);

    // Images are drawn with the opacity of the current fill, so it is set back to full in case the
    // brackets leave another one behind.
    g.setOpacity (1.0f);
    g.drawImage (layers.art.panelArt, panel.toFloat(), stretch);
    if (! tunerOn)
        g.drawImage (layers.art.badgeLayer, panel.toFloat(), stretch);

    {
        juce::Graphics::ScopedSaveState saved (g);
        // The glow image was rendered with the badge in it. While the tuner hides the badge, this
        // square keeps the badge's glow from showing without it; the saved state ends the cut-out
        // with the block.
        if (tunerOn)
            g.excludeClipRegion ({ panel.getX() + 215, panel.getY() + 148, 110, 110 });
        g.drawImage (layers.art.panelShadow, layers.art.panelShadowArea.toFloat(), stretch);
    }
}

// The view's own drawing under its children.
inline void paintView (QuorvelView& view, juce::Graphics& g, const Layers& layers)
{
    paintStillLayers (view, g, layers);

    const bool tunerOn = probe (view).tunerButton.getToggleState();
    const auto panel = probe (view).panelArea;

    // The tuner display takes the place of the boost readout and the divider line, hence the early
    // return.
    if (tunerOn)
    {
        drawTunerDisplay (g, probe (view).tunerArea, probe (view).tunerReadout);
        return;
    }

    if (probe (view).grindBoostGlow > 0.0f)
    {
        const auto& screw = probe (view).grindBoostSlider;
        // A slider value of 10 gives 40 * log10(2), shown as "+12.0 dB"; a value of 5 gives 40 *
        // log10(1.5), shown as "+7.0 dB".
        const double dB = 40.0 * std::log10 (screw.getValue() * 0.1 + 1.0);
        const int cx = screw.getX() + screw.getWidth() / 2;
        // The glow, from 0 to 1, becomes the text's alpha: 0.5 gives 128. A glow above 1 would
        // wrap around in the 8-bit cast.
        g.setColour (juce::Colour (lightModeActive ? 0xff4f4b45 : 0xff8a8d95).withAlpha ((juce::uint8) juce::roundToInt (probe (view).grindBoostGlow * 255.0f)));
        g.setFont (makeFont (9.5f));
        g.drawText ("+" + juce::String (dB, 1) + " dB", juce::Rectangle<int> (cx - 26, screw.getBottom(), 52, 14), juce::Justification::centred, false);
    }

    // Halfway between the bottom of the drive knob's slider and the top of the bass knob's label.
    const int y = (probe (view).driveKnob.slider.getY() + probe (view).driveKnob.slider.getHeight() + probe (view).bassKnob.label.getY()) / 2;
    juce::ColourGradient line (juce::Colour (0x00ffffff), (float) panel.getX() + 60.0f, 0.0f, juce::Colour (0x00ffffff), (float) (panel.getX() + panel.getWidth() - 60), 0.0f, false);
    // Alpha 20 of 255 makes the line about 8 % white at its middle, fading to nothing at both
    // ends. The cast picks the overload that takes 0 to 255 instead of 0 to 1.
    line.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 20));
    g.setGradientFill (line);
    g.fillRect (panel.getX() + 60, y, panel.getWidth() - 120, 1);
}

// The shade and the grain over everything, the grain turned on each visible amp knob's face.
inline void paintOverChildren (QuorvelView& view, juce::Graphics& g, const Layers& layers)
{
    const auto W = (float) view.getWidth(), H = (float) view.getHeight();

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (1.0f);
        g.drawImageTransformed (layers.shade, {});
    }

    // Centre and outline are in the view's coordinates, the angle in radians.
    struct Face
    {
        juce::Point<float> centre;
        float angle;
        juce::Path outline;
    };
    std::vector<Face> faces;

    for (auto* group : { &probe (view).driveKnob, &probe (view).grindKnob, &probe (view).bassKnob, &probe (view).trebleKnob, &probe (view).presenceKnob, &probe (view).scoopKnob })
    {
        auto& slider = group->slider;
        const auto& properties = slider.getProperties();
        // A slider without a stored face gets the unturned grain like its surroundings.
        if (! properties.contains (PropertyIds::faceR) || ! slider.isVisible())
            continue;

        Face face;
        face.centre = view.getLocalPoint (&slider, juce::Point<float> ((float) (double) properties[PropertyIds::faceX], (float) (double) properties[PropertyIds::faceY]));
        const auto radius = (float) (double) properties[PropertyIds::faceR] + 0.5f;
        face.angle = (float) (double) properties[PropertyIds::faceA];

        if (properties.contains (PropertyIds::faceShape))
        {
            face.outline.restoreFromString (properties[PropertyIds::faceShape].toString());
            // The stored shape is laid out around the origin, so it has to be turned first and
            // moved to the centre afterwards.
            face.outline.applyTransform (juce::AffineTransform::rotation (face.angle).translated (face.centre));
        }
        else
        {
            face.outline.addEllipse (face.centre.x - radius, face.centre.y - radius, 2.0f * radius, 2.0f * radius);
        }
        faces.push_back (face);
    }

    const auto tileScale = juce::AffineTransform::scale (0.5f);
    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path around;
        // With the even-odd rule each outline inside the rectangle becomes a hole, whichever way
        // it was drawn. This needs faces that do not overlap: a point in two of them would count
        // as outside the holes and get grain twice.
        around.setUsingNonZeroWinding (false);
        around.addRectangle (0.0f, 0.0f, W, H);
        for (const auto& face : faces)
            around.addPath (face.outline);
        g.reduceClipRegion (around);
        g.setFillType (juce::FillType (layers.grain, tileScale));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, W, H));
    }

    for (const auto& face : faces)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (face.outline);
        // The tile is halved first and then turned about the face's centre in view coordinates, so
        // the grain moves with the knob.
        g.setFillType (juce::FillType (layers.grain, tileScale.rotated (face.angle, face.centre.x, face.centre.y)));
        g.fillRect (face.outline.getBounds());
    }
}

// Children are painted by the framework's own code, clipped and ordered as the framework does;
// those that carry layers drawn here plainly are left out.
inline void paintChildren (juce::Component& parent, juce::Graphics& g, std::initializer_list<const juce::Component*> drawnPlainly = {})
{
    const auto& children = parent.getChildren();
    for (int i = 0; i < children.size(); ++i)
    {
        auto& child = *children.getUnchecked (i);
        if (! child.isVisible() || std::find (drawnPlainly.begin(), drawnPlainly.end(), &child) != drawnPlainly.end())
            continue;

        juce::Graphics::ScopedSaveState saved (g);
        if (child.isTransformed())
        {
            // The bounds are in the space before the transform, so the transform has to be added
            // before clipping to them.
            g.addTransform (child.getTransform());
            if (! g.reduceClipRegion (child.getBounds()))
                continue;
        }
        else
        {
            if (! g.reduceClipRegion (child.getBounds()))
                continue;
            // Later children lie in front, so whatever an untransformed opaque one covers is not
            // drawn here.
            for (int j = i + 1; j < children.size(); ++j)
            {
                const auto& sibling = *children.getUnchecked (j);
                if (sibling.isOpaque() && sibling.isVisible() && ! sibling.isTransformed())
                    g.excludeClipRegion (sibling.getBounds());
            }
        }

        g.setOrigin (child.getPosition());
        // The false keeps the child's own alpha in effect.
        child.paintEntireComponent (g, false);
    }
}

// The whole editor at its own pixel size.
inline juce::Image paintEditor (QuorvelEditor& editor, const Layers& layers)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    {
        // The cut-outs must end with this block; otherwise the opaque children painted next would
        // be clipped away themselves.
        juce::Graphics::ScopedSaveState saved (g);
        clipObscured (editor, g, editor.getLocalBounds(), {});
        editor.paint (g);
    }

    for (auto* child : editor.getChildren())
    {
        if (! child->isVisible())
            continue;

        juce::Graphics::ScopedSaveState saved (g);
        if (child != &editor.view)
        {
            g.reduceClipRegion (child->getBounds());
            g.setOrigin (child->getPosition());
            child->paintEntireComponent (g, false);
            continue;
        }

        auto& view = editor.view;
        g.addTransform (view.getTransform());
        g.reduceClipRegion (view.getBounds());
        g.setOrigin (view.getPosition());
        {
            juce::Graphics::ScopedSaveState under (g);
            // Transform and origin are already set, so the clip bounds are in the view's
            // coordinates and delta starts at zero.
            clipObscured (view, g, g.getClipBounds(), {});
            paintView (view, g, layers);
        }
        // paintView has already drawn the tuner display and paintOverChildren adds the shade and
        // grain, so painting these two children as well would double those layers.
        paintChildren (view, g, { &probe (view).tunerDisplay, &probe (view).overlay });
        juce::Graphics::ScopedSaveState over (g);
        paintOverChildren (view, g, layers);
    }
    return image;
}
} // namespace StraightPaint
