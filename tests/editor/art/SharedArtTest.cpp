#include "tests/support/EditorTestSupport.h"

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/SharedArt.h"
#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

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
    EXPECT_TRUE (samePixels (light, makeBackgroundTexture (690, 596, true)));
    EXPECT_TRUE (samePixels (SharedArt::backgroundTexture (690, 596, false), makeBackgroundTexture (690, 596, false)));
}

// Inside a host or the standalone application, the first editor does not wait for the
// faceplate; it takes it when the worker has made it, the same pixels as made on the spot.
TEST (SharedArt, InAPlugInTheFirstEditorTakesItsFaceplateWhenReady)
{
    EditorTest::ensureDisplay();
    TempHome home;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    QuorvelProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    SharedArt::clear();

    // Closed before its art arrives: the art is still kept, and nothing fires at the dead view.
    auto closing = std::make_unique<QuorvelEditor> (processor);
    EXPECT_FALSE (probe (closing->view).panelArt.isValid());
    closing->createComponentSnapshot (closing->getLocalBounds()); // the first frame starts the worker
    EditorTest::pumpUntil ([]
                           { return false; },
                           1);
    const auto area = probe (closing->view).panelArea;
    const auto bounds = closing->view.getLocalBounds();
    closing.reset();
    ASSERT_TRUE (EditorTest::pumpUntil ([&]
                                        { return SharedArt::findPanelLayers (area, 2.0f, bounds).has_value(); },
                                        60000));
    {
        QuorvelEditor reopened (processor);
        EXPECT_TRUE (probe (reopened.view).panelArt.isValid()); // made already: taken at once
    }

    SharedArt::clear();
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

    ASSERT_TRUE (EditorTest::pumpUntil ([&]
                                        { return probe (view).panelArt.isValid(); },
                                        60000));
    EXPECT_EQ (probe (view).lookAndFeel.overlayImage, &probe (view).panelOverlay);

    PanelArtCache fresh;
    fresh.panelArea = probe (view).panelArea;
    fresh.renderScale = probe (view).renderScale;
    panelart::renderPanelLayers (fresh);
    EXPECT_TRUE (samePixels (probe (view).panelArt, fresh.panelArt));
    EXPECT_TRUE (samePixels (probe (view).badgeLayer, fresh.badgeLayer));
    EXPECT_TRUE (samePixels (probe (view).panelOverlay, fresh.panelOverlay));
    EXPECT_TRUE (samePixels (probe (view).panelShadow,
                             panelart::renderPanelGlow (probe (view).panelArea, probe (view).panelShadowArea, fresh.panelArt, fresh.badgeLayer)));
}
