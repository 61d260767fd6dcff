#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A processor fed with a synthetic signal block by block, and a real view
// off-screen whose timer ticks are called by hand.
class TunerRig
{
public:
    explicit TunerRig (double rate) : sampleRate (rate)
    {
        EditorTest::ensureDisplay();
        processor.prepareToPlay (sampleRate, blockSize);
        processor.tunerEnabled = true;
    }

    void openView() { view = std::make_unique<QuorvelView> (processor); }

    // Plays one timer tick's worth (33 ms) of a sine into the processor.
    void play (double frequency, float amplitude, double seconds = 0.033)
    {
        const int total = (int) std::lround (seconds * sampleRate);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int done = 0; done < total; done += blockSize)
        {
            const int n = std::min (blockSize, total - done);
            buffer.setSize (2, n, false, false, true);
            buffer.clear();
            auto* in = buffer.getWritePointer (0);
            for (int i = 0; i < n; ++i, ++sampleIndex)
                in[i] = amplitude * (float) std::sin (phase (frequency));
            processor.processBlock (buffer, midi);
            lastOutput.makeCopyOf (buffer);
        }
    }

    void tick() { probe (*view).timerCallback(); }

    void playAndTick (double frequency, float amplitude = 0.5f)
    {
        play (frequency, amplitude);
        tick();
    }

    // Ticks with the note until a reading shows; the number of ticks, or -1.
    int ticksToReading (double frequency, float amplitude = 0.5f, int limit = 40)
    {
        for (int t = 1; t <= limit; ++t)
        {
            playAndTick (frequency, amplitude);
            if (readout().holdTicks > 0)
                return t;
        }
        return -1;
    }

    const TunerReadout& readout() const { return probe (*view).tunerReadout; }

    int unread() const
    {
        const auto& feed = processor.tunerFeed;
        const int ready = feed.writeIndex.load() - feed.readIndex.load();
        return ready < 0 ? ready + feed.capacity : ready;
    }

    TempHome home;
    QuorvelProcessor processor;
    std::unique_ptr<QuorvelView> view;
    juce::AudioBuffer<float> lastOutput;

private:
    // Continuous phase across frequency changes.
    double phase (double frequency)
    {
        phaseAccumulator += 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
        return phaseAccumulator;
    }

    double sampleRate;
    int blockSize = 256;
    long long sampleIndex = 0;
    double phaseAccumulator = 0.0;
};

std::vector<juce::Component*> ampControls (QuorvelView& v)
{
    std::vector<juce::Component*> c;
    for (auto* group : { &probe (v).driveKnob, &probe (v).grindKnob, &probe (v).bassKnob, &probe (v).trebleKnob, &probe (v).presenceKnob, &probe (v).scoopKnob })
    {
        c.push_back (&group->slider);
        c.push_back (&group->label);
    }
    c.push_back (&probe (v).grindOnButton);
    c.push_back (&probe (v).siteLink);
    return c;
}

void expectTunerShown (QuorvelView& v, bool shown)
{
    for (auto* c : ampControls (v))
        EXPECT_EQ (c->isVisible(), ! shown) << c->getName();
    EXPECT_EQ (probe (v).muteWhileTuningButton.isVisible(), shown);
    EXPECT_TRUE (probe (v).grindBoostSlider.isVisible());
}
} // namespace

TEST (TunerThroughProcessor, ReadsNotesAcrossBassAndGuitarAtHostRates)
{
    struct Row
    {
        double hostRate;
        double frequency;
        const char* name;
        int octave;
        float centsTolerance;
    };

    const Row rows[] = {
        { 48000.0, 110.0, "A", 2, 0.6f },
        { 48000.0, 440.0, "A", 4, 1.0f },
        { 48000.0, 30.8677, "B", 0, 0.6f },
        { 48000.0, 41.2034, "E", 1, 0.6f },
        { 44100.0, 30.8677, "B", 0, 0.6f },
        { 44100.0, 41.2034, "E", 1, 0.6f },
        { 44100.0, 440.0, "A", 4, 1.0f },
        { 96000.0, 30.8677, "B", 0, 0.6f },
        { 96000.0, 41.2034, "E", 1, 0.6f },
        { 96000.0, 110.0, "A", 2, 0.6f },
    };

    for (const auto& row : rows)
    {
        TunerRig rig (row.hostRate);
        rig.openView();

        ASSERT_GT (rig.ticksToReading (row.frequency), 0) << row.hostRate << " " << row.frequency;
        for (int i = 0; i < 10; ++i)
            rig.playAndTick (row.frequency);

        const auto& r = rig.readout();
        EXPECT_EQ (r.noteName, juce::String (row.name)) << row.hostRate << " " << row.frequency;
        EXPECT_EQ (r.octave, row.octave) << row.hostRate << " " << row.frequency;
        EXPECT_NEAR (r.cents, 0.0f, row.centsTolerance) << row.hostRate << " " << row.frequency;
        EXPECT_EQ (r.holdTicks, 30);
        EXPECT_EQ (rig.unread(), 0); // every tick drains the ring
    }
}

