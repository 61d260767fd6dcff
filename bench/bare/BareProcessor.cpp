// A pass-through processor with an editor of the product's size that paints one colour.
#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
class BareEditor final : public juce::AudioProcessorEditor
{
public:
    // JUCE expects an editor to have its size by the end of its constructor.
    explicit BareEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (690, 596); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff131315)); }
};

class BareProcessor final : public juce::AudioProcessor
{
public:
    BareProcessor()
        : juce::AudioProcessor (BusesProperties().withInput ("In", juce::AudioChannelSet::mono()).withOutput ("Out", juce::AudioChannelSet::stereo()))
    {
    }

    const juce::String getName() const override { return "BareStandalone"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // JUCE passes input and output in one buffer, so leaving it untouched carries the mono input
    // through on channel 0.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    // The caller takes ownership of the new editor.
    juce::AudioProcessorEditor* createEditor() override { return new BareEditor (*this); }
    bool hasEditor() const override { return true; }
    // Reports one program even though there are none to choose from, because some hosts cope badly
    // with zero.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

// The factory function that JUCE's plugin wrappers call by name, so it must stay outside the
// anonymous namespace; the caller owns the processor it returns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new BareProcessor(); }
