#pragma once

#include "editor/tuner/TunerDrawing.h"
#include "editor/tuner/TunerReadout.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The LED tuner readout as a component over the amp panel's control area, shown while the tuner
// is on. Every paint draws the reading it was given; readingChanged repaints only the parts that
// the reading's latest change moved.
class TunerDisplay final : public juce::Component
{
public:
    explicit TunerDisplay (const TunerReadout& readingToShow);

    // Repaints what the reading now shows differently from the last time this was called.
    void readingChanged();

    // What the parent has painted under the display, at one pixel per unit and in its own
    // coordinates; while it holds, paints without scaling take the strip from cached layers.
    void setBackdrop (const juce::Image& parentPicture) { backdrop = parentPicture; }

    void paint (juce::Graphics& g) override;
    void moved() override;
    void resized() override;
    void visibilityChanged() override;

    // Drops the blurred glows, so that the next paint blurs them again.
    void forgetGlows() { glows.clear(); }

private:
    const TunerReadout& reading;
    TunerDisplayState shownState;
    TunerGlowCache glows;
    juce::Image backdrop;
    TunerStripCache strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerDisplay)
};
