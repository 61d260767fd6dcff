/*
 * Renders a view into off-screen images and compares pixels to pin down what its paint draws and
 * when its cached images are built. paintView gives one full frame at one pixel per view unit, and
 * sameRegion compares two such frames inside a rectangle. The usual pattern is to paint, swap or
 * empty one cached image or state value reached through probe, paint again, and require a region
 * to change or to stay the same. A cached image is put back before a later step that relies on it.
 */
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
juce::Image paintView (QuorvelView& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    view.paint (g);
    return image;
}

// Right and bottom edges are exclusive, and an empty region counts as the same. Coordinates
// outside an image read as transparent black, so a region reaching past both images compares equal
// there.
bool sameRegion (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region)
{
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Identifies the shared pixel storage, not the handle: copies of a juce::Image refer to the same
// pixels. An unchanged pointer therefore means the cached image was kept rather than rendered
// again.
const void* pixelsOf (const juce::Image& image) { return image.getPixelData(); }

struct ViewPaint : ::testing::Test
{
    EditorTest::ProcessorFixture fixture;
    QuorvelView view { fixture.processor };
};
} // namespace

TEST_F (ViewPaint, ArtIsRenderedOnceAndAgainOnlyForANewRenderScale)
{
    ASSERT_EQ (probe (view).panelArea, juce::Rectangle<int> (75, 160, 540, 514));
    // The art has two pixels per view unit at the starting scale: 540 x 2 = 1080 wide and 514 x 2
    // = 1028 high.
    EXPECT_EQ (probe (view).panelArt.getWidth(), 1080);
    EXPECT_EQ (probe (view).panelArt.getHeight(), 1028);
    EXPECT_EQ (probe (view).panelShadowArea, juce::Rectangle<int> (45, 130, 600, 496));
    EXPECT_EQ (probe (view).panelShadow.getWidth(), 600);

    const auto* firstArt = pixelsOf (probe (view).panelArt);
    view.resized();
    view.updateRenderScale (0.8f); // still 2.0
    EXPECT_EQ (pixelsOf (probe (view).panelArt), firstArt);

    // A factor of 1.5 gives a render scale of 3.0, so the three layers the size of the panel
    // become 540 x 3 = 1620 pixels wide.
    view.updateRenderScale (1.5f);
    EXPECT_EQ (probe (view).renderScale, 3.0f);
    EXPECT_EQ (probe (view).panelArt.getWidth(), 1620);
    EXPECT_EQ (probe (view).badgeLayer.getWidth(), 1620);
    EXPECT_EQ (probe (view).panelOverlay.getWidth(), 1620);
    EXPECT_EQ (probe (view).panelShadow.getWidth(), 600); // one pixel per view unit at any scale

    const auto* thirdArt = pixelsOf (probe (view).panelArt);
    // Slightly below 1.5 the scale 3.0 art is still used, so a small change of factor costs no new
    // rendering.
    view.updateRenderScale (1.45f);
    EXPECT_EQ (pixelsOf (probe (view).panelArt), thirdArt);
}

TEST_F (ViewPaint, OverlayIsRegisteredAndReachesInkLabels)
{
    EXPECT_EQ (probe (view).lookAndFeel.overlayImage, &probe (view).panelOverlay);
    EXPECT_EQ (probe (view).lookAndFeel.overlayOwner, &view);
    EXPECT_EQ (probe (view).lookAndFeel.overlayArea, probe (view).panelArea.toFloat());

    // The DRIVE name is printed ink: with the wear mask the label's pixels change.
    auto& label = probe (view).driveKnob.label;
    ASSERT_TRUE ((bool) label.getProperties()["ink"]);
    const auto worn = label.createComponentSnapshot (label.getLocalBounds(), false, 2.0f);
    // The look-and-feel holds a plain pointer to the view's own image, so the test can switch the
    // mask off and must point it back afterwards.
    probe (view).lookAndFeel.overlayImage = nullptr;
    const auto clean = label.createComponentSnapshot (label.getLocalBounds(), false, 2.0f);
    probe (view).lookAndFeel.overlayImage = &probe (view).panelOverlay;
    EXPECT_FALSE (sameRegion (worn, clean, worn.getBounds()));
}

