#include "tests/support/EditorTestSupport.h"

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/SharedArt.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/view/QuorvelEditor.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

// A second editor takes the art the first one made; a theme or size of its own gets its own.
TEST (SharedArt, EditorsOfOneProcessShareTheirArt)
{
    EditorTest::ProcessorFixture fixture;
    QuorvelEditor first (fixture.processor);
    QuorvelEditor second (fixture.processor);
    EXPECT_EQ (probe (first.view).panelArt.getPixelData(), probe (second.view).panelArt.getPixelData());
    EXPECT_EQ (probe (first.view).panelShadow.getPixelData(), probe (second.view).panelShadow.getPixelData());

    const auto dark = SharedArt::backgroundTexture (690, 596, false);
    EXPECT_EQ (SharedArt::backgroundTexture (690, 596, false).getPixelData(), dark.getPixelData());
    const auto light = SharedArt::backgroundTexture (690, 596, true);
    EXPECT_NE (light.getPixelData(), dark.getPixelData());
    EXPECT_TRUE (sameBytes (light, makeBackgroundTexture (690, 596, true)));
    EXPECT_TRUE (sameBytes (SharedArt::backgroundTexture (690, 596, false), makeBackgroundTexture (690, 596, false)));
}

// The store lives with the views: once the last one has gone, nothing of the art is held but
// what the caller holds itself.
TEST (SharedArt, TheArtGoesWithTheLastView)
{
    EditorTest::ProcessorFixture fixture;
    std::vector<juce::Image> made;
    {
        auto first = std::make_unique<QuorvelEditor> (fixture.processor);
        QuorvelEditor second (fixture.processor);
        second.createComponentSnapshot (second.getLocalBounds(), true, 1.0f); // paint: textures, compositions
        const auto view = probe (second.view);
        made = { view.panelArt, view.panelOverlay, view.badgeLayer, view.panelShadow, view.backgroundTexture,
                 view.panelDropShadow, view.overlay.getOverlayShade(), view.overlay.getStillGrain() };
        for (auto& image : made)
            ASSERT_TRUE (image.isValid());

        first.reset();
        EXPECT_TRUE (SharedArt::isHoldingArt()) << "one view is left";
        EXPECT_GT (made[0].getReferenceCount(), 2) << "the store and the view hold it";
    }

    EXPECT_FALSE (SharedArt::isHoldingArt());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ (made[i].getReferenceCount(), 1) << "image " << i;

    // Without a view nothing is kept: each call makes its own.
    EXPECT_NE (SharedArt::grainTile().getPixelData(), SharedArt::grainTile().getPixelData());
}

// Each live view keeps its own faceplate: three editors at three render scales take them from
// the store, and one more slot is kept than there are views.
TEST (SharedArt, PanelSlotsFollowTheLiveViews)
{
    EditorTest::ProcessorFixture fixture;
    std::vector<std::unique_ptr<QuorvelEditor>> editors;
    for (auto scale : { 1.0f, 1.5f, 2.0f })
    {
        editors.push_back (std::make_unique<QuorvelEditor> (fixture.processor));
        editors.back()->view.updateRenderScale (scale);
    }
    EXPECT_EQ (SharedArt::panelSlots(), 4);

    for (auto& editor : editors)
    {
        const auto view = probe (editor->view);
        const auto kept = SharedArt::findPanelLayers (view.panelArea, view.renderScale, view.view.getLocalBounds());
        ASSERT_TRUE (kept.has_value()) << view.renderScale;
        EXPECT_EQ (kept->panelArt.getPixelData(), view.panelArt.getPixelData()) << view.renderScale;
    }

    // A fourth scale of the first view leaves the other two views' layers in place.
    editors[0]->view.updateRenderScale (1.2f);
    for (size_t i = 1; i < editors.size(); ++i)
    {
        const auto view = probe (editors[i]->view);
        EXPECT_TRUE (SharedArt::findPanelLayers (view.panelArea, view.renderScale, view.view.getLocalBounds()).has_value());
    }

    editors.resize (1);
    EXPECT_EQ (SharedArt::panelSlots(), 2);
}

// Inside a host or the standalone application, the first frame's images are made on worker
// threads while the window is made, and the faceplate after the first frame; each is the same
// as made on the spot. A view closed before its faceplate arrives is not called.
TEST (SharedArt, InAPlugInTheFirstFrameIsMadeByWorkersAndTheFaceplateAfterIt)
{
    EditorTest::ensureDisplay();
    TempHome home;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    QuorvelProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    {
        QuorvelEditor closing (processor);
        closing.createComponentSnapshot (closing.getLocalBounds()); // the first frame starts the faceplate
        EditorTest::pumpFor (1);
    }
    EXPECT_FALSE (SharedArt::isHoldingArt());
    EditorTest::pumpFor (50);
    SharedArt::clear(); // waits for the workers

    QuorvelEditor editor (processor);
    auto& view = editor.view;
    EXPECT_FALSE (probe (view).panelArt.isValid());

    // The first frame paints without the missing layers.
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
    }
    EXPECT_EQ (frame.getPixelAt (300, 400).getAlpha(), 255);
    EXPECT_TRUE (sameBytes (probe (view).backgroundTexture, makeBackgroundTexture (690, 596, false)));
    EXPECT_TRUE (sameBytes (probe (view).overlay.getOverlayShade(),
                            renderShadeOverlay (690, 596, probe (view).topBand.getBottom() - 6, probe (view).panelArea)));

    ASSERT_TRUE (EditorTest::pumpUntil ([&]
                                        { return probe (view).panelArt.isValid(); },
                                        60000));
    EXPECT_EQ (probe (view).lookAndFeel.overlayImage, &probe (view).panelOverlay);

    PanelArtCache fresh;
    fresh.panelArea = probe (view).panelArea;
    fresh.renderScale = probe (view).renderScale;
    panelart::renderPanelLayers (fresh);
    EXPECT_TRUE (sameBytes (probe (view).panelArt, fresh.panelArt));
    EXPECT_TRUE (sameBytes (probe (view).badgeLayer, fresh.badgeLayer));
    EXPECT_TRUE (sameBytes (probe (view).panelOverlay, fresh.panelOverlay));
    EXPECT_TRUE (sameBytes (probe (view).panelShadow,
                            panelart::renderPanelGlow (probe (view).panelArea, probe (view).panelShadowArea, fresh.panelArt, fresh.badgeLayer)));
}

// The still grain, made in bands on several threads, is the grain tile filled at half size over
// the whole view in one pass.
TEST (SharedArt, StillGrainIsOneFillOfTheTile)
{
    const auto tile = renderGrainTile();
    juce::Image whole (juce::Image::ARGB, 691, 597, true);
    {
        juce::Graphics g (whole);
        g.reduceClipRegion (0, 0, 690, 596);
        g.setFillType (juce::FillType (tile, juce::AffineTransform::scale (0.5f)));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 690.0f, 596.0f));
    }
    EXPECT_TRUE (sameBytes (SharedArt::stillGrain (690, 596), whole));
}
