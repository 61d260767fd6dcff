#pragma once

// Compares a rendered picture with its committed reference, pixel by pixel. The software
// renderer and the embedded fonts draw the same pixels on every run here, so the only slack is
// a small per-channel tolerance; any pixel beyond it fails the comparison, and the rendered
// picture and a difference picture are left in build/snapshots/golden-failures.
// scripts/update-golden re-makes the references after an intended change.

#include "tests/support/SnapshotFolder.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace Golden
{
// Largest difference allowed in any of a pixel's four channels.
constexpr int channelTolerance = 2;

inline juce::File folder() { return juce::File (QUORVEL_TEST_SOURCE_DIR).getChildFile ("editor/golden"); }

inline bool updating() { return juce::SystemStats::getEnvironmentVariable ("QUORVEL_UPDATE_GOLDEN", {}).isNotEmpty(); }

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

inline int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

inline void expectMatches (const juce::Image& rendered, const juce::String& name)
{
    const auto reference = folder().getChildFile (name + ".png");

    if (updating())
    {
        ASSERT_TRUE (folder().createDirectory());
        ASSERT_TRUE (writePng (rendered, reference)) << reference.getFullPathName();
        std::cout << "wrote " << reference.getFullPathName() << std::endl;
        return;
    }

    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    ASSERT_TRUE (expected.isValid()) << "no reference picture " << reference.getFullPathName() << " (scripts/update-golden makes it)";
    ASSERT_EQ (rendered.getWidth(), expected.getWidth()) << name;
    ASSERT_EQ (rendered.getHeight(), expected.getHeight()) << name;

    // Differing pixels in full red over a faded copy of the reference.
    juce::Image diff (juce::Image::ARGB, expected.getWidth(), expected.getHeight(), true);
    int differing = 0, worst = 0;
    juce::Point<int> first;

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto e = expected.getPixelAt (x, y);
            const int d = channelDifference (rendered.getPixelAt (x, y), e);
            worst = juce::jmax (worst, d);

            if (d > channelTolerance)
            {
                if (differing++ == 0)
                    first = { x, y };
                diff.setPixelAt (x, y, juce::Colours::red);
            }
            else
            {
                diff.setPixelAt (x, y, juce::Colours::white.interpolatedWith (e.withAlpha ((juce::uint8) 255), 0.25f));
            }
        }

    if (differing == 0)
        return;

    const auto failures = snapshotFolder().getChildFile ("golden-failures");
    failures.createDirectory();
    writePng (rendered, failures.getChildFile (name + "-rendered.png"));
    writePng (diff, failures.getChildFile (name + "-diff.png"));
    ADD_FAILURE() << name << ": " << differing << " pixels differ from the reference by more than " << channelTolerance
                  << " (worst " << worst << ", first at " << first.toString() << "); see "
                  << failures.getChildFile (name + "-diff.png").getFullPathName();
}
} // namespace Golden
