/*
 * Paints a QuorvelView into off-screen images and checks how the grain in its overlay layer
 * follows the amp knobs. A whole paint comes first, because the overlay and the tests depend on
 * face properties found on the sliders after it. paintOverlays then draws the overlay alone, so
 * two of its images can be compared before and after a change. The last test compares no pixels:
 * it records which areas the view is asked to repaint.
 */
#include <gtest/gtest.h>

#include "tests/support/RepaintRecorder.h"

#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/view/QuorvelView.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/ViewProbe.h"

#include <memory>

namespace
{
    // The tests drop the returned image. They call this so that each visible slider has been drawn
    // with its current value before its face properties are read or the overlay is painted.
    juce::Image paintWhole (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    // Only the top layers of the view, on a transparent image.
    juce::Image paintOverlays (QuorvelView& view)
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        probe (view).overlay.paint (g);
        return image;
    }

    // Compares exactly, so one step in one channel counts as a difference. Right and bottom are
    // exclusive, and an empty area gives 0.
    int countDifferences (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int differences = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++differences;

        return differences;
    }

    // Allows a difference of 2 per channel: alpha 10 against 12 passes as equal, 10 against 13
    // does not. Premultiplied values keep faint pixels comparable: at alpha 4, one step from 1 to
    // 2 would read as about 64 against 128 once the alpha is divided out.
    bool clearlyDifferent (juce::Colour a, juce::Colour b)
    {
        const auto pa = a.getPixelARGB(), pb = b.getPixelARGB(); // premultiplied
        return std::abs (pa.getAlpha() - pb.getAlpha()) > 2 || std::abs (pa.getRed() - pb.getRed()) > 2
               || std::abs (pa.getGreen() - pb.getGreen()) > 2 || std::abs (pa.getBlue() - pb.getBlue()) > 2;
    }
}

class KnobGrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<QuorvelProcessor>();
        view = std::make_unique<QuorvelView> (*processor);
        // A JUCE component starts hidden, and a hidden one ignores repaint requests, so without
        // this the repaint test would record nothing.
        view->setVisible (true);
    }

    void TearDown() override
    {
        // The view was built on a reference to the processor, so it has to go first.
        view.reset();
        processor.reset();
    }

    // The face in view coordinates. The properties hold its centre relative to the slider, and
    // only the centre is converted. With the slider's origin at (100, 200) in the view, centre
    // (30, 40) and radius 20 give x 110, y 220 and a size of 40 by 40. Before the first paint the
    // properties are missing and read as 0.
    juce::Rectangle<float> faceBounds (juce::Slider& slider) const
    {
        const auto& p = slider.getProperties();
        const auto centre = view->getLocalPoint (&slider, juce::Point<float> ((float) (double) p[PropertyIds::faceX],
                                                                              (float) (double) p[PropertyIds::faceY]));
        const auto r = (float) (double) p[PropertyIds::faceR];
        return { centre.x - r, centre.y - r, 2.0f * r, 2.0f * r };
    }

    // The pointers lead into the view's own knobs and are valid only while the view lives.
    std::array<juce::Slider*, 6> ampSliders() const
    {
        return { &probe (*view).driveKnob.slider, &probe (*view).grindKnob.slider, &probe (*view).bassKnob.slider, &probe (*view).trebleKnob.slider, &probe (*view).presenceKnob.slider, &probe (*view).scoopKnob.slider };
    }

    std::unique_ptr<QuorvelProcessor> processor;
    std::unique_ptr<QuorvelView> view;
};

TEST_F (KnobGrainTest, EveryAmpKnobLeavesItsFaceAndOnlyTheWornOneItsShape)
{
    paintWhole (*view);

    for (auto* slider : ampSliders())
    {
        const auto& p = slider->getProperties();
        EXPECT_TRUE (p.contains (PropertyIds::faceR)) << slider->getName();
        // Compares two bools, so it fails both when the grind knob has no shape and when another
        // knob has one.
        EXPECT_EQ (p.contains (PropertyIds::faceShape), slider == &probe (*view).grindKnob.slider) << slider->getName();
        // A face inside its slider's bounds is covered whenever that slider is repainted.
        EXPECT_TRUE (view->getLocalArea (slider, slider->getLocalBounds()).toFloat().contains (faceBounds (*slider)))
            << slider->getName();
    }

    for (auto* slider : { &probe (*view).inputKnob.slider, &probe (*view).compKnob.slider, &probe (*view).outputKnob.slider, &probe (*view).grindBoostSlider })
        EXPECT_FALSE (slider->getProperties().contains (PropertyIds::faceR)) << slider->getName();
}

