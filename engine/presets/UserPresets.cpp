/*
 * Saves, loads and compares named sets of parameter values. A save writes the stored parameters as
 * PARAM children of one XML element; a load turns such children into targets for writeParameters.
 * Both then call capturePresetSnapshot, which records the values that isPresetModified later holds
 * against the present ones. presetOperationLock spans the file work, while presetMemberLock guards
 * just the name and the snapshot for short moments; where both are held, the operation lock is
 * taken first, and new code has to keep that order.
 */
#include "engine/presets/FactoryPresets.h"
#include "engine/presets/PresetFolder.h"
#include "engine/presets/SafeFiles.h"
#include "engine/presets/StoredNumbers.h"
#include "engine/presets/XmlScreen.h"
#include "engine/QuorvelProcessor.h"

#include <cmath>

namespace
{
bool isParamElement (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase ("PARAM");
}

// The normalised value is limited first, so a parameter reporting 1.2 converts as 1.0 and the
// result stays within the parameter's range.
float currentPlainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue()));
}

// The element of a preset file, or null for anything but a small regular file that passes
// the XML screen (pipes, devices, huge or hostile files).
std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
{
    if (const auto content = SafeFiles::readRegularFile (file, PresetFolder::maxFileBytes))
        return XmlScreen::parse (*content, XmlScreen::presetBounds);

    return {};
}
} // namespace

// Saving, loading and the snapshot all ask this, so a preset neither changes input and output nor
// counts as modified because of them. An empty id passes.
bool QuorvelProcessor::isStoredParameter (const juce::String& id)
{
    return id != ParameterIds::input && id != ParameterIds::output;
}

void QuorvelProcessor::setPlainValue (const juce::String& id, double value)
{
    ParameterTargets targets;
    addPlainTarget (targets, id, value);
    writeParameters (targets, beginOperation(), false);
}

juce::String QuorvelProcessor::getUserPresetName() const
{
    // The copy is made while the lock is held, so the caller's string does not depend on later
    // changes.
    const juce::ScopedLock lock (presetMemberLock);
    return userPresetName;
}

void QuorvelProcessor::setUserPresetName (const juce::String& name)
{
    const juce::ScopedLock lock (presetMemberLock);
    userPresetName = name;
}

juce::NamedValueSet QuorvelProcessor::getPresetSnapshot() const
{
    const juce::ScopedLock lock (presetMemberLock);
    return presetSnapshot;
}

juce::StringArray QuorvelProcessor::getUserPresetNames()
{
    return PresetFolder::listNames (getPresetFolder());
}

