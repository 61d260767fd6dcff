#include "editor/art/ArtMemory.h"
#include "editor/art/BackgroundTexture.h"
#include "editor/art/ClippedImage.h"
#include "editor/art/PanelArt.h"
#include "editor/art/PanelFittings.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/SharedArt.h"
#include "editor/lookandfeel/ThemeColours.h"
#include "editor/lookandfeel/ThemeFonts.h"
#include "editor/view/QuorvelView.h"
#include "editor/view/SeparateRepaints.h"
#include "engine/QuorvelProcessor.h"

#include <cmath>

void QuorvelView::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    // A faceplate still to be made is started after the first frame, so that its workers do not
    // slow that frame down.
    if (! paintedOnce)
    {
        paintedOnce = true;
        if (panelArtAfterFirstPaint)
            juce::MessageManager::callAsync ([safeView = juce::Component::SafePointer<QuorvelView> (this)]
                                             {
                                                 if (safeView != nullptr)
                                                     safeView->renderPanelArt();
                                             });
    }

    if (backgroundTexture.isNull() || backgroundTexture.getWidth() != 2 * w || backgroundTexture.getHeight() != 2 * h)
        renderBackgroundTexture();

    // The drop shadow is blurred once per panel rectangle.
    if (panelDropShadow.isNull() || panelDropShadowArea != panelArea)
    {
        panelDropShadowArea = panelArea;
        panelDropShadow = SharedArt::panelDropShadow (w, h, panelArea);
    }

    const bool tunerOn = tunerButton.getToggleState();

    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        auto& still = stillLayers;
        const bool stale = still.image.isNull() || still.image.getWidth() != w || still.image.getHeight() != h
                           || still.background != backgroundTexture || still.dropShadow != panelDropShadow
                           || still.art != panelArt || still.badge != badgeLayer || still.glow != panelShadow
                           || still.panel != panelArea || still.glowArea != panelShadowArea
                           || still.tunerOn != tunerOn || still.lightMode != lightModeActive;

        if (stale)
        {
            // The first layer is opaque, so the copy is the same as painting straight into g, and
            // an opaque image is copied without blending. Every editor of the process with the
            // same layers and layout shares it.
            SharedArt::CompositionKey key;
            key.images.addArray ({ backgroundTexture, panelDropShadow, panelArt, badgeLayer, panelShadow });
            key.numbers.addArray ({ 1, w, h, tunerOn ? 1 : 0, lightModeActive ? 1 : 0, panelArea.getX(), panelArea.getY(),
                                    panelArea.getWidth(), panelArea.getHeight(), panelShadowArea.getX(), panelShadowArea.getY(),
                                    panelShadowArea.getWidth(), panelShadowArea.getHeight(), topBand.getY(), topBand.getHeight(),
                                    dividerX[0], dividerX[1], dividerX[2] });
            still.image = SharedArt::composition (key, [&]
                                                  {
                                                      auto image = makeArtImage (juce::Image::RGB, w, h);
                                                      juce::Graphics layers (image);
                                                      paintStillLayers (layers, tunerOn);
                                                      return image; });
            still.background = backgroundTexture;
            still.dropShadow = panelDropShadow;
            still.art = panelArt;
            still.badge = badgeLayer;
            still.glow = panelShadow;
            still.panel = panelArea;
            still.glowArea = panelShadowArea;
            still.tunerOn = tunerOn;
            still.lightMode = lightModeActive;
        }

        const auto& overlayShade = overlay.getOverlayShade();
        const auto& stillGrain = overlay.getStillGrain();

        if (! tunerOn && overlayShade.isValid() && stillGrain.isValid())
        {
            if (stale || stillShaded.isNull() || stillShadedFrom != overlayShade)
            {
                // The same steps as the overlay's away from the knob faces, clip path included.
                SharedArt::CompositionKey key;
                key.images.addArray ({ still.image, overlayShade, stillGrain });
                key.numbers.addArray ({ 2, w, h });
                stillShaded = SharedArt::composition (key, [&]
                                                      {
                                                          auto image = makeArtImage (juce::Image::RGB, w, h);
                                                          juce::Graphics layers (image);
                                                          layers.drawImageAt (still.image, 0, 0);
                                                          layers.setOpacity (1.0f);
                                                          layers.drawImageAt (overlayShade, 0, 0);
                                                          juce::Path around;
                                                          around.setUsingNonZeroWinding (false);
                                                          around.addRectangle (0.0f, 0.0f, (float) w, (float) h);
                                                          layers.reduceClipRegion (around);
                                                          layers.drawImageAt (stillGrain, 0, 0);
                                                          return image; });
                stillShadedFrom = overlayShade;
            }

            updateLiveArea();
            overlay.paintOnlyWithin (liveArea);

            // Opaque copies: the shaded layers everywhere, then the bare ones where the shade and
            // grain come later, over the children.
            drawImageWithinClip (g, stillShaded, 0, 0);
            paintWithinEach (g, liveArea, [&]
                             { drawImageWithinClip (g, still.image, 0, 0); });
        }
        else
        {
            drawImageWithinClip (g, still.image, 0, 0);
            if (tunerOn)
                tunerDisplay.setBackdrop (still.image);
        }
    }
    else
    {
        paintStillLayers (g, tunerOn);
    }

    // The tuner readout is a child of its own.
    if (tunerOn)
        return;

    if (grindBoostGlow > 0.0f)
    {
        const double boost = grindBoostSlider.getValue();
        const double dB = 40.0 * std::log10 (boost * 0.1 + 1.0);
        const int cx = grindBoostSlider.getX() + grindBoostSlider.getWidth() / 2;
        const int bottom = grindBoostSlider.getBottom();
        g.setColour (secondaryText.withAlpha (juce::jlimit (0.0f, 1.0f, grindBoostGlow)));
        g.setFont (makeFont (9.5f));
        g.drawText ("+" + juce::String (dB, 1) + " dB", juce::Rectangle<int> (cx - 26, bottom, 52, 14), juce::Justification::centred, false);
    }

    const int lineY = knobRowLineY();
    const float left = (float) panelArea.getX() + 60.0f, right = (float) (panelArea.getX() + panelArea.getWidth()) - 60.0f;
    juce::ColourGradient line (juce::Colour (0x00ffffff), left, 0.0f, juce::Colour (0x00ffffff), right, 0.0f, false);
    line.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 20));
    g.setGradientFill (line);
    g.fillRect (panelArea.getX() + 60, lineY, panelArea.getWidth() - 120, 1);
}

