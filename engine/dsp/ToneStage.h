#pragma once

#include "engine/dsp/AmpModel.h"
#include "engine/dsp/GrindStage.h"

// Runs the amplifier model, plus the grind path when it is active, in place over one channel's
// oversampled samples.
void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept;

// The same stage built for AVX2 with FMA: within float rounding of the one above, not bit for
// bit. Only for processors where kernelLevelSupported (KernelLevel::wide) holds.
void processToneStageWide (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept;

// The wide stage's nonlinear steps over a block in place, for their accuracy tests: the shaper
// of gain * x, and tanh (1.4 c) of the grind clipper's c for drive * x.
void ampShaperWide (const AmpModelChannel& amp, float* samples, int numSamples) noexcept;
void grindShapeWide (float driveGain, float* samples, int numSamples) noexcept;