bool QuorvelProcessor::saveUserPreset (const juce::String& name)
{
    // capturePresetSnapshot takes this lock again further down, which works because a JUCE
    // critical section may be re-entered by the thread that holds it.
    const juce::ScopedLock operation (presetOperationLock);

    const auto cleaned = PresetFolder::cleanName (name);

    if (cleaned.isEmpty())
        return false;

    const auto folder = getPresetFolder();
    const auto file = PresetFolder::fileFor (folder, cleaned);

    if (file == juce::File())
        return false;

    juce::XmlElement root ("QUORVEL_PRESET");
    root.setAttribute ("name", cleaned);

    for (auto* p : getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (parameter == nullptr || ! isStoredParameter (parameter->getParameterID()))
            continue;

        auto* child = root.createNewChildElement ("PARAM");
        child->setAttribute ("id", parameter->getParameterID());
        child->setAttribute ("value", (double) currentPlainValue (*parameter));
    }

    if (! folder.createDirectory().wasOk())
        return false;

    // Writing would replace an empty folder of that name; refuse instead.
    if (file.isDirectory())
        return false;

    // The framework's own file writer reports success after a short write.
    const auto text = root.toString();

    if (! SafeFiles::writeReplacing (file, text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return false;

    // Reached only after the file is written, so a failed save keeps the old name and snapshot.
    // The name has to be set first, since the capture finds its file through it.
    setUserPresetName (cleaned);
    capturePresetSnapshot();
    return true;
}

bool QuorvelProcessor::loadUserPreset (const juce::String& name)
{
    ParameterTargets targets;
    unsigned int operation = 0;

    {
        const juce::ScopedLock lock (presetOperationLock);

        const auto file = PresetFolder::findFile (getPresetFolder(), name);

        if (file == juce::File())
            return false;

        const auto xml = readPresetXml (file);

        // Up to here nothing has changed, so a missing, unreadable or foreign file leaves the
        // name, the snapshot and the parameters as they were.
        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("QUORVEL_PRESET"))
            return false;

        for (auto* child : xml->getChildIterator())
        {
            if (! isParamElement (*child))
                continue;

            const auto id = child->getStringAttribute ("id");

            if (isStoredParameter (id))
                addPlainTarget (targets, id, StoredNumbers::readDouble (child->getStringAttribute ("value")));
        }

        setUserPresetName (name);
        // Taken under the lock, so that the name, the operation and the snapshot belong to the
        // same load.
        operation = beginOperation();
        capturePresetSnapshot();
    }

    // Runs after the lock's scope has ended, so nothing that the parameter changes set off is run
    // with presetOperationLock held by this call.
    writeParameters (targets, operation, false);
    return true;
}

void QuorvelProcessor::capturePresetSnapshot()
{
    const juce::ScopedLock operation (presetOperationLock);

    // Filled locally and moved into the member at the end, so isPresetModified never waits for the
    // file. A named preset whose file is gone or unreadable gives an empty snapshot, not the
    // factory row.
    juce::NamedValueSet snapshot;
    const auto name = getUserPresetName();

    if (name.isNotEmpty())
    {
        const auto file = PresetFolder::findFile (getPresetFolder(), name);

        if (file != juce::File())
        {
            if (const auto xml = readPresetXml (file))
            {
                for (auto* child : xml->getChildIterator())
                {
                    if (! isParamElement (*child))
                        continue;

                    const auto id = child->getStringAttribute ("id");
                    // For a repeated id the last usable value stays, because set replaces the
                    // earlier one.
                    const auto value = StoredNumbers::readDouble (child->getStringAttribute ("value"));

                    // Only NaN counts as absent; an infinity stays and shows as modified.
                    if (id.isNotEmpty() && isStoredParameter (id) && ! std::isnan (value))
                        snapshot.set (id, value);
                }
            }
        }
    }
    else if (isProgramInRange (currentProgram.load()))
    {
        namespace ids = ParameterIds;
        const auto& row = factoryPresets[(size_t) currentProgram.load()];
        snapshot.set (ids::comp, (double) row.comp);
        snapshot.set (ids::ampDrive, (double) row.ampDrive);
        snapshot.set (ids::ampBass, (double) row.ampBass);
        snapshot.set (ids::ampTreble, (double) row.ampTreble);
        snapshot.set (ids::ampPresence, (double) row.ampPresence);
        snapshot.set (ids::grind, (double) row.grind);
        snapshot.set (ids::scoop, (double) row.scoop);
        snapshot.set (ids::grindOn, row.grindOn ? 1.0 : 0.0);
        snapshot.set (ids::cab, row.cab ? 1.0 : 0.0);
    }

    const juce::ScopedLock lock (presetMemberLock);
    presetSnapshot = std::move (snapshot);
}

bool QuorvelProcessor::isPresetModified() const
{
    const juce::ScopedLock lock (presetMemberLock);

    // An empty snapshot skips the loop and reads as unmodified.
    for (const auto& entry : presetSnapshot)
    {
        const auto* parameter = apvts.getParameter (entry.name.toString());

        if (parameter == nullptr)
            continue;

        // The tolerance is in plain units: against a stored 5.0, a present 5.004 counts as equal
        // and 5.01 as modified.
        if (std::abs (currentPlainValue (*parameter) - (float) (double) entry.value) > 0.006f)
            return true;
    }

    return false;
}
