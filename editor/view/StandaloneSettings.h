#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

// The standalone application's settings file is read by the framework, which parses it and
// every XML value in it without a screen and decodes the stored state by a size it trusts.
// A damaged file would stop the application at every start, so it is checked first.
namespace StandaloneSettings
{
// Whether the framework can read the file safely: missing, or a regular file of bounded size
// holding screened XML, whose values the framework parses, decodes or reads as numbers are
// sound too.
bool isSafeToRead (const juce::File& settingsFile);

// Whether text is a block as MemoryBlock::toBase64Encoding writes it ("size.chars", the
// count of characters matching the size) around a state that passes the XML screen.
bool isSoundStoredState (const juce::String& text);

// Gives a folder entry a new name in the same folder; false when that failed. A link or a pipe
// is renamed itself, never what it leads to.
using Rename = std::function<bool (const juce::File& from, const juce::File& to)>;
bool renameEntry (const juce::File& from, const juce::File& to);

// What the check did with the settings file.
struct Outcome
{
    enum class State
    {
        readable, // the framework may read it (or start a new one)
        setAside, // damaged, moved to aside
        leftInPlace // damaged and could not be moved: it must not be read, nor written over
    };

    State state = State::readable;
    juce::File aside;

    // The line the application logs about it; empty for a readable file.
    juce::String describe (const juce::File& settingsFile) const;
};

// Moves a file that is not safe to read aside, beside it as "<name>.bad" (or a free variant
// of that name), so that the application starts with defaults and nothing is lost.
Outcome setAsideIfDamaged (const juce::File& settingsFile, const Rename& rename = renameEntry);

// The settings the application runs with: its settings file after the check, or, when a
// damaged file could not be moved aside, defaults kept for this session only, so that the
// file is neither read nor written over.
class ApplicationSettings final
{
public:
    explicit ApplicationSettings (const juce::PropertiesFile::Options& options, const Rename& rename = renameEntry);
    ~ApplicationSettings();

    juce::PropertySet& get();
    const Outcome& outcome() const { return checked; }
    void saveIfNeeded();

private:
    Outcome checked;
    std::unique_ptr<juce::PropertiesFile> file;
    juce::PropertySet sessionOnly;

    JUCE_DECLARE_NON_COPYABLE (ApplicationSettings)
};
} // namespace StandaloneSettings
