/*
 * Turns preset names into files inside one folder and back again. Names coming from outside pass
 * through fileFor, which yields an empty File for anything that would leave the folder, and the
 * folder scan sends what it finds through the same check. Listing shows names in their readable
 * form, so finding a preset tries the exact file first and then searches for a file whose readable
 * form matches. The folder is located afresh on each request, which may first move an older one
 * into place.
 */
#include "engine/presets/PresetFolder.h"

#include "engine/QuorvelProcessor.h"
#include "engine/presets/Utf8.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <vector>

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

    // Anything already at the target blocks the move, so two folders are never merged.
    if (! target.exists() && old.isDirectory())
    {
        // The move needs the parent to exist; the last folder itself must stay absent so that the
        // old one can take its place.
        target.getParentDirectory().createDirectory();
        old.moveFileTo (target);
    }

    return target;
}

bool isAcceptableName (const juce::String& name)
{
    // A backslash is legal in a Linux file name, but a file that has one is neither listed nor
    // found.
    return ! name.containsAnyOf ("/\\");
}

juce::String readableName (const juce::String& name, int maxBytes)
{
    std::vector<juce::juce_wchar> kept;
    // A kept character takes at least one byte, so maxBytes also bounds their number; the extra
    // place is for the terminator.
    kept.reserve ((std::size_t) juce::jmin (name.length(), maxBytes) + 1);
    int bytes = 0;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (! XmlScreen::isXmlCharacter ((std::uint32_t) c))
            continue;

        const auto size = (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);

        // Stops instead of skipping, so no shorter character from further on slips in. With the
        // default limit of 247 and 246 bytes kept, a two-byte character would make 248 and ends
        // the name.
        if (bytes + size > maxBytes)
            break;

        bytes += size;
        kept.push_back (c);
    }

    // Equal byte counts mean that nothing was dropped or cut.
    if ((std::size_t) bytes == name.getNumBytesAsUTF8())
        return name;

    kept.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (kept.data()));
}

juce::String cleanName (const juce::String& typed)
{
    // The first pass has no byte limit and only filters. The cut to 235 bytes comes last, because
    // 128 characters can still take up to 512 bytes.
    const auto legal = juce::File::createLegalFileName (readableName (typed.trim(), std::numeric_limits<int>::max()));
    return readableName (legal, maxNameBytes);
}

namespace
{
    // Calls visit (name, file) for each preset file in the folder whose name passes the checks
    // that need no look at the file itself. Reads the folder directly: the framework's listing
    // copies a name that is not well-formed UTF-8 past the end of its buffer.
    template <typename Visit>
    void forEachPresetName (const juce::File& folder, Visit&& visit)
    {
        const auto path = folder.getFullPathName();

        if (path.isEmpty())
            return;

        DIR* const dir = ::opendir (path.toRawUTF8());

        // A missing or unreadable folder counts as one without presets.
        if (dir == nullptr)
            return;

        const auto extensionBytes = std::strlen (extension);

        while (const auto* entry = ::readdir (dir))
        {
            const auto* raw = entry->d_name;
            const auto length = std::strlen (raw);
            const auto* bytes = reinterpret_cast<const unsigned char*> (raw);

            // The length test comes first: it keeps the subtraction from wrapping and skips a file
            // called just ".quorvel". Case matters in the comparison.
            if (length <= extensionBytes || std::memcmp (raw + length - extensionBytes, extension, extensionBytes) != 0
                || ! Utf8::isWellFormed (bytes, bytes + length))
                continue;

            // "Lead.quorvel" has 12 bytes, 8 of them extension, which leaves "Lead".
            const auto name = juce::String::fromUTF8 (raw, (int) (length - extensionBytes));
            const auto file = fileFor (folder, name);

            if (file != juce::File())
                visit (name, file);
        }

        ::closedir (dir);
    }

    bool isPresetFile (const juce::File& file)
    {
        return SafeFiles::isRegularFileWithin (file, maxFileBytes);
    }
} // namespace

juce::StringArray listNames (const juce::File& folder)
{
    std::vector<juce::String> found;

    forEachPresetName (folder,
                       [&] (const juce::String& name, const juce::File& file)
                       {
                           // Different files can share a readable name when they differ only in
                           // dropped characters; the list then shows one entry for them.
                           auto readable = readableName (name);

                           if (readable.isNotEmpty() && isPresetFile (file))
                               found.push_back (std::move (readable));
                       });

    // Each name once, in linear time after the sort; then the natural order.
    std::sort (found.begin(), found.end());
    found.erase (std::unique (found.begin(), found.end()), found.end());

    juce::StringArray names;
    names.ensureStorageAllocated ((int) found.size());

    for (auto& name : found)
        names.add (std::move (name));

    names.sortNatural();
    return names;
}

juce::File findFile (const juce::File& folder, const juce::String& name)
{
    const auto exact = fileFor (folder, name);

    if (exact == juce::File())
        return {};

    // An exact match wins over any file that merely reads the same.
    if (isPresetFile (exact))
        return exact;

    juce::File first;

    forEachPresetName (folder,
                       [&] (const juce::String& other, const juce::File& file)
                       {
                           // The folder is read in no fixed order, so the smallest path is kept to
                           // give the same answer each time. This cheap test also spares later
                           // files the look at the disk.
                           const auto before = first == juce::File()
                                               || std::strcmp (file.getFullPathName().toRawUTF8(), first.getFullPathName().toRawUTF8()) < 0;

                           if (before && readableName (other) == name && isPresetFile (file))
                               first = file;
                       });

    return first;
}

juce::File fileFor (const juce::File& folder, const juce::String& name)
{
    if (folder.getFullPathName().isEmpty() || ! isAcceptableName (name))
        return {};

    // Built from the full path rather than getChildFile, which takes a leading '~' or a drive
    // letter as an absolute path.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + extension);

    // Asks File where the path really ended up; if it rewrote the parent or the name, the result
    // is refused.
    if (file.getParentDirectory() != folder || file.getFileName() != name + extension)
        return {};

    return file;
}
} // namespace PresetFolder

juce::File QuorvelProcessor::getPresetFolder()
{
    // Locating can move a folder, so the test and the move must not run in two calls at once.
    const juce::ScopedLock operation (presetOperationLock);
    return PresetFolder::locate();
}
