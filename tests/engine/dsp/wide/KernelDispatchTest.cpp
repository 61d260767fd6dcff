#include "engine/dsp/wide/KernelLevel.h"
#include "tests/support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{
// The processor's features as the kernel reports them, apart from the compiler's own check.
std::set<std::string> cpuFlags()
{
    std::ifstream info ("/proc/cpuinfo");
    std::set<std::string> flags;

    for (std::string line; std::getline (info, line);)
    {
        if (line.rfind ("flags", 0) != 0)
            continue;

        std::istringstream words (line.substr (line.find (':') + 1));
        for (std::string word; words >> word;)
            flags.insert (word);
        break;
    }

    return flags;
}

// One second of a hot low note at full drive and grind, where every kernel's rounding shows.
std::vector<float> render (KernelLevel level)
{
    QuorvelProcessor p;
    p.setKernelLevel (level);
    setMonoIn (p, true);
    setParameter (p, "ampDrive", 10.0f);
    setParameter (p, "grind", 10.0f);
    p.prepareToPlay (48000.0, 256);

    const auto signal = bassSignal (48000.0, 48000, 0.8f);
    std::vector<float> out;
    juce::MidiBuffer midi;

    for (int offset = 0; offset < (int) signal.size(); offset += 256)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        fillBuffer (buffer, signal, offset, 1);
        p.processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
    }

    return out;
}
} // namespace

TEST (KernelDispatch, TheWideKernelsAreChosenWhereverTheProcessorHasThem)
{
    const auto flags = cpuFlags();
    ASSERT_FALSE (flags.empty()) << "no feature flags in /proc/cpuinfo";
    const bool wide = flags.count ("avx2") > 0 && flags.count ("fma") > 0;
    SCOPED_TRACE (wide ? "AVX2 and FMA here" : "no AVX2 with FMA here");

    EXPECT_EQ (kernelLevelSupported (KernelLevel::wide), wide);
    EXPECT_TRUE (kernelLevelSupported (KernelLevel::baseline));
    EXPECT_EQ (bestKernelLevel(), wide ? KernelLevel::wide : KernelLevel::baseline);

    QuorvelProcessor p;
    EXPECT_EQ (p.getKernelLevel(), bestKernelLevel()) << "a new processor starts on the best kernels";
    p.setKernelLevel (KernelLevel::baseline);
    EXPECT_EQ (p.getKernelLevel(), KernelLevel::baseline);
    p.setKernelLevel (KernelLevel::wide);
    EXPECT_EQ (p.getKernelLevel(), bestKernelLevel()) << "the wide level only where it can run";
}

TEST (KernelDispatch, TheWideLevelRunsOtherKernelsThanTheBaseline)
{
    if (! kernelLevelSupported (KernelLevel::wide))
        GTEST_SKIP() << "no AVX2 on this machine";

    // The wide kernels fuse multiplies and adds and have curves of their own, so they round
    // differently; the same kernels give the same samples.
    const auto baseline = render (KernelLevel::baseline);
    EXPECT_EQ (render (KernelLevel::baseline), baseline);
    EXPECT_NE (render (KernelLevel::wide), baseline);
}
