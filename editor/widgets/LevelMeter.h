#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Narrow vertical meter: a peak level on a bent dBFS scale with a held peak mark,
// or a gain reduction in dB drawn from the top down.
class LevelMeter final : public juce::Component,
                         public juce::SettableTooltipClient
{
public:
    using Thresholds = std::array<float, 8>;

    explicit LevelMeter (bool isGainReductionMeter);
    ~LevelMeter() override;

    // A linear peak for IN and OUT, a gain reduction in dB for GR.
    void setLevel (float value);

    void paint (juce::Graphics& g) override;
    void resized() override;

    static float meterPosition (float value, const Thresholds& thresholds, float floor);

    static constexpr Thresholds levelThresholds { -48.0f, -36.0f, -24.0f, -18.0f, -12.0f, -6.0f, -3.0f, -1.0f };
    static constexpr float levelFloor = -60.0f;
    static constexpr Thresholds gainReductionThresholds { 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 10.0f, 15.0f };
    static constexpr float gainReductionFloor = 0.0f;

    float getDisplayedLevel() const noexcept { return level; }
    float getPeak() const noexcept { return peak; }

private:
    // The bar's length and the top of the peak mark (-1 when none) as paint draws them.
    struct Shape
    {
        float bar = 0.0f, peakTop = -1.0f;
        bool operator!= (const Shape& other) const noexcept { return bar != other.bar || peakTop != other.peakTop; }
    };
    Shape drawnShape() const;
    // The rows whose pixels differ between two shapes, across the meter's column, as one area.
    juce::Rectangle<int> changedRows (const Shape& before, const Shape& after) const;

    const bool isGainReduction;
    Shape shownShape;
    float level = 0.0f;
    float peak = 0.0f;
    int peakHoldTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};
