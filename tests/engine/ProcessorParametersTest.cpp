/*
 * Pins down what a host sees of the processor: its parameters with their order, ranges and texts,
 * the state of a new instance, and the bus layouts it accepts. Expected values stand in tables,
 * and the tests walk them with the row named in any failure message. The layout table is checked
 * twice, as a plug-in and as the standalone application. The second check changes a JUCE static
 * for the whole process, so it has to be put back before other tests run.
 */
#include "engine/QuorvelProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Range, step and default are in the parameter's plain units, not in the 0 to 1 form that hosts
// use. For switches the step is not compared.
struct ParameterRow
{
    const char* id;
    const char* name;
    bool isBool;
    float minimum, maximum, step, defaultValue;
    const char* label;
    const char* defaultText;
};

// Host order.
const ParameterRow parameterTable[] = {
    { "comp", "Comp", false, 0.0f, 10.0f, 0.01f, 8.0f, "", "8.0" },
    { "ampDrive", "Amp Drive", false, 0.0f, 10.0f, 0.01f, 5.0f, "", "5.0" },
    { "ampPresence", "Amp Presence", false, 0.0f, 10.0f, 0.01f, 5.0f, "", "5.0" },
    { "ampBass", "Amp Bass", false, 0.0f, 10.0f, 0.01f, 8.5f, "", "8.5" },
    { "ampTreble", "Amp Treble", false, 0.0f, 10.0f, 0.01f, 5.0f, "", "5.0" },
    { "grind", "Grind", false, 0.0f, 10.0f, 0.01f, 5.0f, "", "5.0" },
    { "scoop", "Scoop", false, 0.0f, 10.0f, 0.01f, 2.0f, "", "2.0" },
    { "cab", "Cab Sim", true, 0.0f, 1.0f, 1.0f, 0.0f, "", "Off" },
    { "grindOn", "Grind On", true, 0.0f, 1.0f, 1.0f, 1.0f, "", "On" },
    { "input", "Input", false, -24.0f, 24.0f, 0.1f, 0.0f, "dB", "0.0 dB" },
    { "output", "Output", false, -24.0f, 12.0f, 0.1f, 0.0f, "dB", "0.0 dB" },
    { "grindBoost", "Grind Boost", false, 0.0f, 10.0f, 0.01f, 0.0f, "", "0.0" },
};

// Looks a parameter up by ID in the processor's value tree state. The check is an EXPECT because
// googletest's ASSERT macros cannot be used in a function that returns a value.
juce::RangedAudioParameter& parameter (QuorvelProcessor& p, const char* id)
{
    auto* param = p.apvts.getParameter (id);
    EXPECT_NE (param, nullptr) << id;
    return *param;
}
} // namespace

TEST (ProcessorParameters, TableInHostOrder)
{
    QuorvelProcessor processor;
    const auto& params = processor.getParameters();
    // An ASSERT, since the loop below indexes twelve entries in both the list and the table.
    ASSERT_EQ (params.size(), 12);

    for (int i = 0; i < 12; ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE (row.id);
        // The processor lists its parameters by base class. The range is reached through one
        // derived type and the ID through another, so each cast is checked before use.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]);
        ASSERT_NE (withId, nullptr);

        // The position in the list is compared along with the ID, so swapping two parameters fails
        // here even if both are still present.
        EXPECT_EQ (withId->getParameterID(), row.id);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getLabel(), row.label);
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // The text already contains the unit: the input's default reads "0.0 dB", while the label
        // is reported separately as "dB".
        EXPECT_EQ (ranged->getText (ranged->getDefaultValue(), 100), row.defaultText);
        EXPECT_EQ (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr, row.isBool);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.minimum);
        EXPECT_FLOAT_EQ (range.end, row.maximum);
        // Switches are left out because AudioParameterBool brings its own range; just its two ends
        // are compared above.
        if (! row.isBool)
        {
            EXPECT_EQ (range.interval, row.step);
            // A skew of 1 makes the travel linear, so comp's default of 8 on a range of 0 to 10
            // sits at 0.8.
            EXPECT_FLOAT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);
        }
        // Both getters return normalised values, so they are converted back first. The output's 0
        // dB on a range of -24 to 12 is stored as 24 / 36, about 0.667.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue);
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getValue()), row.defaultValue);
    }
}

// What the audio thread reads under each name is the tree's parameter of that ID.
TEST (ProcessorParameters, EachNameReachesItsOwnParameter)
{
    QuorvelProcessor processor;
    const auto& p = processor.parameters;
    // Holds addresses, not values, so that the comparison is about which object each name refers
    // to.
    const std::pair<const char*, const juce::RangedAudioParameter*> names[] = {
        { "comp", &p.comp },
        { "ampDrive", &p.ampDrive },
        { "ampPresence", &p.ampPresence },
        { "ampBass", &p.ampBass },
        { "ampTreble", &p.ampTreble },
        { "grind", &p.grind },
        { "scoop", &p.scoop },
        { "cab", &p.cab },
        { "grindOn", &p.grindOn },
        { "input", &p.input },
        { "output", &p.output },
        { "grindBoost", &p.grindBoost },
    };

    // Comparing values would not be enough: ampDrive and grind both start at 5.0, so a mix-up
    // between them would go unnoticed.
    for (const auto& [id, parameter] : names)
        EXPECT_EQ (parameter, processor.apvts.getParameter (id)) << id;
}

