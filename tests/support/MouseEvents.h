/*
 * Builds mouse events by hand, all on one basis: the event's component and its originating
 * component are the same, so both positions are read in that component's coordinates. pressAt is
 * the case where the pointer has not moved since the press.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mouse event on a component, for calling its mouse handlers directly in off-screen tests.
inline juce::MouseEvent mouseEventAt (juce::Component& component,
                                      juce::Point<float> position,
                                      juce::Point<float> downAt,
                                      juce::ModifierKeys modifiers = {})
{
    const auto now = juce::Time::getCurrentTime();
    // The event time and the press time are the same, so the press has lasted no time, and it
    // counts as one click. The last argument marks a drag: position (10, 5) with downAt (10, 20)
    // is a drag, equal points are not.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             downAt,
             now,
             1,
             position != downAt };
}

inline juce::MouseEvent pressAt (juce::Component& component,
                                 juce::Point<int> position,
                                 juce::ModifierKeys modifiers = {})
{
    const auto p = position.toFloat();
    return mouseEventAt (component, p, p, modifiers);
}
