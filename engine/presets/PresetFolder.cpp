#include "engine/presets/PresetFolder.h"

#include "engine/QuorvelProcessor.h"

namespace PresetFolder
{
juce::File locate()
{
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    // An empty base would put the presets at the root of the file system.
    if (base.getFullPathName().isEmpty())
        return {};

    const auto presets = base.getChildFile ("Audio").getChildFile ("Presets");
    const auto target = presets.getChildFile ("Zorminta").getChildFile ("Quorvel");
    const auto old = presets.getChildFile ("Quorvel");

    if (! target.exists() && old.isDirectory())
    {
        target.getParentDirectory().createDirectory();
        old.moveFileTo (target);
    }

    return target;
}

bool isAcceptableName (const juce::String& name)
{
    return ! name.containsAnyOf ("/\\");
}

juce::File fileFor (const juce::File& folder, const juce::String& name)
{
    if (folder.getFullPathName().isEmpty() || ! isAcceptableName (name))
        return {};

    // Built from the full path rather than getChildFile, which takes a leading '~' or a drive
    // letter as an absolute path.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + extension);

    if (file.getParentDirectory() != folder || file.getFileName() != name + extension)
        return {};

    return file;
}
} // namespace PresetFolder

juce::File QuorvelProcessor::getPresetFolder()
{
    const juce::ScopedLock operation (presetOperationLock);
    return PresetFolder::locate();
}
