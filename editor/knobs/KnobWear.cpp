/*
 * Makes the wear on a knob repeatable: rubbed spots along a pointer line, and a rim with three
 * chips. Each function seeds a generator of its own from the wear seed, so a repaint gives the
 * same marks. The shapes depend on the order in which the random numbers are drawn, so adding or
 * moving a draw changes how existing knobs look.
 */
#include "editor/knobs/KnobWear.h"

#include <cmath>

void fillPointerWear (juce::Graphics& g, int wearSeed, const PointerWear& wear,
                      juce::Colour colour, const juce::AffineTransform& transform)
{
    juce::Random random ((juce::int64) wearSeed);
    g.setColour (colour);

    for (int mark = 0; mark < 3; ++mark)
    {
        const auto u1 = random.nextFloat();
        const auto rightEdge = random.nextBool();
        const auto u3 = random.nextFloat();

        const auto xc = rightEdge ? wear.width / 2.0f : -wear.width / 2.0f;
        // With along at 0.12 the spots centre between 0.12 and 0.92 of the length. They hang over
        // the line's edge, so the callers set a clip first.
        const auto yc = wear.top + (wear.along + 0.8f * u1) * wear.length;
        const auto size = (wear.sizeBase + wear.sizeSpread * u3) * wear.width;

        juce::Path spot;

        for (int j = 0; j < 7; ++j)
        {
            const auto theta = (float) j * juce::MathConstants<float>::twoPi / 7.0f;
            const auto r = (0.5f + 0.6f * random.nextFloat()) * size;
            const juce::Point<float> vertex (xc + r * std::sin (theta), yc - r * std::cos (theta));

            if (j == 0)
                spot.startNewSubPath (vertex);
            else
                spot.lineTo (vertex);
        }

        spot.closeSubPath();
        g.fillPath (spot, transform);
    }
}

namespace
{
    struct Notch
    {
        float centre;     // clockwise from the pointer
        float halfWidth;
        float depthScale; // times the face radius
    };

    constexpr std::array<Notch, 3> notches { { { 0.95f, 0.16f, 0.115f },
                                               { 3.8f, 0.10f, 0.075f },
                                               { 5.45f, 0.06f, 0.045f } } };

    constexpr int outlineSteps = 720;
}

ChippedOutline makeChippedOutline (int wearSeed, float faceRadius)
{
    // Ragged depth profiles, one per chip, from their own generator.
    const auto profileSeed = (juce::int32) ((juce::uint32) wearSeed * 31u + 7u);
    // The seed is worked out in unsigned arithmetic, so a large one wraps round instead of
    // overflowing; seed 1 gives 38.
    juce::Random random ((juce::int64) profileSeed);
    std::array<std::array<float, 8>, 3> profiles {};

    // Entries 0 and 7 stay zero, so a chip starts and ends level with the rim.
    for (auto& profile : profiles)
        for (int j = 1; j <= 6; ++j)
            profile[(size_t) j] = 0.35f + 0.65f * random.nextFloat();

    ChippedOutline result;
    const auto r0 = faceRadius - 0.3f;
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    for (int i = 0; i <= outlineSteps; ++i)
    {
        const auto t = (float) i * twoPi / (float) outlineSteps;
        auto r = r0;

        for (size_t k = 0; k < notches.size(); ++k)
        {
            const auto& notch = notches[k];
            // The signed shortest way round from the notch centre, from -pi to pi, which also
            // holds across twelve o'clock.
            const auto e = std::remainder (t - notch.centre, twoPi);

            if (std::abs (e) < notch.halfWidth)
            {
                // u runs from 0 to 7 across the notch; at its centre it is 3.5, halfway between
                // entries 3 and 4. The limit of 6 keeps j + 1 inside the profile.
                const auto u = (e / notch.halfWidth * 0.5f + 0.5f) * 7.0f;
                const auto j = juce::jlimit (0, 6, (int) u);
                const auto& p = profiles[k];
                const auto depth = (p[(size_t) j] + (p[(size_t) j + 1] - p[(size_t) j]) * (u - (float) j))
                                   * (notch.depthScale * faceRadius);

                if (depth > 0.0f)
                {
                    // The radius is replaced, not lowered further, so the notches must not overlap
                    // for both to show in full.
                    r = r0 - depth;
                    result.chips[k].add ({ r * std::sin (t), -r * std::cos (t) });
                }
            }
        }

        const juce::Point<float> point (r * std::sin (t), -r * std::cos (t));

        if (i == 0)
            result.outline.startNewSubPath (point);
        else
            result.outline.lineTo (point);
    }

    result.outline.closeSubPath();
    return result;
}
