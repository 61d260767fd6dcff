#pragma once

#include "engine/AmpModel.h"
#include "engine/GrindStage.h"

// Runs the amplifier model, plus the grind path when it is active, in place over one channel's
// oversampled samples.
void processToneStage (AmpModelChannel& amp, GrindChannel& grind, bool grindActive, float* samples, int numSamples) noexcept;
