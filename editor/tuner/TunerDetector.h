#pragma once

#include "engine/dsp/wide/KernelLevel.h"

#include <juce_core/juce_core.h>

struct TunerFeed;
struct TunerReadout;

// Nearest equal-tempered note of a frequency (A 440 Hz = "A", octave 4).
struct TunerNote
{
    juce::String name;
    int octave = 0;
    float cents = 0.0f;
};

TunerNote noteForFrequency (float frequency);

// Appends n samples to the feed's 2048-sample history (oldest first).
void pushTunerHistory (TunerFeed& feed, const float* samples, int n);

// Moves every ready sample of the ring into the history and frees the slots.
void drainTunerFeed (TunerFeed& feed);

// The difference function of the history x for the lags 1 to lastLag into d[1..lastLag]: the
// sum over i = 0..1023 of (x[i] - x[i + lag])^2 in single precision, in order of i. Every level
// gives the same sums to the bit.
void tunerDifferences (const float* x, float* d, int lastLag, KernelLevel level);

// YIN estimate over the history; false when the history is not full, too quiet
// or holds no clear period.
bool estimateTunerPitch (TunerFeed& feed, float& frequency);

// Folds one tick's outcome into the readout (median, smoothing, hold).
void updateTunerReadout (TunerReadout& readout, bool hasEstimate, float estimate);

// One timer tick of the tuner: drain, detect, update the readout.
void runTunerStep (TunerFeed& feed, TunerReadout& readout);
