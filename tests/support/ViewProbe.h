/*
 * Binds one reference to each listed member of a view, so tests read and change the live object
 * instead of a copy. A probe is cheap to make and holds no state of its own, which is why probe()
 * returns a fresh one for a single expression such as probe (view).panelArea. The forwarding
 * methods run the view's steps directly. The view has to outlive any probe kept in a variable, and
 * it must grant this struct access to whatever members are not public.
 */
#pragma once

#include "editor/view/QuorvelView.h"

// Test access to the view's controls, layout, caches and steps, as QuorvelProcessorProbe gives
// access to the processor's audio state. The members are the view's own, by reference.
struct QuorvelViewProbe
{
    // The other initialisers read through the member view, not the parameter. A further reference
    // needs both a declaration below and an entry here, since a reference cannot be left unbound.
    explicit QuorvelViewProbe (QuorvelView& viewToProbe)
        : view (viewToProbe),
          lookAndFeel (view.lookAndFeel),
          siteLink (view.siteLink),
          inputKnob (view.inputKnob),
          compKnob (view.compKnob),
          outputKnob (view.outputKnob),
          inMeter (view.inMeter),
          outMeter (view.outMeter),
          grMeter (view.grMeter),
          grLabel (view.grLabel),
          grValueLabel (view.grValueLabel),
          presetBox (view.presetBox),
          previousButton (view.previousButton),
          nextButton (view.nextButton),
          bypassButton (view.bypassButton),
          tunerButton (view.tunerButton),
          cabButton (view.cabButton),
          settingsButton (view.settingsButton),
          driveKnob (view.driveKnob),
          grindKnob (view.grindKnob),
          bassKnob (view.bassKnob),
          trebleKnob (view.trebleKnob),
          presenceKnob (view.presenceKnob),
          scoopKnob (view.scoopKnob),
          grindBoostSlider (view.grindBoostSlider),
          grindBoostGlow (view.grindBoostGlow),
          grindOnButton (view.grindOnButton),
          muteWhileTuningButton (view.muteWhileTuningButton),
          backgroundTexture (view.backgroundTexture),
          panelDropShadow (view.panelDropShadow),
          panelArt (view.panelArt),
          badgeLayer (view.badgeLayer),
          panelOverlay (view.panelOverlay),
          panelShadow (view.panelShadow),
          panelShadowArea (view.panelShadowArea),
          tunerReadout (view.tunerReadout),
          tunerDisplay (view.tunerDisplay),
          overlay (view.overlay),
          topBand (view.topBand),
          inputArea (view.inputArea),
          compArea (view.compArea),
          outputArea (view.outputArea),
          presetArea (view.presetArea),
          tunerArea (view.tunerArea),
          panelArea (view.panelArea),
          dividerX (view.dividerX),
          userPresetNames (view.userPresetNames),
          saveDialog (view.saveDialog),
          saveDialogFocus (view.saveDialogFocus),
          settingsPanel (view.settingsPanel),
          audioPanel (view.audioPanel),
          previousDefaultLookAndFeel (view.previousDefaultLookAndFeel),
          draggingWindow (view.draggingWindow),
          renderScale (view.renderScale)
    {
    }

    // Has to stay the first member: members are initialised in the order of declaration, and the
    // rest are reached through this one.
    QuorvelView& view;
    QuorvelLookAndFeel& lookAndFeel;
    SiteLink& siteLink;
    KnobGroup &inputKnob, &compKnob, &outputKnob;
    LevelMeter &inMeter, &outMeter, &grMeter;
    juce::Label &grLabel, &grValueLabel;
    PresetBox& presetBox;
    juce::TextButton &previousButton, &nextButton, &bypassButton;
    IconButton &tunerButton, &cabButton, &settingsButton;
    KnobGroup &driveKnob, &grindKnob, &bassKnob, &trebleKnob, &presenceKnob, &scoopKnob;
    juce::Slider& grindBoostSlider;
    float& grindBoostGlow;
    IconButton &grindOnButton, &muteWhileTuningButton;
    // These follow the view when it assigns a new image. To find out whether a cache was rebuilt,
    // keep a copy of the juce::Image from before and compare.
    juce::Image &backgroundTexture, &panelDropShadow, &panelArt, &badgeLayer, &panelOverlay, &panelShadow;
    juce::Rectangle<int>& panelShadowArea;
    TunerReadout& tunerReadout;
    TunerDisplay& tunerDisplay;
    ViewOverlay& overlay;
    juce::Rectangle<int>&topBand, &inputArea, &compArea, &outputArea, &presetArea, &tunerArea, &panelArea;
    std::array<int, 3>& dividerX;
    juce::StringArray& userPresetNames;
    // References to the owning pointers themselves, so a test sees them turn null or filled as the
    // view closes or opens a window. Ownership stays with the view; a reset through the probe
    // destroys the view's object.
    std::unique_ptr<juce::AlertWindow>& saveDialog;
    std::unique_ptr<FieldFocusKeeper>& saveDialogFocus;
    std::unique_ptr<SettingsPanel>& settingsPanel;
    std::unique_ptr<AudioPanel>& audioPanel;
    juce::LookAndFeel*& previousDefaultLookAndFeel;
    bool& draggingWindow;
    float& renderScale;

    // The knob groups as members of the view, for tables of knobs.
    using KnobMember = KnobGroup QuorvelView::*;
    // A member pointer belongs to no particular view: view.*inputKnobMember picks the knob out of
    // whichever view is given, so a table can be built before one exists. Access is checked where
    // the member is named, here, and not where the pointer is used.
    static constexpr KnobMember inputKnobMember = &QuorvelView::inputKnob;
    static constexpr KnobMember compKnobMember = &QuorvelView::compKnob;
    static constexpr KnobMember outputKnobMember = &QuorvelView::outputKnob;
    static constexpr KnobMember driveKnobMember = &QuorvelView::driveKnob;
    static constexpr KnobMember grindKnobMember = &QuorvelView::grindKnob;
    static constexpr KnobMember bassKnobMember = &QuorvelView::bassKnob;
    static constexpr KnobMember trebleKnobMember = &QuorvelView::trebleKnob;
    static constexpr KnobMember presenceKnobMember = &QuorvelView::presenceKnob;
    static constexpr KnobMember scoopKnobMember = &QuorvelView::scoopKnob;

    // The view's steps.
    void timerCallback() { view.timerCallback(); }
    // Runs within the call, so a test can advance the view step by step without waiting for a
    // timer.
    void tunerStep() { view.tunerStep(); }
    void applyTheme() { view.applyTheme(); }
    void rebuildPresetList() { view.rebuildPresetList(); }
    void showSavePresetDialog() { view.showSavePresetDialog(); }
    // Hands the result straight to the view, so a test can finish the dialog with a chosen result
    // and no button click.
    void savePresetDialogFinished (int result) { view.savePresetDialogFinished (result); }
    void showSettingsPanel() { view.showSettingsPanel(); }
    void openAudioSettings() { view.openAudioSettings(); }
};

// References taken from the returned temporary, as in const auto& s = probe
// (view).grindBoostSlider, stay valid because they refer to the view and not to the probe.
inline QuorvelViewProbe probe (QuorvelView& view) { return QuorvelViewProbe (view); }
// For callers that hold a const view, such as makeLayers. The constness is lost in the probe, so
// such callers should only read through it; writing to a view that was itself defined const is
// undefined.
inline QuorvelViewProbe probe (const QuorvelView& view) { return QuorvelViewProbe (const_cast<QuorvelView&> (view)); }
