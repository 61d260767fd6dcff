/*
 * Offers the compiled-in preset table to the host as its programs, with the row number as the
 * program index. An index outside the table yields an empty name or leaves the present program
 * alone.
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

// With 6 rows, -1 becomes 4294967295 and fails the comparison.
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
    if (! isProgramInRange (index))
        return;

    // State saves and restores take the same lock, so neither meets a half-applied program.
    const juce::ScopedLock operation (presetOperationLock);
    const auto& row = factoryPresets[(size_t) index];

    currentProgram = index;
    setUserPresetName ({});

    namespace ids = ParameterIds;
    setPlainValue (ids::comp, row.comp);
    setPlainValue (ids::ampDrive, row.ampDrive);
    setPlainValue (ids::ampBass, row.ampBass);
    setPlainValue (ids::ampTreble, row.ampTreble);
    setPlainValue (ids::ampPresence, row.ampPresence);
    setPlainValue (ids::grind, row.grind);
    setPlainValue (ids::scoop, row.scoop);
    setPlainValue (ids::grindOn, row.grindOn ? 1.0 : 0.0);
    setPlainValue (ids::cab, row.cab ? 1.0 : 0.0);

    // The snapshot comes after all nine controls are set.
    capturePresetSnapshot();
}
