#include "editor/widgets/LevelMeter.h"

#include "editor/lookandfeel/QuorvelLookAndFeel.h"

#include <cmath>

LevelMeter::LevelMeter (bool isGainReductionMeter)
    : isGainReduction (isGainReductionMeter)
{
}

LevelMeter::~LevelMeter() = default;

// Each threshold ends one of eight equally tall segments, linear inside, so thresholds must ascend
// from above the floor. For -9 dB on the level scale: segment 5 runs from -12 to -6, inside is
// 0.5, and the result is 5.5 / 8 = 0.6875. Values below the floor give 0.
float LevelMeter::meterPosition (float value, const Thresholds& thresholds, float floor)
{
    for (size_t i = 0; i < thresholds.size(); ++i)
    {
        if (value < thresholds[i])
        {
            const auto lower = i == 0 ? floor : thresholds[i - 1];
            const auto inside = std::max (value - lower, 0.0f) / (thresholds[i] - lower);
            return ((float) i + inside) / (float) thresholds.size();
        }
    }

    return 1.0f;
}

void LevelMeter::setLevel (float value)
{
    float position = 0.0f;

    if (isGainReduction)
    {
        position = meterPosition (value, gainReductionThresholds, gainReductionFloor);
    }
    else
    {
        const auto db = value > 0.0f ? std::max (20.0f * std::log10 (value), -100.0f) : -100.0f;
        position = meterPosition (db, levelThresholds, levelFloor);
    }

    // Instant rise, a fall that closes 14 % of the gap per tick.
    if (position > level)
        level = position;
    else
        level = level * 0.86f + position * 0.14f;

    if (! isGainReduction)
    {
        if (position >= peak)
        {
            peak = position;
            peakHoldTicks = 30;
        }
        else
        {
            // Stays negative while falling; clamped so it cannot wrap on a very long fall.
            peakHoldTicks = std::max (peakHoldTicks - 1, -1);

            if (peakHoldTicks < 0)
                peak = std::max (peak - 0.015f, 0.0f);
        }
    }

    // A tick that leaves the bar and the mark where they are changes no pixel, and one that moves
    // them changes only the rows around their ends.
    const auto shape = drawnShape();
    if (shape != shownShape)
    {
        // One area: each separate one costs the window a transfer of its own.
        repaint (changedRows (shownShape, shape));
        shownShape = shape;
    }
}

juce::Rectangle<int> LevelMeter::changedRows (const Shape& before, const Shape& after) const
{
    const auto w = getWidth(), h = getHeight();
    const auto x = (float) w / 2.0f - 2.0f;
    // The 4 pixel column with a pixel to spare at each side, so that no edge of it is cut.
    const auto left = juce::jmax (0, (int) std::floor (x) - 1);
    const auto right = juce::jmin (w, (int) std::ceil (x + 4.0f) + 1);

    juce::Rectangle<int> changed;
    auto addRows = [&] (float top, float bottom)
    {
        const auto y1 = juce::jmax (0, (int) std::floor (top) - 1);
        const auto y2 = juce::jmin (h, (int) std::ceil (bottom) + 1);
        if (y2 > y1)
            changed = changed.getUnion ({ left, y1, right - left, y2 - y1 });
    };

    if (before.bar != after.bar)
    {
        // From 4 pixels up the bar's corners have their full size of 2 and only its moving end
        // changes; a shorter bar changes whole.
        const auto low = juce::jmin (before.bar, after.bar), high = juce::jmax (before.bar, after.bar);
        const bool onlyTheEnd = low >= 4.0f;

        if (isGainReduction)
            addRows (onlyTheEnd ? low - 2.0f : 0.0f, high);
        else
            addRows ((float) h - high, onlyTheEnd ? (float) h - low + 2.0f : (float) h);
    }

    if (before.peakTop != after.peakTop)
        for (auto top : { before.peakTop, after.peakTop })
            if (top >= 0.0f)
                addRows (top, top + 2.0f);

    return changed;
}

void LevelMeter::resized()
{
    // The framework repaints a resized meter whole, with the shape its new height gives.
    shownShape = drawnShape();
}

// Must keep the same limits as paint, or a visible change could go without a repaint. At height
// 100, level 0.5 and peak 0.6, the bar is 50 and the mark's top is at 40.
LevelMeter::Shape LevelMeter::drawnShape() const
{
    const auto h = (float) getHeight();
    const auto r = juce::jlimit (0.0f, 1.0f, level) * h;
    Shape shape;
    shape.bar = r > 0.5f ? r : 0.0f;
    if (! isGainReduction && peak > 0.02f && peak * h > r + 3.0f)
        shape.peakTop = h - peak * h;
    return shape;
}

void LevelMeter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto x = w / 2.0f - 2.0f;

    const auto colour = isGainReduction ? juce::Colour (lightModeActive ? 0xffd4820au : 0xffffb547u)
                                        : juce::Colour (lightModeActive ? 0xff1a1917u : 0xffffffffu);

    g.setColour (colour.withAlpha (lightModeActive ? 0.16f : 0.14f));
    g.fillRoundedRectangle (x, 0.0f, 4.0f, h, 2.0f);

    const auto r = juce::jlimit (0.0f, 1.0f, level) * h;

    if (r > 0.5f)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (x, isGainReduction ? 0.0f : h - r, 4.0f, r, std::min (r / 2.0f, 2.0f));
    }

    if (! isGainReduction && peak > 0.02f && peak * h > r + 3.0f)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0xcc));
        g.fillRoundedRectangle (x, h - peak * h, 4.0f, 2.0f, 1.0f);
    }
}