int QuorvelView::knobRowLineY() const
{
    return (driveKnob.slider.getY() + driveKnob.slider.getHeight() + bassKnob.label.getY()) / 2;
}

void QuorvelView::updateLiveArea()
{
    // Everything that paints over the still layers: the visible children, the grind-boost
    // readout while it shows and the line between the knob rows.
    auto& sources = liveAreaScratch; // kept, so that a paint allocates nothing here
    sources.clear();
    for (auto* child : getChildren())
        if (child->isVisible() && child != &overlay)
            sources.push_back (child->getBoundsInParent());
    if (grindBoostGlow > 0.0f)
        sources.push_back ({ grindBoostSlider.getX() + grindBoostSlider.getWidth() / 2 - 26, grindBoostSlider.getBottom(), 52, 14 });
    sources.push_back ({ panelArea.getX() + 60, knobRowLineY(), panelArea.getWidth() - 120, 1 });

    if (sources == liveAreaSources)
        return;

    liveAreaSources = sources;
    liveArea.clear();
    // Joined where they overlap, so that no piece of the live area cuts through a child.
    for (const auto& box : SeparateRepaints::joinOverlapping (sources))
        if (const auto inside = box.getIntersection (getLocalBounds()); ! inside.isEmpty())
            liveArea.push_back (inside);
}