TEST_F (ViewPaint, BackgroundIsBuiltOnceAndPaintSkipsMissingArt)
{
    const auto first = paintView (view);
    // Two pixels per view unit again: a 690 x 596 view gives 1380 x 1192.
    ASSERT_EQ (probe (view).backgroundTexture.getWidth(), 1380);
    ASSERT_EQ (probe (view).backgroundTexture.getHeight(), 1192);
    EXPECT_EQ (probe (view).panelDropShadow.getWidth(), 690);
    EXPECT_EQ (probe (view).panelDropShadow.getHeight(), 676);

    const auto* texture = pixelsOf (probe (view).backgroundTexture);
    const auto* shadow = pixelsOf (probe (view).panelDropShadow);
    const auto second = paintView (view);
    EXPECT_EQ (pixelsOf (probe (view).backgroundTexture), texture);
    EXPECT_EQ (pixelsOf (probe (view).panelDropShadow), shadow);
    EXPECT_TRUE (sameRegion (first, second, first.getBounds()));

    // The same texture for a new view of the same size.
    QuorvelView other (fixture.processor);
    paintView (other);
    const juce::Image::BitmapData a (probe (view).backgroundTexture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (probe (other).backgroundTexture, juce::Image::BitmapData::readOnly);
    bool same = true;
    // Compares row by row and only width times pixel stride bytes, because a row may end in
    // padding whose content means nothing.
    for (int y = 0; y < a.height && same; ++y)
        same = std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)) == 0;
    EXPECT_TRUE (same);

    // The plate is opaque well inside its corners: nothing under it shows through there.
    juce::Image white (juce::Image::RGB, 1380, 1192, true);
    white.clear (white.getBounds(), juce::Colours::white);
    // Copying the handle keeps the original pixels alive while the white image takes their place.
    const auto savedTexture = probe (view).backgroundTexture;
    probe (view).backgroundTexture = white;
    const auto underWhite = paintView (view);
    probe (view).backgroundTexture = savedTexture;
    // Reducing by 8 leaves out the corners. The panel runs down to y = 674 but the view ends at
    // 596, so the compared area is x 83 to 607 and y 168 to 596.
    EXPECT_TRUE (sameRegion (first, underWhite, probe (view).panelArea.reduced (8).getIntersection (view.getLocalBounds())));
    // This area lies left of and above the panel, where the background is visible. It proves that
    // the white texture really was painted.
    EXPECT_FALSE (sameRegion (first, underWhite, { 0, 0, 60, 140 }));

    // Without art, paint still draws the background, dividers, shadow and brackets.
    probe (view).panelArt = {};
    probe (view).badgeLayer = {};
    probe (view).panelShadow = {};
    const auto bare = paintView (view);
    EXPECT_EQ (bare.getPixelAt (197, 154).getAlpha(), 255);
    EXPECT_GT (bare.getPixelAt (197, 154).getBrightness(), 0.5f); // bracket body
    // A patch in the middle of the panel has to differ, or emptying the images would have had no
    // effect.
    EXPECT_FALSE (sameRegion (bare, first, { 300, 300, 20, 20 }));
}

TEST_F (ViewPaint, BadgeAndItsGlowAreLeftOutWhileTheTunerIsOn)
{
    const juce::Rectangle<int> badge (probe (view).panelArea.getX() + 250, probe (view).panelArea.getY() + 181, 40, 44);
    const auto withBadge = paintView (view);

    // With the tuner off the badge must make a visible difference; otherwise the equal frames
    // further down would prove nothing.
    auto savedBadge = probe (view).badgeLayer;
    probe (view).badgeLayer = {};
    EXPECT_FALSE (sameRegion (withBadge, paintView (view), badge));
    probe (view).badgeLayer = savedBadge;

    probe (view).tunerButton.setToggleState (true, juce::dontSendNotification);
    const auto tunerOn = paintView (view);
    probe (view).badgeLayer = {};
    EXPECT_TRUE (sameRegion (tunerOn, paintView (view), tunerOn.getBounds()));
    probe (view).badgeLayer = savedBadge;

    // Nor is the glow drawn around it; it still is elsewhere.
    auto savedGlow = probe (view).panelShadow;
    probe (view).panelShadow = {};
    const auto noGlow = paintView (view);
    // The square reaches 35 units past the badge on the left and right and 33 above and below, so
    // it takes in the glow around it and not just the badge itself.
    EXPECT_TRUE (sameRegion (tunerOn, noGlow, { probe (view).panelArea.getX() + 215, probe (view).panelArea.getY() + 148, 110, 110 }));
    EXPECT_FALSE (sameRegion (tunerOn, noGlow, tunerOn.getBounds()));
    probe (view).panelShadow = savedGlow;
}

TEST_F (ViewPaint, GrindBoostReadoutFollowsTheGlow)
{
    const auto& screw = probe (view).grindBoostSlider;
    // A strip 52 wide and 14 high, directly under the slider and centred on it.
    const juce::Rectangle<int> strip (screw.getX() + screw.getWidth() / 2 - 26, screw.getBottom(), 52, 14);

    const auto idle = paintView (view);
    fixture.setParameter ("grindBoost", 10.0f);
    EXPECT_TRUE (sameRegion (idle, paintView (view), strip)); // no glow, no text

    // The glow is set directly, so the result does not depend on an animation or on timing.
    probe (view).grindBoostGlow = 1.0f;
    const auto full = paintView (view);
    EXPECT_FALSE (sameRegion (idle, full, strip));

    probe (view).grindBoostGlow = 0.5f;
    const auto half = paintView (view);
    int brightestFull = 0, brightestHalf = 0;
    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
        {
            // Subtracting the idle frame removes the background, leaving only what the text adds
            // in the green channel. Starting from 0 ignores pixels that became darker.
            brightestFull = juce::jmax (brightestFull, (int) full.getPixelAt (x, y).getGreen() - (int) idle.getPixelAt (x, y).getGreen());
            brightestHalf = juce::jmax (brightestHalf, (int) half.getPixelAt (x, y).getGreen() - (int) idle.getPixelAt (x, y).getGreen());
        }
    // The minimum also keeps the ratio below meaningful: with a gain above 40, rounding by one
    // level shifts it by less than 0.025.
    EXPECT_GT (brightestFull, 40);
    EXPECT_NEAR ((float) brightestHalf / (float) brightestFull, 0.5f, 0.1f);

    // With the tuner on there is no readout.
    probe (view).tunerButton.setToggleState (true, juce::dontSendNotification);
    // The glow is still 0.5 here, so only the tuner can be keeping the text away.
    const auto tuner = paintView (view);
    probe (view).grindBoostGlow = 0.0f;
    EXPECT_TRUE (sameRegion (tuner, paintView (view), strip));
}
