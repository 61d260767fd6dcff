#pragma once

#include "engine/dsp/Biquad.h"

// Audio EQ Cookbook designers. They write only the five coefficients, never the state, so a
// section can be redesigned while it runs.
void designLowpass (Biquad& section, double sampleRate, double frequency, double q);
void designHighpass (Biquad& section, double sampleRate, double frequency, double q);
void designPeak (Biquad& section, double sampleRate, double frequency, double q, double gainDb);
void designLowShelf (Biquad& section, double sampleRate, double frequency, double gainDb, double slope);
void designHighShelf (Biquad& section, double sampleRate, double frequency, double gainDb, double slope);
