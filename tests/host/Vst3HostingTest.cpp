/*
 * Checks the built plug-in from the host's side: its description, parameters, bus layouts,
 * programs, saved state and bypass. The tests change values through the host's parameters and read
 * them back two ways, as the host's normalised values or texts and as the processor's own XML
 * taken from the saved block. Tests that process audio call prepareToPlay with their block size
 * first and releaseResources last. Each test runs on its own instance.
 */
#include "tests/host/Vst3Fixture.h"
#include "tests/support/PumpMessages.h"

#include <gtest/gtest.h>

TEST_F (Vst3Hosting, DescribesItself)
{
    EXPECT_EQ (description.name, "Quorvel");
    EXPECT_EQ (description.manufacturerName, "Zorminta");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Distortion")) << description.category;
    EXPECT_EQ (instance->getName(), "Quorvel");
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());
}

TEST_F (Vst3Hosting, ParametersWithTheirDefaultTexts)
{
    struct Row
    {
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        { "Comp", "8.0" },       { "Amp Drive", "5.0" }, { "Amp Presence", "5.0" }, { "Amp Bass", "8.5" },
        { "Amp Treble", "5.0" }, { "Grind", "5.0" },     { "Scoop", "2.0" },        { "Cab Sim", "Off" },
        { "Grind On", "On" },    { "Input", "0.0 dB" },  { "Output", "0.0 dB" },    { "Grind Boost", "0.0" },
    };

    const auto& params = instance->getParameters();
    ASSERT_GE (params.size(), 13);

    // The rows are matched by index, so this also fixes the order of the first twelve parameters.
    // Bypass is looked up by name, and its position is left open.
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (params[i]->getName (100), rows[i].name) << i;
        EXPECT_EQ (params[i]->getCurrentValueAsText(), rows[i].text) << rows[i].name;
    }

    auto* bypass = findParameter ("Bypass");
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST_F (Vst3Hosting, AcceptedLayouts)
{
    using Set = juce::AudioChannelSet;
    const auto layout = [] (const Set& in, const Set& out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));

    // The default layout is mono in and stereo out. Processing is in place, so buffers need two
    // channels, with the input in channel 0.
    EXPECT_EQ (instance->getMainBusNumInputChannels(), 1);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2);
}

TEST_F (Vst3Hosting, ProcessesABlock)
{
    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.25f * std::sin (0.05f * (float) i));
    buffer.clear (1, 0, buffer.getNumSamples());

    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);

    float peak = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Checked before the peak is taken, because std::max (peak, NaN) returns peak and a
            // NaN would go unnoticed.
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
            peak = std::max (peak, std::abs (buffer.getSample (ch, i)));
        }

    EXPECT_GT (peak, 0.0f);
    instance->releaseResources();
}

TEST_F (Vst3Hosting, ProgramParameterListsTheSixPrograms)
{
    const juce::StringArray names { "Default", "Articulate Rock", "Big Grind", "2000s Pop Punk", "Grind God", "Scooper" };

    ASSERT_EQ (instance->getNumPrograms(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (instance->getProgramName (i), names[i]);

    auto* program = findParameter ("Program");
    ASSERT_NE (program, nullptr);
    EXPECT_EQ (program->getNumSteps(), 6);
    // Six programs spread over 0 to 1 lie a fifth apart, so index 3 is at 0.6 and index 5 at 1.0.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (program->getText ((float) i / 5.0f, 100), names[i]) << i;

    // The host reports the program's parameter changes back through processing; the processor's
    // own state shows them at once.
    instance->setCurrentProgram (3);
    EXPECT_EQ (instance->getCurrentProgram(), 3);
    auto state = pluginState (*instance);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("factoryPreset"), "3");
    EXPECT_EQ (pluginValue (*state, "grindOn"), "0.0");
    EXPECT_NEAR (pluginValue (*state, "grind").getDoubleValue(), 3.13, 1.0e-6);

    // A second program with the opposite grindOn shows that the value follows the program and is
    // not simply left at 0.0.
    instance->setCurrentProgram (1);
    EXPECT_EQ (instance->getCurrentProgram(), 1);
    state = pluginState (*instance);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("factoryPreset"), "1");
    EXPECT_EQ (pluginValue (*state, "grindOn"), "1.0");
}

