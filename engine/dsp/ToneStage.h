#pragma once

#include "engine/dsp/AmpModel.h"
#include "engine/dsp/GrindStage.h"

// Runs the amplifier model, plus the grind path when it is active, in place over one channel's
// oversampled samples.
void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept;

// The same stage built for AVX2 with FMA: within float rounding of the one above, not bit for
// bit. Only for processors where kernelLevelSupported (KernelLevel::wide) holds.
void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept;
