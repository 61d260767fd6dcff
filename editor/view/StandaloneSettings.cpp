#include "editor/view/StandaloneSettings.h"

#include "engine/presets/SafeFiles.h"
#include "engine/presets/StoredNumbers.h"
#include "engine/presets/XmlScreen.h"

#include <cstdio>

namespace StandaloneSettings
{
namespace
{
    // The framework's own base64 alphabet.
    const char* const base64Characters = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    // A value the framework parses as XML (the "audioSetup" value when read, every value when
    // the file is saved): its parser reads no further unless the first character after any
    // white space is '<', so a path or a name holding one is free text.
    bool isSafeValueText (const juce::String& text)
    {
        return *text.getCharPointer().findEndOfWhitespace() != '<' || XmlScreen::accepts (text.toRawUTF8(), text.getNumBytesAsUTF8(), XmlScreen::settingsBounds);
    }

    // The only values the framework reads as numbers: the window's position and the input mute
    // at the top, the buffer size and the sample rate in the device setup. Everything else is
    // free text, device names included.
    bool isReadAsNumber (const juce::String& name)
    {
        return name == "windowX" || name == "windowY" || name == "shouldMuteInput";
    }

    bool hasSafeDeviceNumbers (const juce::String& setupText)
    {
        // Not XML at all: the framework finds no device setup in it.
        const auto setup = XmlScreen::parse (setupText.toRawUTF8(), setupText.getNumBytesAsUTF8(), XmlScreen::settingsBounds);

        if (setup == nullptr)
            return true;

        for (const auto* attribute : { "audioDeviceBufferSize", "audioDeviceRate" })
            if (! StoredNumbers::isSafeForFrameworkReaders (setup->getStringAttribute (attribute)))
                return false;

        return true;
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

        if (name == "filterState" && text.isNotEmpty() && ! isSoundStoredState (text))
            return false;

        if (name == "audioSetup" && ! hasSafeDeviceNumbers (text))
            return false;

        if (isReadAsNumber (name) && ! StoredNumbers::isSafeForFrameworkReaders (text))
            return false;
    }

    return true;
}

bool renameEntry (const juce::File& from, const juce::File& to)
{
    return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

juce::String Outcome::describe (const juce::File& settingsFile) const
{
    switch (state)
    {
        case State::setAside:
            return "Quorvel: the settings file could not be read; it was kept as " + aside.getFullPathName();
        case State::leftInPlace:
            return "Quorvel: the settings file could not be read, nor moved aside; " + settingsFile.getFullPathName()
                   + " was left as it is, and this session starts with default settings that are not saved";
        case State::readable:
            break;
    }

    return {};
}

Outcome setAsideIfDamaged (const juce::File& settingsFile, const Rename& rename)
{
    if (settingsFile.getFullPathName().isEmpty() || isSafeToRead (settingsFile))
        return {};

    const auto aside = juce::File (settingsFile.getFullPathName() + ".bad").getNonexistentSibling (false);

    if (! rename (settingsFile, aside))
        return { Outcome::State::leftInPlace, {} };

    return { Outcome::State::setAside, aside };
}

ApplicationSettings::ApplicationSettings (const juce::PropertiesFile::Options& options, const Rename& rename)
    : checked (setAsideIfDamaged (options.getDefaultFile(), rename))
{
    if (checked.state != Outcome::State::leftInPlace)
        file = std::make_unique<juce::PropertiesFile> (options);
}

ApplicationSettings::~ApplicationSettings() = default;

juce::PropertySet& ApplicationSettings::get()
{
    if (file != nullptr)
        return *file;

    return sessionOnly;
}

void ApplicationSettings::saveIfNeeded()
{
    if (file != nullptr)
        file->saveIfNeeded();
}
} // namespace StandaloneSettings
