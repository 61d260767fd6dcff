#include "tests/host/Vst3Fixture.h"
#include "tests/support/PumpMessages.h"

#include <gtest/gtest.h>

namespace
{
struct Edit
{
    const char* name;
    float value; // normalised, as the host stores it
    const char* id;
    const char* plain; // as the plug-in's state writes it
};

// Twelve edits after a program, as a bass player's session holds them.
const Edit edits[] = {
    { "Comp", 0.3f, "comp", "3.0" },
    { "Amp Drive", 0.7f, "ampDrive", "7.0" },
    { "Amp Presence", 0.2f, "ampPresence", "2.0" },
    { "Amp Bass", 0.4f, "ampBass", "4.0" },
    { "Amp Treble", 0.1f, "ampTreble", "1.0" },
    { "Grind", 0.25f, "grind", "2.5" },
    { "Scoop", 0.35f, "scoop", "3.5" },
    { "Cab Sim", 1.0f, "cab", "1.0" },
    { "Grind On", 0.0f, "grindOn", "0.0" },
    { "Input", 0.625f, "input", "6.0" },
    { "Output", 0.5f, "output", "-6.0" },
    { "Grind Boost", 0.6f, "grindBoost", "6.0" },
};

// "Big Grind" on the host's program parameter.
constexpr float bigGrind = 2.0f / 5.0f;

class Vst3Session : public Vst3Hosting
{
protected:
    static void setEdits (juce::AudioProcessor& plugin)
    {
        for (const auto& edit : edits)
            findParameter (plugin, edit.name)->setValueNotifyingHost (edit.value);
    }

    // Blocks of silence with the messages between them delivered, as a host runs its session.
    static void runBlocks (juce::AudioProcessor& plugin, int count)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int i = 0; i < count; ++i)
        {
            buffer.clear();
            plugin.processBlock (buffer, midi);
            pumpMessages (5);
        }
    }

    static void expectEdits (juce::AudioPluginInstance& plugin)
    {
        for (const auto& edit : edits)
            EXPECT_NEAR (findParameter (plugin, edit.name)->getValue(), edit.value, 1.0e-6f) << edit.name;

        const auto state = pluginState (plugin);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getStringAttribute ("factoryPreset"), "2");

        for (const auto& edit : edits)
            EXPECT_EQ (pluginValue (*state, edit.id), juce::String (edit.plain)) << edit.id;
    }

    juce::MemoryBlock saveSession()
    {
        instance->prepareToPlay (48000.0, 256);
        findParameter ("Program")->setValueNotifyingHost (bigGrind);
        setEdits (*instance);
        runBlocks (*instance, 4);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        instance->releaseResources();
        return saved;
    }
};
} // namespace

TEST_F (Vst3Session, SavedAfterAProgramAndEdits)
{
    saveSession();
    expectEdits (*instance);
}

// A host that replays the program parameter while it reopens the session: the saved values,
// the program, the values again, then the component state, then processing.
TEST_F (Vst3Session, ReopensWithTheEditsMadeAfterTheProgram)
{
    const auto saved = saveSession();

    auto reopened = createInstance();
    ASSERT_NE (reopened, nullptr);
    reopened->prepareToPlay (48000.0, 256);

    setEdits (*reopened);
    findParameter (*reopened, "Program")->setValueNotifyingHost (bigGrind);
    setEdits (*reopened);
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());
    runBlocks (*reopened, 8);

    expectEdits (*reopened);
    EXPECT_EQ (reopened->getCurrentProgram(), 2);
}

// Chosen by the user, the program still sets its nine values and leaves the other three.
TEST_F (Vst3Session, ProgramChosenAfterARestoreStillApplies)
{
    const auto saved = saveSession();

    auto reopened = createInstance();
    ASSERT_NE (reopened, nullptr);
    reopened->prepareToPlay (48000.0, 256);
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());
    runBlocks (*reopened, 4);

    findParameter (*reopened, "Program")->setValueNotifyingHost (3.0f / 5.0f); // "2000s Pop Punk"
    runBlocks (*reopened, 4);

    const auto state = pluginState (*reopened);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("factoryPreset"), "3");
    EXPECT_EQ (pluginValue (*state, "comp"), "10.0");
    EXPECT_EQ (pluginValue (*state, "grindOn"), "0.0");
    EXPECT_EQ (pluginValue (*state, "cab"), "0.0");
    EXPECT_EQ (pluginValue (*state, "input"), "6.0");
    EXPECT_EQ (pluginValue (*state, "output"), "-6.0");
    EXPECT_EQ (pluginValue (*state, "grindBoost"), "6.0");
}
