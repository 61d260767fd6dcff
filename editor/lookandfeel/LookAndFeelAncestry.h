#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** True for a button drawn in the panel style: a child of the main view, or anywhere inside the
    settings or audio panel. */
bool isThemedButton (const juce::Component& button);

/** True when an AudioPanel is among the component's ancestors above its parent (the labels
    nested inside the device chooser). */
bool isNestedInAudioPanel (const juce::Component& component);
