/*
 * Tests the processor for AVX2 and FMA, both needed for the wide level; the best level is worked
 * out on the first call and kept.
 */
#include "engine/dsp/wide/KernelLevel.h"

bool kernelLevelSupported (KernelLevel level) noexcept
{
    if (level == KernelLevel::baseline)
        return true;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

KernelLevel bestKernelLevel() noexcept
{
    static const KernelLevel best = kernelLevelSupported (KernelLevel::wide) ? KernelLevel::wide : KernelLevel::baseline;
    return best;
}
