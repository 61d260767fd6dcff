#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// The shade and the knob grain over everything the view shows, its children and overlay panels
// included: a child of the view that stays above its siblings and takes no clicks. On the faces of
// the amp knobs the grain turns with each knob.
class ViewOverlay final : public juce::Component
{
public:
    // The amp knobs whose faces carry the grain, in the order their faces are collected.
    explicit ViewOverlay (const std::array<juce::Slider*, 6>& ampKnobs);

    // The view's layout, which the shade is made for.
    void setLayout (juce::Rectangle<int> topBand, juce::Rectangle<int> panelArea);

    // The shade and the grain as one view-sized image each, once a paint at one pixel per unit
    // has made them (empty before): the view lays them into its still layers where no child
    // paints.
    const juce::Image& getOverlayShade() const noexcept { return overlayShade; }
    const juce::Image& getStillGrain() const noexcept { return stillGrain; }

    // For the next paint only: the layers are already there everywhere outside area.
    void paintOnlyWithin (const std::vector<juce::Rectangle<int>>& area);

    void paint (juce::Graphics& g) override;

private:
    void paintShadeAndGrain (juce::Graphics& g);

    struct ParsedFaceShape
    {
        juce::String text;
        juce::Path outline;
    };

    std::array<juce::Slider*, 6> knobs;
    std::array<ParsedFaceShape, 6> parsedFaceShapes; // the knobs' "faceShape" texts, read
    juce::Rectangle<int> topBand, panelArea;
    juce::Image overlayShade, glareNoise, stillGrain;
    int shadeTop = 0; // the shade's rows above this one are transparent
    const std::vector<juce::Rectangle<int>>* onlyWithin = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewOverlay)
};
