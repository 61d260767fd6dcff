#include "editor/tuner/TunerDetector.h"
#include "editor/tuner/TunerReadout.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Equal temperament with A4 = 440 Hz as MIDI note 69.
double equalTempered (int midiNote, double cents = 0.0)
{
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0 + cents / 1200.0);
}

// Steady tones played into a processor's input at a host rate, with the view's tuner step
// (drain, estimate, update) run after every 33 ms of audio.
class TonePlayer final
{
public:
    explicit TonePlayer (double rate) : hostRate (rate) {}

    // Starts afresh (empty history, no reading), plays the tone for the given ticks.
    const TunerReadout& play (double frequency, int ticks = 60)
    {
        processor.prepareToPlay (hostRate, blockSize);
        processor.tunerEnabled = true;
        readout = {};
        everRead = false;
        double phase = 0.0;
        const double step = 2.0 * juce::MathConstants<double>::pi * frequency / hostRate;
        const int perTick = (int) std::lround (0.033 * hostRate);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int tick = 0; tick < ticks; ++tick)
        {
            for (int done = 0; done < perTick; done += blockSize)
            {
                const int n = std::min (blockSize, perTick - done);
                buffer.setSize (2, n, false, false, true);
                buffer.clear();
                auto* in = buffer.getWritePointer (0);
                for (int i = 0; i < n; ++i, phase += step)
                    in[i] = 0.5f * (float) std::sin (phase);
                processor.processBlock (buffer, midi);
            }

            runTunerStep (processor.tunerFeed, readout);
            everRead = everRead || readout.holdTicks > 0;
        }

        return readout;
    }

    bool readAtAnyTick() const { return everRead; }

private:
    TempHome home;
    QuorvelProcessor processor;
    TunerReadout readout;
    bool everRead = false;
    double hostRate;
    int blockSize = 256;
};

struct ExpectedNote
{
    int midiNote;
    double cents;
};

void expectReading (const TunerReadout& r, ExpectedNote expected, double rate)
{
    const auto where = ::testing::Message() << rate << " Hz, note " << expected.midiNote << " " << expected.cents << " cents";
    ASSERT_GT (r.holdTicks, 0) << where;
    EXPECT_EQ (r.noteName, juce::String (noteNames[expected.midiNote % 12])) << where;
    EXPECT_EQ (r.octave, expected.midiNote / 12 - 1) << where;
    EXPECT_NEAR (r.cents, expected.cents, 1.0) << where;
}
} // namespace

TEST (TunerAccuracy, EverySemitoneFromB0ToB4ReadsWithinACent)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        TonePlayer player (rate);
        for (int note = 23; note <= 71; ++note) // B0 .. B4
            expectReading (player.play (equalTempered (note)), { note, 0.0 }, rate);
    }
}

TEST (TunerAccuracy, DetunedTonesReadTheirOffsetWithinACent)
{
    const ExpectedNote rows[] = {
        { 28, -30.0 }, // E1 flat
        { 33, 20.0 }, // A1 sharp
        { 45, -45.0 }, // A2 almost a semitone down
        { 55, 12.0 }, // G3
        { 67, 35.0 }, // G4
        { 71, -40.0 }, // B4
        { 72, 48.0 }, // C5, almost C#5
    };

    for (double rate : { 44100.0, 48000.0 })
    {
        TonePlayer player (rate);
        for (const auto& row : rows)
            expectReading (player.play (equalTempered (row.midiNote, row.cents)), row, rate);
    }
}

// Periods shorter than the shortest searched lag show their first dip at twice the
// period; such a tone must read its own note and octave, not the one below.
TEST (TunerAccuracy, TonesNearTheTopOfTheRangeReadTheirOwnOctave)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        TonePlayer player (rate);
        for (double f = 500.0; f < 600.0; f += 6.5)
        {
            const auto& r = player.play (f, 30);
            ASSERT_GT (r.holdTicks, 0) << rate << " Hz, tone " << f;

            int index = 0;
            while (index < 12 && r.noteName != noteNames[index])
                ++index;
            // The reading in cents from C-1, against the tone's own; the parabola through the
            // raw dip leaves about a cent at the shortest periods.
            const double read = ((r.octave + 1) * 12 + index) * 100.0 + r.cents;
            const double played = (12.0 * std::log2 (f / 440.0) + 69.0) * 100.0;
            EXPECT_NEAR (read, played, 1.5) << rate << " Hz, tone " << f << " read " << r.noteName << r.octave;
        }

        // Above the range, up to the feed's low-pass corner, a tone gives no reading at all
        // rather than one of its undertones.
        for (double f : { 605.0, 640.0, 700.0, 880.0, 1000.0 })
        {
            player.play (f, 30);
            EXPECT_FALSE (player.readAtAnyTick()) << rate << " Hz, tone " << f;
        }
    }
}