TEST_F (KnobGrainTest, GrainTurnsWithTheKnobAndStaysStillAroundIt)
{
    auto& drive = probe (*view).driveKnob.slider;
    auto& grind = probe (*view).grindKnob.slider;
    drive.setValue (2.0, juce::sendNotificationSync);
    grind.setValue (2.0, juce::sendNotificationSync);
    paintWhole (*view);
    const auto before = paintOverlays (*view);

    drive.setValue (8.0, juce::sendNotificationSync);
    grind.setValue (7.0, juce::sendNotificationSync);
    // The new values reach the face properties through this paint. Without it the second overlay
    // would still be drawn from the old angles.
    paintWhole (*view);
    const auto after = paintOverlays (*view);

    const auto driveFace = faceBounds (drive).toNearestInt();
    const auto grindFace = faceBounds (grind).toNearestInt();

    // Inside each face the specks have moved.
    EXPECT_GT (countDifferences (before, after, driveFace.reduced (10)), driveFace.getWidth() * driveFace.getHeight() / 4);
    // The limit is a quarter of the full face, but only the inner part is counted. For a face 60
    // pixels wide that is more than 900 of the 40 by 40 = 1600 inner pixels.
    EXPECT_GT (countDifferences (before, after, grindFace.reduced (10)), grindFace.getWidth() * grindFace.getHeight() / 4);

    // Everywhere else nothing moved.
    juce::RectangleList<int> still (view->getLocalBounds());
    // The margin of 2 pixels takes up the rounding to whole pixels and the soft edge of the rim.
    still.subtract (driveFace.expanded (2));
    still.subtract (grindFace.expanded (2));

    for (const auto& area : still)
        EXPECT_EQ (countDifferences (before, after, area), 0) << area.toString();
}

TEST_F (KnobGrainTest, WornKnobsGrainFollowsItsChippedOutline)
{
    auto& grind = probe (*view).grindKnob.slider;
    grind.setValue (6.0, juce::sendNotificationSync);
    paintWhole (*view);
    const auto chipped = paintOverlays (*view);

    // Without the shape the face would be the full circle.
    const auto shape = grind.getProperties()[PropertyIds::faceShape];
    // The variable shape is a copy, so it survives the removal. Only the overlay is painted next,
    // as a whole paint would set the property again.
    grind.getProperties().remove (PropertyIds::faceShape);
    const auto round = paintOverlays (*view);
    grind.getProperties().set (PropertyIds::faceShape, shape);

    const auto& p = grind.getProperties();
    const auto R = (float) (double) p[PropertyIds::faceR];
    const auto a = (float) (double) p[PropertyIds::faceA];
    const auto centre = view->getLocalPoint (&grind, juce::Point<float> ((float) (double) p[PropertyIds::faceX],
                                                                         (float) (double) p[PropertyIds::faceY]));

    // The two differ only in the rim ring, where the chips are, and do differ in chip 0.
    int inChip = 0;

    for (int y = 0; y < view->getHeight(); ++y)
    {
        for (int x = 0; x < view->getWidth(); ++x)
        {
            // A turned image fill rounds a little differently with the span the clip gives it.
            if (! clearlyDifferent (chipped.getPixelAt (x, y), round.getPixelAt (x, y)))
                continue;

            const juce::Point<float> pixel ((float) x + 0.5f, (float) y + 0.5f);
            const auto distance = pixel.getDistanceFrom (centre);
            // For R = 30 the lower bound is 30 - 0.3 - 3.45 - 1.5 = 24.75 and the upper bound 32,
            // so any clear difference nearer the centre fails.
            ASSERT_GT (distance, R - 0.3f - 0.115f * R - 1.5f) << x << ", " << y;
            ASSERT_LT (distance, R + 2.0f) << x << ", " << y;

            // Angles run clockwise from the top, with y pointing down. With a = 0 and R = 30 this
            // lies about 22.8 right of the centre and 16.3 above it.
            const auto chip0 = centre + juce::Point<float> (std::sin (a + 0.95f), -std::cos (a + 0.95f)) * (R - 2.0f);

            if (pixel.getDistanceFrom (chip0) < 2.0f)
                ++inChip;
        }
    }

    EXPECT_GT (inChip, 4);
}

TEST_F (KnobGrainTest, HiddenKnobsKeepTheStillGrain)
{
    paintWhole (*view);

    for (auto* slider : ampSliders())
        slider->setVisible (false);

    const auto before = paintOverlays (*view);

    // The sliders are hidden but keep their properties, so an overlay that still read the angle of
    // a hidden knob would change here.
    for (auto* slider : ampSliders())
        slider->getProperties().set (PropertyIds::faceA, 1.0);

    EXPECT_EQ (countDifferences (before, paintOverlays (*view), view->getLocalBounds()), 0);
}

TEST_F (KnobGrainTest, TurningAKnobRepaintsOnlyTheKnob)
{
    paintWhole (*view);

    for (auto* group : { &probe (*view).driveKnob, &probe (*view).grindKnob, &probe (*view).bassKnob, &probe (*view).inputKnob, &probe (*view).compKnob })
    {
        juce::RectangleList<int> asked;
        // The view takes ownership of the recorder, which writes into asked.
        view->setCachedComponentImage (new RepaintRecorder (asked));
        asked.clear(); // installing it repaints the whole view once

        auto& slider = group->slider;
        // Two different values, because setting the value a slider already has does nothing. On a
        // range of 0 to 10 they are 3 and 9, so at least one is a change.
        slider.setValue (slider.getMinimum() + 0.3 * (slider.getMaximum() - slider.getMinimum()), juce::sendNotificationSync);
        slider.setValue (slider.getMinimum() + 0.9 * (slider.getMaximum() - slider.getMinimum()), juce::sendNotificationSync);

        const auto knobArea = view->getLocalArea (&slider, slider.getLocalBounds());
        // Needed because the loop below would pass without checking anything if no repaint had
        // been asked for.
        EXPECT_FALSE (asked.isEmpty()) << slider.getName();

        for (const auto& area : asked)
            EXPECT_TRUE (knobArea.contains (area)) << slider.getName() << ": " << area.toString();

        // Deletes the recorder while the list it writes to still exists.
        view->setCachedComponentImage (nullptr);
    }
}
