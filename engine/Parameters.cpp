/*
 * Builds the parameter layout that the constructor hands to the value tree. Both functions are
 * static because that happens while the processor's members are still being initialised. Knobs
 * share one range and one text format through addKnobParameter, while the two switches and the two
 * decibel trims are added directly. The order of the add calls is the order the host sees, and it
 * has to stay in step with ParameterIds::all.
 */
#include "engine/QuorvelProcessor.h"

namespace
{
juce::String knobText (float value, int)
{
    // Knobs move in steps of 0.01 but show one decimal, so 7.46 and 7.54 both read as 7.5. The
    // unused int is the maximum text length JUCE offers.
    return juce::String (value, 1);
}

juce::String decibelText (float value, int)
{
    // One decimal matches the 0.1 step of both trims, so no digit of the value is lost.
    return juce::String (value, 1) + " dB";
}

juce::AudioParameterFloatAttributes knobAttributes()
{
    return juce::AudioParameterFloatAttributes().withStringFromValueFunction (knobText);
}
} // namespace

void QuorvelProcessor::addKnobParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                         const juce::String& id,
                                         const juce::String& name,
                                         float defaultValue)
{
    // The 1 in the ParameterID is JUCE's version hint, and the final 1.0f of the range is a skew
    // that keeps the knob linear.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 },
                                                             name,
                                                             juce::NormalisableRange<float> (0.0f, 10.0f, 0.01f, 1.0f),
                                                             defaultValue,
                                                             knobAttributes()));
}

juce::AudioProcessorValueTreeState::ParameterLayout QuorvelProcessor::createParameterLayout()
{
    namespace ids = ParameterIds;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    addKnobParameter (layout, ids::comp, "Comp", 8.0f);
    addKnobParameter (layout, ids::ampDrive, "Amp Drive", 5.0f);
    addKnobParameter (layout, ids::ampPresence, "Amp Presence", 5.0f);
    addKnobParameter (layout, ids::ampBass, "Amp Bass", 8.5f);
    addKnobParameter (layout, ids::ampTreble, "Amp Treble", 5.0f);
    addKnobParameter (layout, ids::grind, "Grind", 5.0f);
    addKnobParameter (layout, ids::scoop, "Scoop", 2.0f);

    // The raw value of a switch is 0 or 1, which the audio code reads by comparing with 0.5.
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ids::cab, 1 }, "Cab Sim", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ids::grindOn, 1 }, "Grind On", true));

    const auto decibelAttributes = juce::AudioParameterFloatAttributes()
                                       .withLabel ("dB")
                                       .withStringFromValueFunction (decibelText);

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ids::input, 1 },
                                                             "Input",
                                                             juce::NormalisableRange<float> (-24.0f, 24.0f, 0.1f, 1.0f),
                                                             0.0f,
                                                             decibelAttributes));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ids::output, 1 },
                                                             "Output",
                                                             juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f, 1.0f),
                                                             0.0f,
                                                             decibelAttributes));

    // Added after the trims, not beside the other knobs, because it is last in the host order.
    addKnobParameter (layout, ids::grindBoost, "Grind Boost", 0.0f);
    return layout;
}
