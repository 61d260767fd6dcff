#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/ParameterIds.h"
#include "engine/ProcessorParameters.h"
#include "engine/presets/StateValues.h"
#include "engine/dsp/AmpModel.h"
#include "engine/dsp/DcBlocker.h"
#include "engine/dsp/DryDelay.h"
#include "engine/dsp/GrindStage.h"
#include "engine/dsp/PostEq.h"
#include "engine/dsp/TunerFeed.h"
#include "engine/dsp/wide/KernelLevel.h"
#include "engine/dsp/wide/PolyphaseOversampler.h"

#include <array>
#include <algorithm>
#include <atomic>

class QuorvelProcessor final : public juce::AudioProcessor
{
public:
    QuorvelProcessor();
    ~QuorvelProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    // The host's own bypass: the dry input on every output channel, delayed by the latency,
    // faded in and out over a few milliseconds.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    static void addKnobParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                  const juce::String& id,
                                  const juce::String& name,
                                  float defaultValue);

    juce::File getPresetFolder();
    juce::StringArray getUserPresetNames();
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::String& name);
    void capturePresetSnapshot();
    bool isPresetModified() const;
    static bool isStoredParameter (const juce::String& id);
    void setPlainValue (const juce::String& id, double value);

    // Hosts call program and state operations on threads of their own, so the name and the
    // snapshot are reached through these copies.
    juce::String getUserPresetName() const;
    juce::NamedValueSet getPresetSnapshot() const;

    juce::AudioProcessorValueTreeState apvts;
    // The audio thread reads the parameters only through these.
    const ProcessorParameters parameters { apvts };

    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };
    std::atomic<bool> bypassed { false };
    std::atomic<float> editorScale { 1.0f };
    std::atomic<bool> tunerEnabled { false };
    std::atomic<bool> tunerMutesOutput { true };
    std::atomic<int> currentProgram { 0 };

    TunerFeed tunerFeed;

    // The build of the oversampled kernels in use: the widest this machine runs unless chosen
    // here (the tests and the benchmark compare them). A level the machine lacks is ignored. Each
    // build keeps its own oversampler state, so choose before prepareToPlay.
    void setKernelLevel (KernelLevel level) noexcept;
    KernelLevel getKernelLevel() const noexcept { return kernelLevel.load (std::memory_order_relaxed); }

private:
    std::atomic<KernelLevel> kernelLevel { bestKernelLevel() };

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    // Same design for one channel: a mono chain would otherwise pay for the second channel
    // inside the oversampler's inner stage.
    std::unique_ptr<juce::dsp::Oversampling<float>> monoOversampler;
    // The same oversampling on the wide kernels, bit for bit; used with them.
    PolyphaseOversampler wideOversampler;

    TunerFilters tunerFilters;
    DryDelay bypassDelay;

    // The host's bypass: how much of the delayed dry input is heard (0 processed, 1 dry), the
    // step it moves by each sample, and the dry input of the part being mixed.
    float hostDryMix = 0.0f;
    float hostFadeStep = 1.0f;
    bool hostBypassKnown = false;
    juce::AudioBuffer<float> bypassDry;

    double baseSampleRate = 44100.0;
    float attackCoeff = 0.0f;
    float releaseCoeffSlow = 0.0f;
    float releaseCoeffFast = 0.0f;
    float envelopeSlow = 0.0f;
    float envelopeFast = 0.0f;
    float compAmount = 0.0f;
    float compDriveDb = 0.0f;
    float compMakeupDb = 0.0f;
    float detectorGain = 1.0f;
    float gainReductionNow = 0.0f;
    std::array<DcBlocker, 2> compDcBlockers;
    std::array<AmpModelChannel, 2> ampChannels;
    std::array<GrindChannel, 2> grindChannels;
    std::array<PostEqChannel, 2> postEqChannels;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Smoother compSmoother, driveSmoother, presenceSmoother, bassSmoother, trebleSmoother, grindSmoother,
        outputSmoother, inputSmoother, scoopSmoother, cabSmoother, boostSmoother;
    bool grindActive = true;

    // Inputs of the last amp and grind redesign; the sections are only redesigned when these move.
    AmpInputs designedAmpInputs {};
    GrindInputs designedGrindInputs {};
    bool designsValid = false;

    juce::String userPresetName;
    juce::NamedValueSet presetSnapshot;

    // Guards the two members above for short copies; never taken on the audio thread.
    mutable juce::CriticalSection presetMemberLock;
    // Keeps whole program, preset and state operations from interleaving.
    juce::CriticalSection presetOperationLock;

    struct ChainReadings
    {
        float inputPeak = 0.0f, outputPeak = 0.0f, gainReduction = 0.0f;

        void add (const ChainReadings& other) noexcept
        {
            inputPeak = std::max (inputPeak, other.inputPeak);
            outputPeak = std::max (outputPeak, other.outputPeak);
            gainReduction = std::max (gainReduction, other.gainReduction);
        }
    };

    void processHostBlock (juce::AudioBuffer<float>& buffer, bool hostBypass);
    ChainReadings runChain (juce::AudioBuffer<float>& part);
    void fadeTowardsDry (juce::AudioBuffer<float>& part, float dryTarget) noexcept;
    void resetChainState();
    void copyMonoInput (juce::AudioBuffer<float>& buffer, int processed);
    void feedTuner (const juce::AudioBuffer<float>& buffer);
    void updateDspParameters (int numSamples);
    void processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length, float& blockInputPeak, float& blockGainReduction);

    bool isProgramInRange (int index);
    void setUserPresetName (const juce::String& name);

    // Program, preset and state operations take what they need under presetOperationLock and
    // write the parameters after releasing it, since each write calls into the host. An
    // operation begun later stops the writes of an earlier one.
    std::atomic<unsigned int> operationCount { 0 };
    unsigned int beginOperation() noexcept;
    void addPlainTarget (ParameterTargets& targets, const juce::String& id, double value) const;
    bool writeParameters (const ParameterTargets& targets, unsigned int operation, bool onlyChanged);

    // Parameters whose report a host may have missed or may hold stale, told again at the end
    // of the next block: the value last written (reported again if it has moved since), or
    // every value after a state restore.
    std::array<std::atomic<float>, ParameterIds::count> valuesToReport;
    std::atomic<bool> reportPending { false };
    void reportEveryValueAfterNextBlock() noexcept;
    void reportValuesAfterBlock() noexcept;

    friend struct QuorvelProcessorProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelProcessor)
};
