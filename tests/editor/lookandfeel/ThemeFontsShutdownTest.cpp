#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/lookandfeel/ThemeFonts.h"

#include <gtest/gtest.h>

// Run only inside the child process below: the framework's shutdown step takes the whole
// process's shared objects with it.
TEST (ThemeFontsAtShutdown, DISABLED_NothingButTheCallerHoldsTheTypefacesAfterTheFrameworksShutdown)
{
    const auto regular = getRegularTypeface();
    const auto bold = getBoldTypeface();

    {
        // Draw through the look-and-feel and the glyph cache, which keep their own references.
        QuorvelLookAndFeel lookAndFeel;
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (image);
        g.setFont (makeFont (14.0f));
        g.drawText ("Quorvel 123", 0, 0, 200, 20, juce::Justification::left);
        g.setFont (makeBoldFont (18.0f));
        g.drawText ("QUORVEL", 0, 20, 200, 20, juce::Justification::left);
        g.setFont (juce::Font ("Some Family", 12.0f, juce::Font::plain));
        g.drawText ("through the look-and-feel", 0, 0, 200, 20, juce::Justification::right);
    }

    ASSERT_GT (regular->getReferenceCount(), 1);
    juce::DeletedAtShutdown::deleteAll(); // what shutting the framework down does first
    EXPECT_EQ (regular->getReferenceCount(), 1);
    EXPECT_EQ (bold->getReferenceCount(), 1);
}

TEST (ThemeFonts, TypefacesAreReleasedWhenTheFrameworkShutsDown)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { self.getFullPathName(),
                                                  "--gtest_also_run_disabled_tests",
                                                  "--gtest_filter=ThemeFontsAtShutdown.*" }));
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (60000));
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test.")) << output;
}
