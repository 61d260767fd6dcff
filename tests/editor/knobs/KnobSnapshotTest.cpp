// Writes PNG pictures of every knob style at three values, drawn at twice their size:
//   build/tests/QuorvelTests --gtest_filter='KnobSnapshots.*'
// leaves knob-<style>-<value>.png in build/snapshots.
#include "tests/support/SnapshotFolder.h"
#include <gtest/gtest.h>

#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
    // One kind of knob: the middle part of its file name, its size, its value range and the
    // properties that select its look.
    struct StyleCase
    {
        const char* name;
        int width, height;
        double minimum, maximum;
        std::function<void (juce::NamedValueSet&)> setUp;
    };

    const juce::String ticks ("0,1,2,3,4,5,6,7,8,9,10");
}

TEST (KnobSnapshots, WritesEveryStyleAtThreeValues)
{
    // As the view sets up each kind of knob, at its size in the layout.
    const std::vector<StyleCase> styles {
        { "flat", 90, 84, 0.0, 10.0, [] (auto& p)
          {
              p.set (PropertyIds::flat, true);
              // The cast is needed: an unsigned 32-bit value matches several var constructors
              // equally well, and as an int an opaque colour would turn negative.
              p.set (PropertyIds::accent, (juce::int64) 0xffffb547);
          } },
        { "flat-bipolar", 90, 84, -24.0, 12.0, [] (auto& p)
          {
              p.set (PropertyIds::flat, true);
              p.set (PropertyIds::bipolar, true);
              p.set (PropertyIds::accent, (juce::int64) neutralAccent.getARGB());
          } },
        { "bartop", 112, 130, 0.0, 10.0, [] (auto& p)
          {
              p.set (PropertyIds::barTop, true);
              p.set (PropertyIds::scale, ticks);
              p.set (PropertyIds::wearSeed, 4242);
          } },
        { "ribbed", 190, 194, 0.0, 10.0, [] (auto& p)
          {
              p.set (PropertyIds::scale, ticks);
              p.set (PropertyIds::wearSeed, 777);
          } },
        { "ribbed-worn", 190, 194, 0.0, 10.0, [] (auto& p)
          {
              p.set (PropertyIds::scale, ticks);
              p.set (PropertyIds::wearSeed, 31337);
              p.set (PropertyIds::bodyColour, (juce::int64) 0xff3c0b0c);
              p.set (PropertyIds::worn, true);
          } },
        { "screw", 18, 18, 0.0, 10.0, [] (auto& p) { p.set (PropertyIds::screw, true); } },
    };

    const auto folder = snapshotFolder();
    ASSERT_TRUE (folder.createDirectory());
    // Declared outside the loop so that it outlives each slider, even when an ASSERT leaves the
    // test early.
    QuorvelLookAndFeel lookAndFeel;
    constexpr int scale = 2;

    for (const auto& style : styles)
    {
        juce::Slider slider;
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // A sweep of 1.5 pi, or 270 degrees, measured clockwise from the top: from 225 degrees at
        // the lower left to 495, which is 135, at the lower right. Fraction 0.5 lands on 2 pi,
        // straight up.
        slider.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        slider.setRange (style.minimum, style.maximum);
        style.setUp (slider.getProperties());
        slider.setSize (style.width, style.height);

        // Null at the start of each style, so the first value has nothing to compare with and
        // styles are not compared with each other.
        juce::Image previous;

        for (const auto fraction : { 0.1, 0.5, 0.9 })
        {
            const auto name = juce::String ("knob-") + style.name + "-" + juce::String (fraction, 1) + ".png";
            SCOPED_TRACE (name);
            // For the range -24 to 12 the three values are -20.4, -6 and 8.4.
            slider.setValue (style.minimum + fraction * (style.maximum - style.minimum), juce::dontSendNotification);

            // On the panel's dark grey, so that the shadows show.
            juce::Image image (juce::Image::ARGB, style.width * scale, style.height * scale, true);
            {
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff26272b));
                // The slider keeps its layout size; a 90 x 84 knob is drawn as vectors onto 180 x
                // 168 pixels instead of being enlarged afterwards.
                g.addTransform (juce::AffineTransform::scale ((float) scale));
                slider.paintEntireComponent (g, false);
            }

            const auto file = folder.getChildFile (name);
            // FileOutputStream appends to an existing file, so an old picture would stay in front
            // of the new one.
            file.deleteFile();
            {
                // The inner block closes the stream, which flushes it, before the file is read
                // back.
                juce::FileOutputStream stream (file);
                ASSERT_TRUE (stream.openedOk());
                ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
            }

            // A file that can't be decoded gives a null image of width 0 and fails the next check.
            const auto readBack = juce::ImageFileFormat::loadFrom (file);
            ASSERT_EQ (readBack.getWidth(), image.getWidth());

            // Each value turns the knob: the pictures differ.
            if (previous.isValid())
            {
                bool differs = false;

                for (int y = 0; y < image.getHeight() && ! differs; ++y)
                    for (int x = 0; x < image.getWidth() && ! differs; ++x)
                        differs = image.getPixelAt (x, y) != previous.getPixelAt (x, y);

                EXPECT_TRUE (differs);
            }

            // Copying an Image shares its pixels. That works here because each pass draws into a
            // new one.
            previous = image;
        }

        slider.setLookAndFeel (nullptr);
    }
}