void QuorvelView::paintStillLayers (juce::Graphics& g, bool tunerOn)
{
    const auto stretch = juce::RectanglePlacement::stretchToFit;

    // Drawn whole even where the faceplate covers it: a hole in the clip changes how the
    // renderer resamples the rest at fractional scales. Unscaled, a copy drawn the same way.
    if (backgroundTexture.isValid() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        g.drawImageAt (SharedArt::backgroundOnBlack (backgroundTexture, getWidth(), getHeight()), 0, 0);
    }
    else
    {
        g.fillAll (juce::Colour (0xff000000));
        if (backgroundTexture.isValid())
            g.drawImage (backgroundTexture, getLocalBounds().toFloat(), stretch);
    }

    g.setColour (juce::Colour (lightModeActive ? 0xffb3aea5 : 0xff26282d));
    for (auto x : dividerX)
        g.fillRect (x, topBand.getY() + 30, 1, topBand.getHeight() - 60);

    g.setOpacity (1.0f);
    g.drawImageAt (panelDropShadow, 0, 0);

    drawPanelFittings (g);

    g.setOpacity (1.0f);
    if (panelArt.isValid())
        g.drawImage (panelArt, panelArea.toFloat(), stretch);
    // Whole, like the faceplate: a clip around the badge would change its resampling at
    // fractional scales.
    if (! tunerOn && badgeLayer.isValid())
        g.drawImage (badgeLayer, panelArea.toFloat(), stretch);

    if (panelShadow.isValid())
    {
        juce::Graphics::ScopedSaveState saved (g);
        // The badge is hidden under the tuner, and so is its glow.
        if (tunerOn)
            g.excludeClipRegion ({ panelArea.getX() + 215, panelArea.getY() + 148, 110, 110 });
        g.drawImage (panelShadow, panelShadowArea.toFloat(), stretch);
    }
}

// Requested by view size and mode. paint expects the result at twice that size and would ask again
// in each frame if it differed.
void QuorvelView::renderBackgroundTexture()
{
    backgroundTexture = SharedArt::backgroundTexture (getWidth(), getHeight(), lightModeActive);
}

// Takes the faceplate layers for the current rectangle and render scale and puts them in place
// together. If they do not exist yet, it may return early and leave the old layers showing.
void QuorvelView::renderPanelArt()
{
    auto found = SharedArt::findPanelLayers (panelArea, renderScale, getLocalBounds());

    // In a host or the standalone application the first editor of the process shows its first
    // frame without waiting for the faceplate (or with the one it has, scaled) and takes the
    // new layers when a worker has made them. Elsewhere (tests, off-screen use) they are made
    // at once.
    if (! found.has_value() && processor.wrapperType != juce::AudioProcessor::wrapperType_Undefined)
    {
        // Before the first frame the request is only noted, and paint repeats it through a message
        // once paintedOnce is set. That second call therefore goes on to the worker.
        panelArtAfterFirstPaint = ! paintedOnce;
        if (panelArtAfterFirstPaint)
            return;

        SharedArt::makePanelLayersInBackground (panelArea, renderScale, getLocalBounds(),
                                                [safeView = juce::Component::SafePointer<QuorvelView> (this),
                                                 area = panelArea, scale = renderScale]
                                                {
                                                    // A result is dropped if the view is gone or its
                                                    // rectangle or scale has changed since the request,
                                                    // as it would no longer fit.
                                                    if (safeView != nullptr && safeView->panelArea == area && safeView->renderScale == scale)
                                                    {
                                                        safeView->renderPanelArt();
                                                        safeView->repaint();
                                                    }
                                                });
        return;
    }

    const auto cache = found.has_value() ? *found : SharedArt::panelLayers (panelArea, renderScale, getLocalBounds());

    panelArt = cache.panelArt;
    panelOverlay = cache.panelOverlay;
    badgeLayer = cache.badgeLayer;

    // Ink printed on the panel shows the same wear.
    lookAndFeel.overlayImage = &panelOverlay;
    lookAndFeel.overlayOwner = this;
    // Given in the view's coordinates and renewed together with the overlay, so the wear on the
    // ink stays lined up with the faceplate.
    lookAndFeel.overlayArea = panelArea.toFloat();

    // Comes last because the glow is chosen by comparing the panelArt and badgeLayer set just
    // above.
    renderPanelShadow();
}

// Drawn after the drop shadow and before the faceplate, so the faceplate covers whatever part of
// the brackets it overlaps.
void QuorvelView::drawPanelFittings (juce::Graphics& g)
{
    panelart::drawPanelBrackets (g, panelArea);
}

void QuorvelView::renderPanelShadow()
{
    // Cleared first, so that without a faceplate no old glow is left; paintStillLayers skips an
    // invalid image.
    panelShadow = {};
    if (panelArt.isNull())
        return;

    panelShadowArea = panelart::panelGlowArea (panelArea, getLocalBounds());
    const auto cache = SharedArt::panelLayers (panelArea, renderScale, getLocalBounds());
    // The shared glow belongs to the shared art; art set from elsewhere gets its own.
    panelShadow = cache.panelArt == panelArt && cache.badgeLayer == badgeLayer
                      ? cache.panelShadow
                      : panelart::renderPanelGlow (panelArea, panelShadowArea, panelArt, badgeLayer);
}
