#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/widgets/PresetBox.h"

// How the main view fills the preset box and keeps its selection on the current preset.
namespace PresetList
{
// The menu item id of the current preset: the user preset when its name is listed,
// else the current factory program.
int selectedPresetId (juce::AudioProcessor& programs,
                      const juce::String& currentUserPreset,
                      const juce::StringArray& userPresetNames);

// Refills the box: factory programs, the user presets under "MY PRESETS" when there are
// any, then the two actions. Leaves the box with no selection.
void fillItems (PresetBox& box, juce::AudioProcessor& programs, const juce::StringArray& userPresetNames);

// Selects id without a change notification when the box shows something else.
void showSelection (PresetBox& box, int id);

// The view's onItemChosen: a different item (or an action) goes through the box's change
// notification; the item already selected runs onChange directly so it is applied again.
void itemChosen (PresetBox& box, int id);
} // namespace PresetList
