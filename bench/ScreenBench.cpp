// The slowest texts that the XML screen lets through, read the way the product reads each kind,
// beside a typical text of that kind written by the product or the framework.
#include "engine/QuorvelProcessor.h"
#include "engine/presets/XmlScreen.h"
#include "tests/support/TempHome.h"
#include "tests/support/WorstTexts.h"

#include <benchmark/benchmark.h>
#include <juce_data_structures/juce_data_structures.h>

namespace
{
enum Shape
{
    typical,
    distinctNames,
    manyValues
};

// Fresh names for every run: the framework's pool keeps the names of earlier runs until it is
// collected, and a name already there costs nothing.
std::string saltFor (long run)
{
    std::string salt = "s";

    for (; run > 0; run /= 26)
        salt += (char) ('a' + run % 26);

    return salt;
}

// Runs prepare outside the timing, after emptying the framework's name pool.
template <typename Prepare>
auto untimed (benchmark::State& state, Prepare&& prepare)
{
    state.PauseTiming();
    juce::StringPool::getGlobalPool().garbageCollect();
    auto result = prepare();
    state.ResumeTiming();
    return result;
}

juce::MemoryBlock productState()
{
    QuorvelProcessor processor;
    processor.setPlainValue ("comp", 5.84);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::MemoryBlock binaryBlockOf (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size() + 1);
    return block;
}

// The product's own files: one preset and a settings file with a device setup and the state.
juce::String productPreset (QuorvelProcessor& processor, const TempHome& home)
{
    processor.saveUserPreset ("Typical");
    return home.presetFolder().getChildFile ("Typical.quorvel").loadFileAsString();
}

std::string productSettings()
{
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    setup.setAttribute ("audioOutputDeviceName", "Interface SN-10203040506, USB Audio; Direct hardware device");
    setup.setAttribute ("audioInputDeviceName", "Interface SN-10203040506, USB Audio; Direct hardware device");
    setup.setAttribute ("audioDeviceRate", 48000.0);
    setup.setAttribute ("audioDeviceBufferSize", 128);
    auto* midi = setup.createNewChildElement ("MIDIINPUT");
    midi->setAttribute ("name", "Pedal board");
    midi->setAttribute ("identifier", "24-0");

    juce::XmlElement root ("PROPERTIES");
    const auto add = [&] (const char* name, const juce::String& value)
    {
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", name);
        e->setAttribute ("val", value);
    };
    auto* audio = root.createNewChildElement ("VALUE");
    audio->setAttribute ("name", "audioSetup");
    audio->addChildElement (new juce::XmlElement (setup));
    add ("filterState", productState().toBase64Encoding());
    add ("shouldMuteInput", "1");
    add ("windowX", "120");
    add ("windowY", "80");
    return root.toString().toStdString();
}

std::string textFor (Shape shape, const XmlScreen::Bounds& bounds, const char* root, const std::string& typicalText, long run)
{
    switch (shape)
    {
        case distinctNames:
            return WorstTexts::distinctNames (bounds, root, saltFor (run));
        case manyValues:
            return WorstTexts::manyValues (saltFor (run));
        case typical:
            break;
    }

    return typicalText;
}

std::size_t writeText (const juce::File& file, const std::string& text)
{
    file.replaceWithData (text.data(), text.size());
    return text.size();
}

void setLabel (benchmark::State& state, Shape shape, std::size_t bytes)
{
    const char* names[] = { "typical", "distinct names", "many values" };
    state.SetLabel (std::string (names[shape]) + ", " + std::to_string (bytes) + " bytes");
}

// The screen and the framework's parser alone.
void screenedParseBench (benchmark::State& state)
{
    const auto kind = state.range (0);
    const auto shape = (Shape) state.range (1);
    const XmlScreen::Bounds* bounds[] = { &XmlScreen::stateBounds, &XmlScreen::presetBounds, &XmlScreen::settingsBounds };
    const char* roots[] = { "STATE", "QUORVEL_PRESET", "PROPERTIES" };

    TempHome home;
    QuorvelProcessor processor;
    const auto state0 = productState();
    const std::string typicals[] = {
        std::string (static_cast<const char*> (state0.getData()) + 8),
        productPreset (processor, home).toStdString(),
        productSettings(),
    };

    long run = 0;
    std::size_t bytes = 0;

    for (auto _ : state)
    {
        const auto text = untimed (state, [&] { return textFor (shape, *bounds[kind], roots[kind], typicals[kind], ++run); });
        bytes = text.size();
        const auto xml = XmlScreen::parse (text.data(), text.size(), *bounds[kind]);

        if (xml == nullptr)
            state.SkipWithError ("refused");

        benchmark::DoNotOptimize (xml.get());
    }

    setLabel (state, shape, bytes);
}

// A host restoring a state.
void stateRestoreBench (benchmark::State& state)
{
    const auto shape = (Shape) state.range (0);
    const auto product = productState();
    QuorvelProcessor processor;
    long run = 0;
    std::size_t bytes = 0;

    for (auto _ : state)
    {
        const auto block = untimed (state, [&]
                                    { return shape == typical ? product : binaryBlockOf (WorstTexts::distinctNames (XmlScreen::stateBounds, "STATE", saltFor (++run))); });
        bytes = block.getSize();
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    setLabel (state, shape, bytes);
}

// Choosing a preset from the menu: the file is read, screened, parsed and applied.
void presetLoadBench (benchmark::State& state)
{
    const auto shape = (Shape) state.range (0);
    TempHome home;
    QuorvelProcessor processor;
    const auto typicalText = productPreset (processor, home).toStdString();
    const auto file = home.presetFolder().getChildFile ("Bench.quorvel");
    long run = 0;
    std::size_t bytes = 0;

    for (auto _ : state)
    {
        bytes = untimed (state, [&] { return writeText (file, textFor (shape, XmlScreen::presetBounds, "QUORVEL_PRESET", typicalText, ++run)); });

        if (! processor.loadUserPreset ("Bench"))
            state.SkipWithError ("refused");
    }

    setLabel (state, shape, bytes);
}

// The standalone's start: the settings file screened, then read by the framework's settings
// reader, and its device setup parsed.
void settingsReadBench (benchmark::State& state)
{
    const auto shape = (Shape) state.range (0);
    TempHome home;
    const auto typicalText = productSettings();
    juce::PropertiesFile::Options options;
    options.applicationName = "Bench";
    options.filenameSuffix = ".settings";
    options.folderName = home.root.getFullPathName();
    const auto file = options.getDefaultFile();
    long run = 0;
    std::size_t bytes = 0;

    for (auto _ : state)
    {
        bytes = untimed (state, [&] { return writeText (file, textFor (shape, XmlScreen::settingsBounds, "PROPERTIES", typicalText, ++run)); });

        juce::MemoryBlock content;
        file.loadFileAsData (content);

        if (XmlScreen::parse (content, XmlScreen::settingsBounds) == nullptr)
            state.SkipWithError ("refused");

        juce::PropertiesFile settings (options);
        benchmark::DoNotOptimize (settings.getXmlValue ("audioSetup").get());
    }

    setLabel (state, shape, bytes);
}
// The framework's parser alone on names of three characters filling 1 MiB, as the screen let
// through before it had bounds for each kind: distinct element names, then attribute names.
void unboundedParseBench (benchmark::State& state)
{
    const auto text = state.range (0) == 0 ? WorstTexts::shortNames (174000, 0, "STATE") : WorstTexts::shortNames (0, 149000, "STATE");

    for (auto _ : state)
    {
        const auto string = untimed (state, [&] { return juce::String::fromUTF8 (text.data(), (int) text.size()); });
        benchmark::DoNotOptimize (juce::parseXML (string).get());
    }

    state.SetLabel ((state.range (0) == 0 ? "elements, " : "attributes, ") + std::to_string (text.size()) + " bytes");
}
} // namespace

BENCHMARK (unboundedParseBench)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (screenedParseBench)
    ->ArgsProduct ({ { 0, 1, 2 }, { typical, distinctNames } })
    ->Args ({ 2, manyValues })
    ->ArgNames ({ "kind", "shape" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (stateRestoreBench)->Arg (typical)->Arg (distinctNames)->ArgName ("shape")->Unit (benchmark::kMillisecond);
BENCHMARK (presetLoadBench)->Arg (typical)->Arg (distinctNames)->ArgName ("shape")->Unit (benchmark::kMillisecond);
BENCHMARK (settingsReadBench)->Arg (typical)->Arg (distinctNames)->Arg (manyValues)->ArgName ("shape")->Unit (benchmark::kMillisecond);