TEST (ProcessorParameters, ValueTexts)
{
    QuorvelProcessor processor;
    // The value is in plain units and is normalised just before the text is asked for.
    struct Case
    {
        const char* id;
        float plain;
        const char* text;
    };
    // Numbers show one decimal although the knobs step in hundredths, so 3.14 reads "3.1".
    const Case cases[] = {
        { "ampBass", 8.5f, "8.5" },     { "comp", 10.0f, "10.0" },     { "grind", 0.0f, "0.0" },
        { "scoop", 3.14f, "3.1" },      { "output", 12.0f, "12.0 dB" }, { "input", -24.0f, "-24.0 dB" },
        { "input", -3.5f, "-3.5 dB" },  { "cab", 1.0f, "On" },          { "grindOn", 0.0f, "Off" },
    };

    for (const auto& c : cases)
    {
        auto& param = parameter (processor, c.id);
        // The length of 3 is deliberately too short for texts such as "-24.0 dB": the whole text
        // is expected whatever limit the caller passes.
        EXPECT_EQ (param.getText (param.convertTo0to1 (c.plain), 3), c.text) << c.id << " " << c.plain;
    }
}

TEST (ProcessorParameters, TextToValueUsesTheLeadingNumber)
{
    QuorvelProcessor processor;
    auto& input = parameter (processor, "input");
    // Text is turned into a normalised value, so it is converted back for the comparison: 6 dB on
    // -24 to 24 is 30 / 48 = 0.625.
    EXPECT_FLOAT_EQ (input.convertFrom0to1 (input.getValueForText ("6 dB")), 6.0f);
    EXPECT_FLOAT_EQ (input.convertFrom0to1 (input.getValueForText ("-3.5 dB")), -3.5f);

    auto& comp = parameter (processor, "comp");
    // Typed text keeps its second decimal, even though the displayed text has only one.
    EXPECT_FLOAT_EQ (comp.convertFrom0to1 (comp.getValueForText ("7.25")), 7.25f);

    auto& cab = parameter (processor, "cab");
    EXPECT_EQ (cab.getValueForText ("On"), 1.0f);
    EXPECT_EQ (cab.getValueForText ("Off"), 0.0f);
}

TEST (ProcessorParameters, FreshProcessorDefaults)
{
    QuorvelProcessor processor;
    EXPECT_EQ (processor.getName(), "Quorvel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // A new processor stands on program 0, so there is no user preset to name.
    EXPECT_TRUE (processor.getUserPresetName().isEmpty());
    EXPECT_EQ (processor.editorScale.load(), 1.0f);
    EXPECT_FALSE (processor.tunerEnabled.load());
    // The mute setting starts on while the tuner itself starts off.
    EXPECT_TRUE (processor.tunerMutesOutput.load());
    EXPECT_FALSE (processor.bypassed.load());
    EXPECT_EQ (processor.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (processor.inputLevel.load(), 0.0f);
    EXPECT_EQ (processor.outputLevel.load(), 0.0f);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 1);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

namespace
{
using Set = juce::AudioChannelSet;

// One input and output pair with the expected answer for each way of running.
struct LayoutCase
{
    Set in, out;
    bool pluginAccepts, standaloneAccepts;
};

// Builds a layout with exactly one bus in each direction; a missing bus is expressed by a disabled
// set.
juce::AudioProcessor::BusesLayout makeLayout (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// The two verdicts differ in one row, stereo to stereo, which only the plug-in accepts. Two
// discrete channels are refused although their number matches stereo, so the kind of channel set
// counts and not just its size.
std::vector<LayoutCase> layoutCases()
{
    return {
        { Set::mono(), Set::mono(), true, true },
        { Set::mono(), Set::stereo(), true, true },
        { Set::stereo(), Set::stereo(), true, false },
        { Set::stereo(), Set::mono(), false, false },
        { Set::disabled(), Set::stereo(), false, false },
        { Set::mono(), Set::disabled(), false, false },
        { Set::createLCR(), Set::createLCR(), false, false },
        { Set::mono(), Set::quadraphonic(), false, false },
        { Set::discreteChannels (2), Set::stereo(), false, false },
    };
}

// Pretends to be the standalone application for as long as it lives.
struct ScopedStandaloneFlag
{
    // JUCE takes the process for a standalone application as soon as this pointer is set. The
    // function is needed for its address, so it can return null.
    ScopedStandaloneFlag() { juce::JUCEApplicationBase::createInstance = &create; }
    // Null is the value PluginRules expects to find. Left set, the pointer would turn later tests
    // in this process into standalone ones.
    ~ScopedStandaloneFlag() { juce::JUCEApplicationBase::createInstance = nullptr; }
    static juce::JUCEApplicationBase* create() { return nullptr; }
};
} // namespace

TEST (ProcessorLayouts, PluginRules)
{
    QuorvelProcessor processor;
    // Makes sure no flag is left over, as the plug-in column would otherwise be checked against
    // the standalone rules.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    for (const auto& c : layoutCases())
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.in, c.out)), c.pluginAccepts)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (ProcessorLayouts, StandaloneAcceptsOnlyMonoInput)
{
    QuorvelProcessor processor;
    // Set after the processor is built, so the test also shows that the rule is looked up when a
    // layout is checked and not fixed at construction.
    ScopedStandaloneFlag standalone;
    ASSERT_TRUE (juce::JUCEApplicationBase::isStandaloneApp());
    for (const auto& c : layoutCases())
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.in, c.out)), c.standaloneAccepts)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}
