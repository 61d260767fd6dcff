#pragma once

// Which build of the oversampled kernels runs. The binary targets baseline x86-64; the wide
// kernels (AVX2 with FMA) are chosen at run time on processors that have them.
enum class KernelLevel
{
    baseline,
    wide
};

#if defined(__GNUC__) && defined(__x86_64__)
// Builds one function for the wide level whatever the flags of its file, so the code around it
// stays baseline. Such a function may only run where kernelLevelSupported (KernelLevel::wide)
// holds.
#define QUORVEL_WIDE_KERNEL __attribute__ ((target ("avx2,fma")))
#endif

// The widest level this processor supports.
KernelLevel bestKernelLevel() noexcept;

// True when this processor can run the given level.
bool kernelLevelSupported (KernelLevel level) noexcept;
