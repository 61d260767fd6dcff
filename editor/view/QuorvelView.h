#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/art/SharedArt.h"
#include "editor/knobs/KnobGroup.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/AudioPanel.h"
#include "editor/panels/SettingsPanel.h"
#include "editor/tuner/TunerDisplay.h"
#include "editor/tuner/TunerReadout.h"
#include "editor/view/ViewOverlay.h"
#include "editor/widgets/FieldFocusKeeper.h"
#include "editor/widgets/IconButton.h"
#include "editor/widgets/LevelMeter.h"
#include "editor/widgets/PresetBox.h"
#include "editor/widgets/SiteLink.h"

#include <array>
#include <memory>
#include <vector>

class QuorvelProcessor;

// The whole user interface, always laid out at 690 x 596; the editor scales it as a whole.
// Tests reach its controls, layout and caches through QuorvelViewProbe.
class QuorvelView final : public juce::Component,
                          private juce::Timer
{
public:
    static constexpr int designWidth = 690;
    static constexpr int designHeight = 596;

    explicit QuorvelView (QuorvelProcessor& processorToUse);
    ~QuorvelView() override;

    //==============================================================================
    // Window dragging by the top band (standalone application only).
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The look-and-feel the view owns, which its editor uses too.
    QuorvelLookAndFeel& getViewLookAndFeel() noexcept { return lookAndFeel; }

    // Re-renders the panel art when the editor's scale needs another resolution.
    void updateRenderScale (float scale);

    // True inside the standalone application, false in every plug-in.
    static bool isStandaloneApplication();

private:
    friend struct QuorvelViewProbe;

    // The 33 ms tick: glow, modified mark, meters, readout, tuner and preset selection.
    void timerCallback() override;

    //==============================================================================
    // Controls and bindings.
    void addKnob (KnobGroup& group,
                  const juce::String& parameterID,
                  const juce::String& nameText,
                  juce::Colour accent,
                  const juce::String& tickLabels,
                  bool bipolar);
    void updateGrindEnabled();
    void applyTheme();

    // Layout.
    void layoutKnob (KnobGroup& group, juce::Rectangle<int> area, int knobSize, int extraWidth);

    // Tuner.
    void setTunerVisible (bool show);
    void tunerStep();

    // Presets.
    void rebuildPresetList();
    int selectedPresetId();
    void syncPresetSelection();
    void presetBoxChanged();
    void stepPreset (int direction);
    void showSavePresetDialog();
    void savePresetDialogFinished (int result);
    void writeUserPreset (const juce::String& name);
    void showSaveFailedMessage (const juce::File& folder);
    void showFolderFailedMessage (const juce::File& folder);

    // Overlay panels.
    void showSettingsPanel();
    void closeSettingsPanel();
    void openAudioSettings();
    void showAudioPanel (juce::AudioDeviceManager& deviceManager,
                         int maxInputChannels,
                         int maxOutputChannels,
                         juce::Value* muteInput);
    void closeAudioPanel();

    // Cached art.
    void renderBackgroundTexture();
    void renderPanelArt();
    void drawPanelFittings (juce::Graphics& g);
    void renderPanelShadow();

    //==============================================================================
    QuorvelProcessor& processor;
    QuorvelLookAndFeel lookAndFeel;
    SiteLink siteLink;

    KnobGroup inputKnob, compKnob, outputKnob;

    LevelMeter inMeter { false }, outMeter { false }, grMeter { true };
    juce::Label grLabel, grValueLabel;
    float grHoldDb = 0.0f;

    PresetBox presetBox;
    juce::TextButton previousButton { "<" }, nextButton { ">" }, bypassButton { "BYPASS" };
    IconButton tunerButton { "Tuner" }, cabButton { "Cab" }, settingsButton { "Settings" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> cabAttachment;

    KnobGroup driveKnob, grindKnob, bassKnob, trebleKnob, presenceKnob, scoopKnob;

    juce::Slider grindBoostSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> grindBoostAttachment;
    float grindBoostGlow = 0.0f;

    IconButton grindOnButton { "Grind on/off" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> grindOnAttachment;
    IconButton muteWhileTuningButton { "Mute while tuning" };

    SharedArt::Lease art; // keeps the process's shared art while this view lives
    juce::Image backgroundTexture;
    juce::Image panelDropShadow;
    juce::Rectangle<int> panelDropShadowArea;
    juce::Image panelArt, badgeLayer, panelOverlay, panelShadow;
    juce::Rectangle<int> panelShadowArea;

    // At scale 1 the still part of paint (everything up to the panel glow) is composed once into
    // an image of the view's size and only copied on each paint.
    struct StillLayers
    {
        juce::Image image, background, dropShadow, art, badge, glow;
        juce::Rectangle<int> panel, glowArea;
        bool tunerOn = false, lightMode = false;
    };
    StillLayers stillLayers;
    // Where no child paints, the shade and the still grain are composed once onto the still
    // layers; only the rest (liveArea) gets them over the children in each paint.
    juce::Image stillShaded, stillShadedFrom;
    std::vector<juce::Rectangle<int>> liveArea, liveAreaSources, liveAreaScratch;
    void updateLiveArea();
    int knobRowLineY() const;
    void paintStillLayers (juce::Graphics& g, bool tunerOn);

    TunerReadout tunerReadout;
    TunerDisplay tunerDisplay { tunerReadout };
    ViewOverlay overlay { { &driveKnob.slider, &grindKnob.slider, &bassKnob.slider, &trebleKnob.slider, &presenceKnob.slider, &scoopKnob.slider } };

    juce::Rectangle<int> topBand, inputArea, compArea, outputArea, presetArea, tunerArea, panelArea;
    std::array<int, 3> dividerX {};

    juce::StringArray userPresetNames;
    std::unique_ptr<juce::AlertWindow> saveDialog;
    std::unique_ptr<FieldFocusKeeper> saveDialogFocus; // keeps typing in its name field
    std::unique_ptr<SettingsPanel> settingsPanel;
    std::unique_ptr<AudioPanel> audioPanel;
    juce::LookAndFeel* previousDefaultLookAndFeel = nullptr;

    juce::ComponentDragger windowDragger;
    bool draggingWindow = false;

    float renderScale = 2.0f;
    bool paintedOnce = false, panelArtAfterFirstPaint = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelView)
};
