/*
 * Offers the compiled-in presets to the host as its programs. Choosing one collects the row's
 * values as parameter targets under the preset lock and writes them to the parameters once the
 * lock is released.
 */
#include "engine/presets/FactoryPresets.h"
#include "engine/QuorvelProcessor.h"

int QuorvelProcessor::getNumPrograms()
{
    return (int) factoryPresets.size();
}

int QuorvelProcessor::getCurrentProgram()
{
    return currentProgram.load();
}

bool QuorvelProcessor::isProgramInRange (int index)
{
    // Read as unsigned so that negative indices fall out of range too.
    return (unsigned int) index < (unsigned int) getNumPrograms() && (size_t) index < factoryPresets.size();
}

const juce::String QuorvelProcessor::getProgramName (int index)
{
    if (! isProgramInRange (index))
        return {};

    return factoryPresets[(size_t) index].name;
}

void QuorvelProcessor::setCurrentProgram (int index)
{
    // An index outside 0 to 5 leaves the program, the preset name and the parameters as they are.
    if (! isProgramInRange (index))
        return;

    ParameterTargets targets;
    unsigned int operation = 0;

    {
        const juce::ScopedLock lock (presetOperationLock);
        const auto& row = factoryPresets[(size_t) index];

        currentProgram = index;
        // A factory program replaces the user preset, so its name is cleared along with the change
        // of index.
        setUserPresetName ({});

        namespace ids = ParameterIds;
        addPlainTarget (targets, ids::comp, row.comp);
        addPlainTarget (targets, ids::ampDrive, row.ampDrive);
        addPlainTarget (targets, ids::ampBass, row.ampBass);
        addPlainTarget (targets, ids::ampTreble, row.ampTreble);
        addPlainTarget (targets, ids::ampPresence, row.ampPresence);
        addPlainTarget (targets, ids::grind, row.grind);
        addPlainTarget (targets, ids::scoop, row.scoop);
        // Targets are numbers, so a switch goes in as 1 or 0.
        addPlainTarget (targets, ids::grindOn, row.grindOn ? 1.0 : 0.0);
        addPlainTarget (targets, ids::cab, row.cab ? 1.0 : 0.0);

        // Drawn under the same lock as the targets, so that number, program and name belong to one
        // change.
        operation = beginOperation();
        capturePresetSnapshot();
    }

    writeParameters (targets, operation, false);
}
