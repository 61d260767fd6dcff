// Writes PNG pictures of the editor with the tuner shown, without and with a reading:
//   build/tests/QuorvelTests --gtest_filter='TunerSnapshots.*'
// leaves editor-tuner-idle.png and editor-tuner-reading.png in build/snapshots.
#include "tests/support/EditorTestSupport.h"
#include "tests/support/SnapshotFolder.h"

#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::Image writeSnapshot (QuorvelEditor& editor, const char* fileName)
{
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const auto file = snapshotFolder().getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    EXPECT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
    return image;
}

// A sharp C played 10 cents high, 33 ms of it per view tick.
void playTick (QuorvelProcessor& processor, double& phase)
{
    constexpr double rate = 48000.0, frequency = 69.2957 * 1.0057929;
    juce::AudioBuffer<float> buffer (2, 1584);
    buffer.clear();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        phase += 2.0 * juce::MathConstants<double>::pi * frequency / rate;
        buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
    }
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// The view's shade overlay darkens the panel a little, so hue and strength are compared.
bool isLit (juce::Colour c, float hueLow, float hueHigh)
{
    const float hue = c.getHue() > 0.9f ? c.getHue() - 1.0f : c.getHue();
    return hue >= hueLow && hue <= hueHigh && c.getSaturation() > 0.5f && c.getBrightness() > 0.55f;
}

bool isLitRed (juce::Colour c) { return isLit (c, -0.04f, 0.03f); }
bool isLitAmber (juce::Colour c) { return isLit (c, 0.08f, 0.18f); }
} // namespace

TEST (TunerSnapshots, WritesTheTunerWithoutAndWithAReading)
{
    ASSERT_TRUE (snapshotFolder().createDirectory());

    EditorTest::ProcessorFixture fixture;
    auto& processor = fixture.processor;
    processor.prepareToPlay (48000.0, 1584);
    processor.tunerEnabled = true;

    QuorvelEditor editor (processor);
    editor.timerCallback(); // the art at the resolution a settled window would have
    auto& view = editor.view;
    ASSERT_TRUE (probe (view).muteWhileTuningButton.isVisible());

    // Without a reading: a dash in the window (the middle bar lit, the top dark), no mark lit.
    const auto idle = writeSnapshot (editor, "editor-tuner-idle.png");
    ASSERT_EQ (idle.getWidth(), 690);
    EXPECT_TRUE (isLitRed (idle.getPixelAt (330, 328)));
    EXPECT_FALSE (isLitRed (idle.getPixelAt (349, 281)));
    EXPECT_FALSE (isLitAmber (idle.getPixelAt (391, 453)));

    double phase = 0.0;
    for (int tick = 0; tick < 20; ++tick)
    {
        playTick (processor, phase);
        probe (view).timerCallback();
    }
    ASSERT_GT (probe (view).tunerReadout.holdTicks, 0);
    ASSERT_EQ (probe (view).tunerReadout.noteName, juce::String ("C#"));
    ASSERT_NEAR (probe (view).tunerReadout.cents, 10.0f, 1.0f);

    // C# +10 cents: the C glyph (top lit, middle dark), the sharp lamp, mark 30 lit in amber.
    const auto reading = writeSnapshot (editor, "editor-tuner-reading.png");
    EXPECT_TRUE (isLitRed (reading.getPixelAt (349, 281)));
    EXPECT_FALSE (isLitRed (reading.getPixelAt (330, 328)));
    EXPECT_TRUE (isLitAmber (reading.getPixelAt (391, 453))) << reading.getPixelAt (391, 453).toDisplayString (true);
}
