#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/view/QuorvelView.h"

#include <memory>

class QuorvelProcessor;

// The window shell around the view: resizable with a fixed aspect ratio, the view scaled as a
// whole, the scale kept in the processor.
class QuorvelEditor final : public juce::AudioProcessorEditor,
                            private juce::Timer
{
public:
    static constexpr float minimumScale = 0.7f;
    static constexpr float maximumScale = 2.0f;

    explicit QuorvelEditor (QuorvelProcessor& processorToUse);
    ~QuorvelEditor() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Runs once, 300 ms after the last resize.
    void timerCallback() override;

    // Hides the standalone window's "Options" button; false when there is no such window.
    static bool hideOptionsButtons (juce::Component& component);

    bool optionsButtonHidden = false;
    QuorvelProcessor& processor;
    QuorvelView view;
    std::unique_ptr<juce::ResizableCornerComponent> cornerResizer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelEditor)
};
