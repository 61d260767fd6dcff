// The editor's look, pinned by a few reference pictures (tests/editor/golden). After an
// intended change to the drawing, scripts/update-golden re-makes them.
#include "tests/support/EditorTestSupport.h"
#include "tests/support/GoldenImage.h"

#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/view/QuorvelEditor.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
struct GoldenEditor
{
    GoldenEditor()
    {
        fixture.processor.editorScale = 1.0f;
        editor.timerCallback(); // the panel art as a settled window has it
    }

    juce::Image snapshot (juce::Rectangle<int> area = { 0, 0, 690, 596 }) { return editor.createComponentSnapshot (area, true, 1.0f); }

    EditorTest::ProcessorFixture fixture;
    QuorvelEditor editor { fixture.processor };
    QuorvelView& view = editor.view;
};
} // namespace

TEST (GoldenImages, EditorInItsDefaultState)
{
    GoldenEditor e;
    const auto image = e.snapshot();
    ASSERT_EQ (image.getWidth(), 690);
    Golden::expectMatches (image, "editor-default");
}

TEST (GoldenImages, EditorWithTheTunerShowingANote)
{
    // A set reading rather than a detected one, so the picture pins the drawing alone.
    GoldenEditor e;
    probe (e.view).tunerButton.setToggleState (true, juce::sendNotificationSync);
    probe (e.view).tunerReadout.noteName = "G#";
    probe (e.view).tunerReadout.octave = 1;
    probe (e.view).tunerReadout.cents = 8.0f;
    probe (e.view).tunerReadout.holdTicks = 30;
    Golden::expectMatches (e.snapshot (probe (e.view).tunerArea), "editor-tuner");
}

TEST (GoldenImages, EditorWithTheGrindBoostGlowing)
{
    GoldenEditor e;
    probe (e.view).grindBoostSlider.setValue (10.0, juce::sendNotificationSync);
    for (int tick = 0; tick < 3; ++tick)
        probe (e.view).timerCallback();
    ASSERT_EQ (probe (e.view).grindBoostGlow, 1.0f);
    // The screw, its glow and the "+12.0 dB" readout below it.
    Golden::expectMatches (e.snapshot ({ 500, 150, 190, 70 }), "editor-grind-boost");
}

TEST (GoldenImages, SettingsPanelOverTheEditor)
{
    GoldenEditor e;
    probe (e.view).showSettingsPanel();
    ASSERT_NE (probe (e.view).settingsPanel, nullptr);
    // The card with a margin of the darkened editor around it.
    Golden::expectMatches (e.snapshot (probe (e.view).settingsPanel->getCardBounds().expanded (24)), "settings-panel");
}

TEST (GoldenImages, OneKnobOfEachStyle)
{
    // As the view sets up each kind of knob, at its size in the layout, side by side on black.
    struct Style
    {
        int width, height;
        double minimum, maximum, value;
        std::function<void (juce::NamedValueSet&)> setUp;
    };
    const juce::String ticks ("0,1,2,3,4,5,6,7,8,9,10");
    const Style styles[] = {
        { 90, 84, 0.0, 10.0, 3.0, [] (auto& p)
          { p.set (PropertyIds::flat, true); p.set (PropertyIds::accent, (juce::int64) 0xffffb547); } },
        { 90, 84, -24.0, 12.0, -6.0, [] (auto& p)
          { p.set (PropertyIds::flat, true); p.set (PropertyIds::bipolar, true); p.set (PropertyIds::accent, (juce::int64) neutralAccent.getARGB()); } },
        { 112, 130, 0.0, 10.0, 7.0, [&ticks] (auto& p)
          { p.set (PropertyIds::barTop, true); p.set (PropertyIds::scale, ticks); p.set (PropertyIds::wearSeed, 4242); } },
        { 190, 194, 0.0, 10.0, 2.0, [&ticks] (auto& p)
          { p.set (PropertyIds::scale, ticks); p.set (PropertyIds::wearSeed, 777); } },
        { 190, 194, 0.0, 10.0, 8.0, [&ticks] (auto& p)
          { p.set (PropertyIds::scale, ticks); p.set (PropertyIds::wearSeed, 31337); p.set (PropertyIds::bodyColour, (juce::int64) 0xff3c0b0c); p.set (PropertyIds::worn, true); } },
        { 18, 18, 0.0, 10.0, 5.0, [] (auto& p)
          { p.set (PropertyIds::screw, true); } },
    };

    QuorvelLookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 730, 200, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    int x = 0;

    for (const auto& style : styles)
    {
        juce::Slider slider;
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        slider.setRange (style.minimum, style.maximum);
        slider.setValue (style.value, juce::dontSendNotification);
        style.setUp (slider.getProperties());
        slider.setSize (style.width, style.height);

        g.drawImageAt (slider.createComponentSnapshot (slider.getLocalBounds(), true, 1.0f), x, 0);
        x += style.width + 6;
        slider.setLookAndFeel (nullptr);
    }

    Golden::expectMatches (image, "knobs");
}
