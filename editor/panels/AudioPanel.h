#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>

// The standalone application's audio overlay: the framework's device chooser on the
// application's device manager, the input-mute switch and "Close" on a centred card.
class AudioPanel final : public juce::Component
{
public:
    // muteInput may be null: then the mute switch is left out.
    AudioPanel (juce::AudioDeviceManager& deviceManager,
                int maxInputChannels,
                int maxOutputChannels,
                juce::Value* muteInput);
    ~AudioPanel() override;

    static constexpr int cardWidth = 540;
    static constexpr int cardHeight = 520;

    juce::Rectangle<int> getCardBounds() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void()> onClose;

    juce::Label titleLabel;
    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::ToggleButton muteInputToggle { "Mute audio input (avoids feedback through speakers)" };
    juce::TextButton closeButton { "Close" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPanel)
};
