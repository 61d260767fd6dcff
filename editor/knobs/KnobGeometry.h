#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Every knob is lit from the upper left; this is the angle of that light.
namespace KnobLight
{
    constexpr float angle = -0.65f;
    inline const float sine = std::sin (angle);
    inline const float cosine = std::cos (angle);
}

// Where a knob sits inside its slider and how far it is turned. Angles are
// clockwise from twelve o'clock.
struct KnobGeometry
{
    KnobGeometry (int x, int y, int width, int height, float pointerAngle);

    juce::Point<float> pointAt (float theta, float radius) const noexcept
    {
        return { cx + radius * std::sin (theta), cy - radius * std::cos (theta) };
    }

    // Towards the light, and away from it, at a distance from the centre.
    juce::Point<float> lightPoint (float distance) const noexcept
    {
        return { cx + distance * KnobLight::sine, cy - distance * KnobLight::cosine };
    }

    juce::Point<float> farPoint (float distance) const noexcept
    {
        return { cx - distance * KnobLight::sine, cy + distance * KnobLight::cosine };
    }

    juce::Rectangle<float> circle (float radius) const noexcept
    {
        return { cx - radius, cy - radius, 2.0f * radius, 2.0f * radius };
    }

    float side;         // the square the knob is drawn in
    float outerRadius;  // half of that square
    float cx, cy;
    float angle;        // pointer angle
    float faceRadius;   // radius of the knob body, once the scale has been laid out
    juce::AffineTransform transform; // the knob's own frame (pointer along -y) into the slider
};