TEST_F (Vst3Hosting, SavedStateComesBackFromAFreshInstance)
{
    // The program comes first because choosing it sets parameter values and would overwrite an
    // edit made earlier, such as Comp at 0.25, which reads as 2.5.
    instance->setCurrentProgram (4);
    findParameter ("Comp")->setValueNotifyingHost (0.25f);
    findParameter ("Input")->setValueNotifyingHost (0.75f);
    findParameter ("Cab Sim")->setValueNotifyingHost (1.0f);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    EXPECT_EQ (findParameter ("Comp")->getCurrentValueAsText(), "2.5");
    EXPECT_EQ (findParameter ("Input")->getCurrentValueAsText(), "12.0 dB");
    ASSERT_GT (saved.getSize(), 0u);

    auto fresh = createInstance();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock restored;
    fresh->getStateInformation (restored);
    // Saving again straight after the restore must give the same bytes, so a restore that rounds
    // or drops a value shows up here.
    EXPECT_EQ (restored, saved);

    const auto original = pluginState (*instance);
    const auto copy = pluginState (*fresh);
    ASSERT_NE (original, nullptr);
    ASSERT_NE (copy, nullptr);
    // The false makes the order of attributes count as well.
    EXPECT_TRUE (copy->isEquivalentTo (original.get(), false));
    // Amp Drive was not edited above, so its 10.0 comes from program 4: values set by a program
    // must survive the restore just as edited ones do.
    EXPECT_EQ (pluginValue (*copy, "ampDrive"), "10.0");
    EXPECT_EQ (pluginValue (*copy, "cab"), "1.0");

    const std::pair<const char*, const char*> texts[] = {
        { "Comp", "2.5" }, { "Input", "12.0 dB" }, { "Cab Sim", "On" }, { "Amp Drive", "10.0" }, { "Grind", "10.0" },
    };
    for (const auto& [name, text] : texts)
    {
        // findParameter searches instance, and the index found there is used on fresh, so both
        // must list their parameters in the same order.
        auto* param = fresh->getParameters()[instance->getParameters().indexOf (findParameter (name))];
        EXPECT_EQ (param->getCurrentValueAsText(), text) << name;
    }

    EXPECT_EQ (fresh->getCurrentProgram(), 4);
}

TEST_F (Vst3Hosting, RestoredValuesAreExactlyTheSavedOnes)
{
    // Host values that already read as the saved ones once rounded to the parameter's steps.
    struct Row
    {
        const char* name;
        float saved;
        float before;
    };
    // For example, 0.4 on the Cab Sim switch already reads as off. A restore that skipped
    // parameters whose rounded value matched would leave 0.4 where 0.0 was saved.
    const Row rows[] = { { "Cab Sim", 0.0f, 0.4f }, { "Grind On", 1.0f, 0.7f }, { "Amp Drive", 0.5f, 0.5003f } };

    for (const auto& row : rows)
        findParameter (row.name)->setValueNotifyingHost (row.saved);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);

    for (const auto& row : rows)
        findParameter (row.name)->setValueNotifyingHost (row.before);

    instance->setStateInformation (saved.getData(), (int) saved.getSize());

    // Exact comparison is sound here because 0, 1 and 0.5 have exact float representations.
    for (const auto& row : rows)
        EXPECT_EQ (findParameter (row.name)->getValue(), row.saved) << row.name;
}

TEST_F (Vst3Hosting, BypassKeepsBothChannelsAndTheLatency)
{
    constexpr int latency = 4;
    instance->prepareToPlay (48000.0, 256);
    // The plug-in tells the host about its latency through the message thread.
    EXPECT_TRUE (EditorTest::pumpUntil ([this] { return instance->getLatencySamples() == latency; }));

    auto* bypass = findParameter ("Bypass");
    ASSERT_NE (bypass, nullptr);
    // Set before the first block, so even the first samples are expected to be bypassed ones.
    bypass->setValueNotifyingHost (1.0f);

    std::vector<float> input (768);
    // The small ramp, restarting every 7 samples, makes neighbouring samples differ even near the
    // sine's peaks, so a delay wrong by one sample does not pass.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.5f * std::sin (0.031f * (float) i) + 0.001f * (float) (i % 7);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, 256);
    for (int block = 0; block < 3; ++block)
    {
        buffer.clear();
        buffer.copyFrom (0, 0, input.data() + block * 256, 256);
        // Only channel 0 carries input, so the match on channel 1 below shows that bypass copies
        // the mono input to both outputs.
        buffer.applyGain (1, 0, 256, 0.0f);
        instance->processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
            {
                // Bypassed output is the input delayed by the latency. In block 0 the first 4
                // samples have no source and must be 0. In block 1, sample 0 comes from input 252,
                // so the delay has to carry over from one block to the next.
                const int from = block * 256 + i - latency;
                ASSERT_EQ (buffer.getSample (ch, i), from < 0 ? 0.0f : input[(size_t) from]) << "block " << block << " channel " << ch << " sample " << i;
            }
    }
    instance->releaseResources();
}
