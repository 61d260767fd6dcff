/*
 * Constructs the processor with a mono input, a stereo output and its parameter tree, and answers
 * the host's fixed questions about name, MIDI, tail and editor. It also decides which channel
 * layouts the host may choose, and provides the factory function through which JUCE creates the
 * plug-in.
 */
#include "engine/QuorvelProcessor.h"

#include "editor/view/QuorvelEditor.h"

#include <limits>

QuorvelProcessor::QuorvelProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::mono(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "STATE", createParameterLayout())
{
    // NaN compares unequal to every number, so no entry starts out looking like a parameter value.
    for (auto& value : valuesToReport)
        value.store (std::numeric_limits<float>::quiet_NaN());

    capturePresetSnapshot();
}

QuorvelProcessor::~QuorvelProcessor() = default;

const juce::String QuorvelProcessor::getName() const { return "Quorvel"; }

void QuorvelProcessor::releaseResources() {}

double QuorvelProcessor::getTailLengthSeconds() const { return 0.0; }
bool QuorvelProcessor::acceptsMidi() const { return false; }
bool QuorvelProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* QuorvelProcessor::createEditor()
{
    // The caller takes ownership of the editor.
    return new QuorvelEditor (*this);
}

bool QuorvelProcessor::hasEditor() const { return true; }

void QuorvelProcessor::changeProgramName (int, const juce::String&) {}

bool QuorvelProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto in = layout.getMainInputChannelSet();
    const auto out = layout.getMainOutputChannelSet();
    const auto monoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    if (! monoOrStereo (out) || ! monoOrStereo (in))
        return false;

    if (juce::JUCEApplicationBase::isStandaloneApp() && in != juce::AudioChannelSet::mono())
        return false;

    // Mono to mono, mono to stereo and stereo to stereo pass; stereo to mono fails, as 2 is more
    // than 1.
    return in.size() <= out.size();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvelProcessor();
}
