/*
 * Gives tests a way into a processor: the probe reads its private audio state, and the free
 * functions drive it from outside through parameters, bus layout and input buffers. A comparison
 * run applies a ChainSettings, reads it back with snappedSettings for the reference chain, and
 * feeds both from bassSignal through fillBuffer.
 */
#pragma once

#include "engine/QuorvelProcessor.h"
#include "tests/support/ReferenceChain.h"

#include <vector>

// Test access to the processor's audio state.
struct QuorvelProcessorProbe
{
    // Held by reference, so the processor must outlive the probe, and changes made through the
    // returned references act on the live state.
    QuorvelProcessor& p;

    juce::SmoothedValue<float>& smoother (int index)
    {
        // The order here must match SmootherIndex entry for entry. The index is not range checked.
        juce::SmoothedValue<float>* all[] = { &p.compSmoother, &p.driveSmoother, &p.presenceSmoother, &p.bassSmoother, &p.trebleSmoother, &p.grindSmoother, &p.outputSmoother, &p.inputSmoother, &p.scoopSmoother, &p.cabSmoother, &p.boostSmoother };
        return *all[index];
    }

    bool grindActive() const { return p.grindActive; }
    GrindChannel& grind (int ch) { return p.grindChannels[(size_t) ch]; }
    AmpModelChannel& amp (int ch) { return p.ampChannels[(size_t) ch]; }
    PostEqChannel& postEq (int ch) { return p.postEqChannels[(size_t) ch]; }
    TunerFilters& tunerFilters() { return p.tunerFilters; }
    float compDriveDb() const { return p.compDriveDb; }
    float compMakeupDb() const { return p.compMakeupDb; }
    float detectorGain() const { return p.detectorGain; }
    float envelopeSlow() const { return p.envelopeSlow; }
};

enum SmootherIndex
{
    compIndex,
    driveIndex,
    presenceIndex,
    bassIndex,
    trebleIndex,
    grindIndex,
    outputIndex,
    inputIndex,
    scoopIndex,
    cabIndex,
    boostIndex
};

// The id must name an existing parameter, as the pointer is used unchecked. The host-facing setter
// takes a 0 to 1 value, hence the conversion from plain units.
inline void setParameter (QuorvelProcessor& p, const char* id, float plainValue)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

inline void applySettings (QuorvelProcessor& p, const ChainSettings& s)
{
    setParameter (p, "comp", s.comp);
    setParameter (p, "ampDrive", s.drive);
    setParameter (p, "ampPresence", s.presence);
    setParameter (p, "ampBass", s.bass);
    setParameter (p, "ampTreble", s.treble);
    setParameter (p, "grind", s.grind);
    setParameter (p, "scoop", s.scoop);
    setParameter (p, "cab", s.cab ? 1.0f : 0.0f);
    setParameter (p, "grindOn", s.grindOn ? 1.0f : 0.0f);
    setParameter (p, "input", s.input);
    setParameter (p, "output", s.output);
    setParameter (p, "grindBoost", s.boost);
}

// The settings as the parameters hold them after snapping to their steps.
inline ChainSettings snappedSettings (QuorvelProcessor& p)
{
    const auto v = [&p] (const char* id) { return p.apvts.getRawParameterValue (id)->load(); };
    ChainSettings s;
    s.comp = v ("comp");
    s.drive = v ("ampDrive");
    s.presence = v ("ampPresence");
    s.bass = v ("ampBass");
    s.treble = v ("ampTreble");
    s.grind = v ("grind");
    s.scoop = v ("scoop");
    // Switches are stored as floats, 0 or 1, so the midpoint decides between off and on.
    s.cab = v ("cab") > 0.5f;
    s.grindOn = v ("grindOn") > 0.5f;
    s.input = v ("input");
    s.output = v ("output");
    s.boost = v ("grindBoost");
    return s;
}

// The output stays stereo either way; with mono in, the second output channel has no input of its
// own.
inline void setMonoIn (QuorvelProcessor& p, bool mono)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (mono ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    p.setBusesLayout (layout);
}

// A bass-like test signal: a plucked note with harmonics, with a noise burst now and then.
inline std::vector<float> bassSignal (double fs, int numSamples, float amplitude, int seed = 1)
{
    // A fixed seed makes the noise, and so the whole signal, repeat exactly from run to run.
    juce::Random random (seed);
    std::vector<float> out ((size_t) numSamples);
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / fs;
        // The note is struck again every half second and decays to about 0.22 of its level before
        // the next one.
        const double env = std::exp (-3.0 * std::fmod (t, 0.5));
        // Each new note is 13.75 Hz higher: 55, then 68.75, then 82.5. The phase is accumulated
        // rather than computed from t, so it stays continuous when the pitch changes.
        const double f = 55.0 * (1.0 + std::floor (t / 0.5) * 0.25);
        phase += 6.283185307179586 * f / fs;
        // Dividing by 1.75, the sum of the three harmonic weights, keeps the note within the
        // envelope; a noise burst can add up to 0.3 on top.
        double x = env * (std::sin (phase) + 0.5 * std::sin (2.0 * phase) + 0.25 * std::sin (3.0 * phase + 0.3)) / 1.75;
        if (std::fmod (t, 0.37) < 0.02)
            x += 0.3 * (random.nextDouble() * 2.0 - 1.0);
        out[(size_t) i] = (float) (amplitude * x);
    }
    return out;
}

// Reads the signal from the given offset and wraps at its end, so it must not be empty. Channels
// after the first get 0.8 of the level, which makes left and right differ, and channels beyond the
// inputs stay silent.
inline void fillBuffer (juce::AudioBuffer<float>& buffer, const std::vector<float>& signal, int offset, int inputs)
{
    buffer.clear();
    for (int ch = 0; ch < inputs; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, signal[(size_t) (offset + i) % signal.size()] * (ch == 0 ? 1.0f : 0.8f));
}
