#pragma once

// Which build of the oversampled kernels runs. The binary targets baseline x86-64; the wide
// kernels (AVX2 with FMA) are chosen at run time on processors that have them.
enum class KernelLevel
{
    baseline,
    wide
};

// The widest level this processor supports.
KernelLevel bestKernelLevel() noexcept;

// True when this processor can run the given level.
bool kernelLevelSupported (KernelLevel level) noexcept;
