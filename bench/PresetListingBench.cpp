// Work that grows with a folder or a text: the preset listing beside the framework's own search
// of the same folder, and numbers read from long texts with and without an exponent letter.
#include "engine/QuorvelProcessor.h"
#include "engine/presets/StoredNumbers.h"
#include "tests/support/TempHome.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
// One folder of count presets per count, made once and kept until the program ends.
const TempHome& homeWithPresets (int count)
{
    static std::map<int, std::unique_ptr<TempHome>> homes;
    auto& home = homes[count];

    if (home == nullptr)
    {
        home = std::make_unique<TempHome>();
        home->presetFolder().createDirectory();
        const std::string body = "<QUORVEL_PRESET/>";

        for (int i = 0; i < count; ++i)
        {
            const auto path = home->presetFolder().getFullPathName().toStdString() + "/Preset " + std::to_string (i) + ".quorvel";

            if (auto* f = std::fopen (path.c_str(), "wb"))
            {
                std::fwrite (body.data(), 1, body.size(), f);
                std::fclose (f);
            }
        }
    }

    ::setenv ("HOME", home->root.getFullPathName().toRawUTF8(), 1);
    return *home;
}

void presetListingBench (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    homeWithPresets (count);
    QuorvelProcessor processor;

    for (auto _ : state)
        if (processor.getUserPresetNames().size() != count)
            state.SkipWithError ("wrong count");
}

// The framework's search for the same files, without reading names or checking files.
void folderSearchBench (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    const auto folder = homeWithPresets (count).presetFolder();

    for (auto _ : state)
        benchmark::DoNotOptimize (folder.findChildFiles (juce::File::findFiles, false, "*.quorvel").size());
}

// A value of a million characters holding an exponent letter, beside one without.
void longNumberBench (benchmark::State& state)
{
    const auto withExponent = state.range (0) != 0;
    const juce::String text = juce::String ("1") + juce::String::repeatedString (withExponent ? "e" : "x", 1 << 20);

    for (auto _ : state)
        benchmark::DoNotOptimize (StoredNumbers::readDouble (text));

    state.SetLabel (withExponent ? "with exponent letters" : "without");
}
} // namespace

BENCHMARK (presetListingBench)->Arg (20000)->Arg (60000)->Unit (benchmark::kMillisecond);
BENCHMARK (folderSearchBench)->Arg (20000)->Arg (60000)->Unit (benchmark::kMillisecond);
BENCHMARK (longNumberBench)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
