/*
 * Locates the folder of user presets and converts between preset names and the files that hold
 * them. fileFor turns a name into a path and yields an empty File for one it refuses; presetNameOf
 * goes the other way and asks fileFor to confirm that the name leads back to the same file.
 */
#include "engine/presets/PresetFolder.h"

#include "engine/QuorvelProcessor.h"

#include <cstring>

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
        // The move needs the parent folder in place, so only that is created, not the target.
        target.getParentDirectory().createDirectory();
        old.moveFileTo (target);
    }

    return target;
}

bool isAcceptableName (const juce::String& name)
{
    // An empty name passes here; presetNameOf tests for that itself.
    return ! name.containsAnyOf ("/\\");
}

juce::String cleanName (const juce::String& typed)
{
    auto cleaned = juce::File::createLegalFileName (typed.trim());

    if ((int) cleaned.getNumBytesAsUTF8() <= maxNameBytes)
        return cleaned;

    auto p = cleaned.getCharPointer();
    int bytes = 0;
    int characters = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c == 0)
            break;

        // The limit counts bytes but the cut counts characters: of 128 three-byte characters 78
        // fit, as 78 * 3 = 234 and one more would pass 235.
        const auto size = (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);

        if (bytes + size > maxNameBytes)
            break;

        bytes += size;
        ++characters;
    }

    return cleaned.substring (0, characters);
}

juce::String presetNameOf (const juce::File& folder, const juce::File& file)
{
    const auto fileName = file.getFileName();

    // Exact letter case: the framework's wildcard search ignores it.
    if (! fileName.endsWith (extension))
        return {};

    const auto name = fileName.dropLastCharacters ((int) std::strlen (extension));

    if (name.isEmpty() || fileFor (folder, name) != file)
        return {};

    return name;
}

juce::File fileFor (const juce::File& folder, const juce::String& name)
{
    if (folder.getFullPathName().isEmpty() || ! isAcceptableName (name))
        return {};

    // Built from the full path rather than getChildFile, which takes a leading '~' or a drive
    // letter as an absolute path.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + extension);

    // Making a File may tidy the path, so parent and name must both come out as they went in.
    if (file.getParentDirectory() != folder || file.getFileName() != name + extension)
        return {};

    return file;
}
} // namespace PresetFolder

juce::File QuorvelProcessor::getPresetFolder()
{
    // locate may move a folder, so it runs under the lock that saving and restoring state also
    // take.
    const juce::ScopedLock operation (presetOperationLock);
    return PresetFolder::locate();
}
