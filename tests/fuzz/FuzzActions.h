#pragma once

// What one fuzz input does, shared by the fuzz targets and by the tests that replay their
// finds: each returns false when the processor's output is not finite afterwards.
#include "editor/view/StandaloneSettings.h"
#include "engine/QuorvelProcessor.h"
#include "engine/presets/XmlScreen.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace FuzzActions
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 256;

inline void prepare (QuorvelProcessor& processor)
{
    processor.setPlayConfigDetails (1, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

// One block of a loud low E with a little noise, processed; true when every sample is finite.
inline bool processBlockIsFinite (QuorvelProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random noise (1);

    for (int i = 0; i < blockSize; ++i)
        buffer.setSample (0, i, 0.8f * std::sin (2.0f * juce::MathConstants<float>::pi * 41.2f * (float) i / (float) sampleRate)
                                    + 0.01f * (noise.nextFloat() - 0.5f));

    buffer.clear (1, 0, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

inline bool restoreState (QuorvelProcessor& processor, const std::uint8_t* data, std::size_t size)
{
    processor.setStateInformation (data, (int) juce::jmin (size, (std::size_t) std::numeric_limits<int>::max()));
    return processBlockIsFinite (processor);
}

// Restores the bytes, then writes the state and restores that in a second processor, as a host
// does when it saves and reopens a project: the written block must pass the screen, give the
// second processor the same values and be written again byte for byte. False when it does not,
// or when the output is not finite.
inline bool restoreStateAndReopen (QuorvelProcessor& processor, QuorvelProcessor& reopened, const std::uint8_t* data, std::size_t size)
{
    if (! restoreState (processor, data, size))
        return false;

    juce::MemoryBlock written;
    processor.getStateInformation (written);

    if (XmlScreen::parseBinary (written.getData(), (int) written.getSize()) == nullptr)
        return false;

    reopened.setStateInformation (written.getData(), (int) written.getSize());
    juce::MemoryBlock again;
    reopened.getStateInformation (again);

    const auto& parameters = processor.getParameters();
    const auto& others = reopened.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i]->getValue() != others[i]->getValue())
            return false;

    return again == written && processor.getUserPresetName() == reopened.getUserPresetName()
           && processor.getCurrentProgram() == reopened.getCurrentProgram() && processor.editorScale.load() == reopened.editorScale.load();
}

// Writes the bytes as the preset "Fuzz" in the processor's preset folder, loads it, and lists
// the folder and restores a state that names it, as a host would on opening a project.
inline bool loadPresetFile (QuorvelProcessor& processor, const std::uint8_t* data, std::size_t size)
{
    const auto folder = processor.getPresetFolder();
    folder.createDirectory();
    folder.getChildFile ("Fuzz.quorvel").replaceWithData (data, size);

    processor.loadUserPreset ("Fuzz");
    processor.getUserPresetNames();
    processor.isPresetModified();

    const char state[] = "<STATE userPreset=\"Fuzz\"/>";
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) sizeof (state) - 1);
    out.write (state, sizeof (state));
    out.flush();
    processor.setStateInformation (block.getData(), (int) block.getSize());

    return processBlockIsFinite (processor);
}

// Every text the screen accepts goes to the framework's parser, which must return. The
// settings bounds are the widest of the three kinds.
inline bool screenThenParse (const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);

    if (XmlScreen::accepts (text, size, XmlScreen::settingsBounds))
        XmlScreen::parse (text, size, XmlScreen::settingsBounds);

    return true;
}
// The bytes as the standalone's settings file in folder: when the check finds it safe, the
// framework reads it as the application does at start (the file, its device setup, the stored
// state handed to the processor) and writes it back as it does at quit; otherwise it must
// have been moved aside.
inline bool readSettingsFile (QuorvelProcessor& processor, const juce::File& folder, const std::uint8_t* data, std::size_t size)
{
    const auto file = folder.getChildFile ("Quorvel.settings");
    folder.deleteRecursively();
    folder.createDirectory();
    file.replaceWithData (data, size);

    if (StandaloneSettings::setAsideIfDamaged (file).state != StandaloneSettings::Outcome::State::readable)
        return ! file.exists();

    juce::PropertiesFile::Options options;
    options.applicationName = "Quorvel";
    options.filenameSuffix = ".settings";
    options.folderName = folder.getFullPathName();
    juce::PropertiesFile settings (options);

    settings.getXmlValue ("audioSetup");
    juce::MemoryBlock state;

    if (state.fromBase64Encoding (settings.getValue ("filterState")) && state.getSize() > 0)
        processor.setStateInformation (state.getData(), (int) state.getSize());

    settings.setValue ("windowX", 1);
    settings.save();
    return processBlockIsFinite (processor);
}
} // namespace FuzzActions