TEST (TunerThroughProcessor, QuietSignalNeverReadsAndTheHoldRunsOutAfter30Ticks)
{
    TunerRig rig (48000.0);
    rig.openView();

    EXPECT_EQ (rig.ticksToReading (110.0, 0.002f, 60), -1);
    EXPECT_EQ (rig.readout().recentCount, 0);

    ASSERT_GT (rig.ticksToReading (110.0), 0);

    // The quiet tail reaches the whole history only after a while; count from
    // the last accepted estimate.
    int ticksSinceEstimate = 0;
    for (int t = 0; t < 200 && (rig.readout().holdTicks > 0); ++t)
    {
        rig.playAndTick (110.0, 0.0005f);
        ticksSinceEstimate = rig.readout().holdTicks == 30 ? 0 : ticksSinceEstimate + 1;
        if (rig.readout().holdTicks > 0)
            ASSERT_EQ (rig.readout().holdTicks, 30 - ticksSinceEstimate);
    }
    EXPECT_EQ (ticksSinceEstimate, 30);
    EXPECT_EQ (rig.readout().holdTicks, 0);
    EXPECT_EQ (rig.readout().recentCount, 0);
}

TEST (TunerThroughProcessor, EstimatesOutsideTheAcceptedRangeGiveNoReading)
{
    // At a 3 kHz host rate the tuner runs at 3 kHz, where a 650 Hz tone is
    // still found (near 652 Hz) but lies above the accepted range.
    TunerRig rig (3000.0);
    rig.openView();
    EXPECT_EQ (rig.ticksToReading (650.0, 0.5f, 40), -1);
    EXPECT_EQ (rig.readout().recentCount, 0);
    EXPECT_GT (rig.ticksToReading (110.0, 0.5f, 40), 0);
}

TEST (TunerThroughProcessor, ANewNoteJumpsInsteadOfGliding)
{
    TunerRig rig (48000.0);
    rig.openView();
    ASSERT_GT (rig.ticksToReading (110.0), 0);
    for (int i = 0; i < 10; ++i)
        rig.playAndTick (110.0);

    int t = 0;
    for (; t < 30 && rig.readout().noteName != "E"; ++t)
    {
        rig.playAndTick (82.407);
        // Within A the reading glides; it never sits between the two notes.
        const float f = rig.readout().frequency;
        ASSERT_TRUE (std::abs (f - 110.0f) < 1.0f || std::abs (f - 82.407f) < 1.5f) << f;
    }
    ASSERT_LT (t, 30);
    EXPECT_EQ (rig.readout().octave, 2);

    // On the change the reading is the median of the last five estimates itself.
    const auto& r = rig.readout();
    std::vector<float> recent (r.recent, r.recent + 5);
    std::sort (recent.begin(), recent.end());
    EXPECT_EQ (r.frequency, recent[2]);
    EXPECT_NEAR (r.frequency, 82.407f, 1.5f);
}

TEST (TunerThroughProcessor, FullRingFromAClosedEditorIsDrainedInOneTick)
{
    TunerRig rig (48000.0);
    rig.play (110.0, 0.5f, 2.0); // 12000 tuner samples for 8191 slots, no view to read them
    ASSERT_EQ (rig.unread(), 8191);

    const auto& feed = rig.processor.tunerFeed;
    std::vector<float> newest (2048);
    for (int i = 0; i < 2048; ++i)
        newest[(size_t) i] = feed.ring[(size_t) ((feed.writeIndex.load() - 2048 + i + feed.capacity) % feed.capacity)];

    rig.openView(); // starts with the tuner shown, as the flag was left on
    expectTunerShown (*rig.view, true);

    rig.tick();
    EXPECT_EQ (rig.unread(), 0);
    EXPECT_EQ (feed.historyCount, 2048);
    EXPECT_EQ (feed.history, newest);
    EXPECT_EQ (rig.readout().holdTicks, 30);
    EXPECT_EQ (rig.readout().noteName, juce::String ("A"));
}

TEST (TunerThroughProcessor, SwitchingOffRestoresThePanelAndOnAgainStartsWithoutTheOldReading)
{
    TunerRig rig (48000.0);
    rig.processor.tunerEnabled = false;
    rig.openView();
    auto& view = *rig.view;
    expectTunerShown (view, false);

    probe (view).tunerButton.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (rig.processor.tunerEnabled.load());
    expectTunerShown (view, true);

    view.resized(); // a new layout keeps the tuner up
    expectTunerShown (view, true);

    ASSERT_GT (rig.ticksToReading (110.0), 0);
    EXPECT_EQ (rig.lastOutput.getMagnitude (0, 0, rig.lastOutput.getNumSamples()), 0.0f); // muted while tuning
    EXPECT_EQ (rig.lastOutput.getMagnitude (1, 0, rig.lastOutput.getNumSamples()), 0.0f);

    probe (view).tunerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (rig.processor.tunerEnabled.load());
    expectTunerShown (view, false);
    EXPECT_EQ (rig.readout().holdTicks, 0);
    EXPECT_EQ (rig.readout().recentCount, 0);
    EXPECT_EQ (rig.processor.tunerFeed.historyCount, 2048); // the history outlives the switch

    rig.play (82.407, 0.5f, 0.5); // nothing is fed while the tuner is off
    EXPECT_EQ (rig.unread(), 0);

    probe (view).tunerButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (rig.readout().holdTicks, 0); // no reading left over from before
    EXPECT_EQ (rig.readout().recentCount, 0);

    // The kept history still holds the old note; the estimates start afresh.
    rig.playAndTick (82.407, 0.5f);
    EXPECT_EQ (rig.readout().recentCount, 1);

    rig.processor.tunerMutesOutput = false;
    rig.playAndTick (110.0, 0.5f);
    EXPECT_GT (rig.lastOutput.getMagnitude (0, 0, rig.lastOutput.getNumSamples()), 0.0f);
}
