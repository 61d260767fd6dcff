#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The settings overlay: a dimmed backdrop over the whole view with a centred card holding
// the AUDIO section (standalone application only), the MANUAL section and "Close".
// A press on the backdrop outside the card closes it too.
class SettingsPanel final : public juce::Component
{
public:
    explicit SettingsPanel (bool isStandaloneApplication);
    ~SettingsPanel() override;

    static constexpr int cardWidth = 400;

    juce::Rectangle<int> getCardBounds() const;
    int getCardHeight() const noexcept { return isStandalone ? 340 : 270; }

    // Lays the children out again, applies the theme's colours and repaints.
    void refresh();
    void applyColours();

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    const bool isStandalone;
    std::function<void()> onClose;
    std::function<void()> onAudioSettings;

    juce::Label titleLabel;
    juce::Label audioHeading;
    juce::Label manualHeading;
    juce::TextButton manualButton { "Open manual" };
    juce::TextButton audioSettingsButton { "Audio settings..." };
    juce::TextButton closeButton { "Close" };

private:
    void openManualOrSaySo();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
