#include "editor/view/StandaloneSettings.h"

#include "engine/presets/SafeFiles.h"
#include "engine/presets/StoredNumbers.h"
#include "engine/presets/XmlScreen.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdio>

namespace StandaloneSettings
{
namespace
{
    // The framework's own base64 alphabet.
    const char* const base64Characters = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    // A value the framework parses as XML (the "audioSetup" value when read, every value when
    // the file is saved): text without '<' is refused by the parser at once.
    bool isSafeValueText (const juce::String& text)
    {
        return ! text.containsChar ('<') || XmlScreen::accepts (text.toRawUTF8(), text.getNumBytesAsUTF8(), XmlScreen::settingsBounds);
    }
} // namespace

bool isSoundStoredState (const juce::String& text)
{
    const auto dot = text.indexOfChar ('.');

    if (dot < 1 || dot > 9 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return false;

    const auto size = (juce::int64) text.substring (0, dot).getLargeIntValue();
    const auto maxSize = (juce::int64) XmlScreen::stateBounds.maxBytes + 9;

    if (size <= 0 || size > maxSize)
        return false;

    const auto characters = text.substring (dot + 1);

    if ((juce::int64) characters.length() != ((size * 8) + 5) / 6 || ! characters.containsOnly (base64Characters))
        return false;

    juce::MemoryBlock block;

    return block.fromBase64Encoding (text) && block.getSize() == (size_t) size
           && XmlScreen::parseBinary (block.getData(), (int) block.getSize()) != nullptr;
}

bool isSafeToRead (const juce::File& settingsFile)
{
    // Not there at all (and not a dangling link): the framework starts a new one.
    if (! settingsFile.exists() && ! settingsFile.isSymbolicLink())
        return true;

    const auto content = SafeFiles::readRegularFile (settingsFile, XmlScreen::settingsBounds.maxBytes);

    if (! content.has_value())
        return false;

    const auto xml = XmlScreen::parse (*content, XmlScreen::settingsBounds);

    // What the framework writes: a PROPERTIES element of VALUE children.
    if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
        return false;

    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = value->getStringAttribute ("name");
        const auto text = value->getFirstChildElement() != nullptr
                              ? value->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                              : value->getStringAttribute ("val");

        if (! isSafeValueText (text))
            return false;

        if (name == "filterState")
        {
            if (text.isNotEmpty() && ! isSoundStoredState (text))
                return false;
        }
        else if (! StoredNumbers::isSafeForFrameworkReaders (text))
        {
            return false; // read as numbers: window position, device rate and buffer size
        }
    }

    return true;
}

juce::File setAsideIfDamaged (const juce::File& settingsFile)
{
    if (settingsFile.getFullPathName().isEmpty() || isSafeToRead (settingsFile))
        return {};

    const auto aside = juce::File (settingsFile.getFullPathName() + ".bad").getNonexistentSibling (false);

    // A rename moves a link or a pipe itself, never what it leads to.
    if (std::rename (settingsFile.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
        return {};

    return aside;
}
} // namespace StandaloneSettings
