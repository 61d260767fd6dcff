/*
 * Maps presets to the item ids in PresetItemIds, fills the box with them and keeps its selection
 * in step. Ids come from list positions, so the box must be refilled when the user preset names
 * change.
 */
#include "editor/widgets/PresetList.h"

namespace PresetList
{
int selectedPresetId (juce::AudioProcessor& programs,
                      const juce::String& currentUserPreset,
                      const juce::StringArray& userPresetNames)
{
    if (currentUserPreset.isNotEmpty() && ! userPresetNames.isEmpty())
    {
        // The false makes the match case-sensitive; an unlisted name falls through to the factory
        // program, where program 3 gives id 4.
        const auto index = userPresetNames.indexOf (currentUserPreset, false);

        if (index >= 0)
            return PresetItemIds::firstUser + index;
    }

    return programs.getCurrentProgram() + PresetItemIds::firstFactory;
}

void fillItems (PresetBox& box, juce::AudioProcessor& programs, const juce::StringArray& userPresetNames)
{
    box.clear (juce::dontSendNotification);

    // Factory ids must stay below savePreset, which leaves room for 899 programs.
    for (int i = 0; i < programs.getNumPrograms(); ++i)
    {
        const auto name = programs.getProgramName (i);

        // The framework's addItem would refuse an empty text anyway; checking here keeps
        // debug builds quiet.
        if (name.isNotEmpty())
            box.addItem (name, PresetItemIds::firstFactory + i);
    }

    if (! userPresetNames.isEmpty())
    {
        box.addSeparator();
        box.addSectionHeading ("MY PRESETS");

        // Skipped empty names still use up their index, so ids agree with selectedPresetId: index
        // 2 is 1003 either way.
        for (int i = 0; i < userPresetNames.size(); ++i)
            if (userPresetNames[i].isNotEmpty())
                box.addItem (userPresetNames[i], PresetItemIds::firstUser + i);
    }

    box.addSeparator();
    box.addItem ("Save preset...", PresetItemIds::savePreset);
    box.addItem ("Show preset folder", PresetItemIds::showFolder);
}

void showSelection (PresetBox& box, int id)
{
    if (id != box.getSelectedId())
        box.setSelectedId (id, juce::dontSendNotification);
}

void itemChosen (PresetBox& box, int id)
{
    // Setting the id already selected would send no notification, hence the direct onChange call.
    if (id != box.getSelectedId() || PresetItemIds::isAction (id))
        box.setSelectedId (id, juce::sendNotificationSync);
    else if (box.onChange)
        box.onChange();
}
} // namespace PresetList
