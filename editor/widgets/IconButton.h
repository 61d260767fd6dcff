#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Small square button that draws a 16 x 16 line icon, optionally followed by a caption.
class IconButton final : public juce::Button
{
public:
    enum class Icon : int
    {
        tuningFork = 0,
        cabinet = 1,
        gear = 2,
        power = 3,
        speaker = 4
    };

    explicit IconButton (const juce::String& buttonName) : juce::Button (buttonName) {}

    Icon icon = Icon::tuningFork;
    juce::String caption;
    bool bare = false;

    // The icon's outline in its own 16 x 16 square.
    static juce::Path makeIconPath (Icon kind, bool toggledOn);

    juce::Colour getIconColour (bool highlighted) const;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
