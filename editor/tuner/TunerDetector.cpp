#include "editor/tuner/TunerDetector.h"

#include "editor/tuner/TunerReadout.h"
#include "engine/dsp/TunerFeed.h"
#include "engine/dsp/wide/KernelLevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(QUORVEL_WIDE_KERNEL)
#include <immintrin.h>
#endif

namespace
{
constexpr int historySize = TunerFeed::historySize;
constexpr int yinWindow = 1024;
constexpr float yinThreshold = 0.15f;
constexpr float silenceLevel = 0.003f;
constexpr float lowestAccepted = 25.0f;
constexpr float highestAccepted = 600.0f;
constexpr int holdTicksAfterEstimate = 30;
constexpr int medianLength = 5;

// Shared strings, so that naming a note on every tick allocates nothing.
const juce::String& noteName (int index)
{
    static const juce::String names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names[index];
}

// The processor sizes the history when it prepares; a block processed without
// that preparation must not make the consumer write past an empty vector.
void ensureHistorySized (TunerFeed& feed)
{
    if ((int) feed.history.size() != historySize)
    {
        feed.history.assign ((size_t) historySize, 0.0f);
        feed.historyCount = 0;
    }
}

#if defined(QUORVEL_WIDE_KERNEL)
// The differences of the lags from tau on, eight lags to a vector and four vectors to a pass over
// the window, as long as whole vectors last; returns the first lag not done. Each lag is summed
// in order of i with a separate multiply and add, as the plain loop does, so the sums are the
// same to the bit.
QUORVEL_WIDE_KERNEL int widerDifferences (const float* x, float* d, int tau, int lastLag)
{
    for (; tau + 31 <= lastLag; tau += 32)
    {
        __m256 s0 = _mm256_setzero_ps(), s1 = _mm256_setzero_ps(), s2 = _mm256_setzero_ps(), s3 = _mm256_setzero_ps();
        const float* y = x + tau;

        for (int i = 0; i < yinWindow; ++i)
        {
            const auto xi = _mm256_set1_ps (x[i]);
            const auto e0 = _mm256_sub_ps (xi, _mm256_loadu_ps (y + i));
            const auto e1 = _mm256_sub_ps (xi, _mm256_loadu_ps (y + i + 8));
            const auto e2 = _mm256_sub_ps (xi, _mm256_loadu_ps (y + i + 16));
            const auto e3 = _mm256_sub_ps (xi, _mm256_loadu_ps (y + i + 24));
            s0 = _mm256_add_ps (s0, _mm256_mul_ps (e0, e0));
            s1 = _mm256_add_ps (s1, _mm256_mul_ps (e1, e1));
            s2 = _mm256_add_ps (s2, _mm256_mul_ps (e2, e2));
            s3 = _mm256_add_ps (s3, _mm256_mul_ps (e3, e3));
        }

        _mm256_storeu_ps (d + tau, s0);
        _mm256_storeu_ps (d + tau + 8, s1);
        _mm256_storeu_ps (d + tau + 16, s2);
        _mm256_storeu_ps (d + tau + 24, s3);
    }

    for (; tau + 7 <= lastLag; tau += 8)
    {
        __m256 s = _mm256_setzero_ps();
        for (int i = 0; i < yinWindow; ++i)
        {
            const auto e = _mm256_sub_ps (_mm256_set1_ps (x[i]), _mm256_loadu_ps (x + tau + i));
            s = _mm256_add_ps (s, _mm256_mul_ps (e, e));
        }
        _mm256_storeu_ps (d + tau, s);
    }

    return tau;
}
#endif

// Sum of squared differences over the window at one lag, in order of i.
float differenceAt (const float* x, int tau)
{
    float s = 0.0f;
    for (int i = 0; i < yinWindow; ++i)
    {
        const float e = x[i] - x[i + tau];
        s += e * e;
    }
    return s;
}

// A tone whose period is shorter than the shortest searched lag shows its first dip at a
// multiple of it. Returns the largest k for which the normalised function also dips at the lag
// nearest to period / k, on a lag the search never looked at, so that such a tone is not read
// one or more octaves low (it then lies above the accepted range); 1 otherwise.
int repeatsWithinPeriod (const float* normalised, double period, int searchStart)
{
    if (period >= 2.0 * searchStart + 1.0)
        return 1;

    int repeats = 1;
    for (int k = 2; period / k >= 2.0; ++k)
    {
        const auto lag = (int) std::lround (period / k);
        if (lag >= 2 && lag < searchStart && normalised[lag] < yinThreshold)
            repeats = k;
    }
    return repeats;
}
} // namespace

TunerNote noteForFrequency (float frequency)
{
    const float m = 12.0f * std::log2 (frequency / 440.0f) + 69.0f;
    const int note = (int) std::lround (m);

    TunerNote result;
    result.name = noteName (((note % 12) + 12) % 12);
    result.octave = note / 12 - 1;
    result.cents = (m - (float) note) * 100.0f;
    return result;
}

void pushTunerHistory (TunerFeed& feed, const float* samples, int n)
{
    if (n <= 0)
        return;

    ensureHistorySized (feed);
    float* history = feed.history.data();

    if (n < historySize)
    {
        std::memmove (history, history + n, (size_t) (historySize - n) * sizeof (float));
        std::memcpy (history + (historySize - n), samples, (size_t) n * sizeof (float));
        feed.historyCount = std::min (feed.historyCount + n, historySize);
    }
    else
    {
        std::memcpy (history, samples + (n - historySize), (size_t) historySize * sizeof (float));
        feed.historyCount = historySize;
    }
}

void drainTunerFeed (TunerFeed& feed)
{
    followTunerPreparation (feed);

    const int capacity = feed.capacity;
    const int read = feed.readIndex.load();
    const int write = feed.writeIndex.load();

    int ready = write - read;
    if (ready < 0)
        ready += capacity;

    if (ready <= 0)
        return;

    const int block1 = std::min (ready, capacity - read);
    const int block2 = std::min (ready - block1, write);

    pushTunerHistory (feed, feed.ring.data() + read, block1);
    pushTunerHistory (feed, feed.ring.data(), block2);

    int newRead = read + block1 + block2;
    if (newRead >= capacity)
        newRead -= capacity;

    // Published only after the copy, so the producer cannot refill slots still being read.
    feed.readIndex.store (newRead);

    // A preparation during the copy may have mixed two rates into the history.
    followTunerPreparation (feed);
}

void tunerDifferences (const float* x, float* d, int lastLag, KernelLevel level)
{
    // Summed in order of i for every lag; several lags share one pass over the window.
    int tau = 1;
#if defined(QUORVEL_WIDE_KERNEL)
    if (level == KernelLevel::wide)
        tau = widerDifferences (x, d, tau, lastLag);
#else
    juce::ignoreUnused (level);
#endif
    for (; tau + 3 <= lastLag; tau += 4)
    {
        float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
        const float* y = x + tau;

        for (int i = 0; i < yinWindow; ++i)
        {
            const float xi = x[i];
            const float e0 = xi - y[i];
            const float e1 = xi - y[i + 1];
            const float e2 = xi - y[i + 2];
            const float e3 = xi - y[i + 3];
            s0 += e0 * e0;
            s1 += e1 * e1;
            s2 += e2 * e2;
            s3 += e3 * e3;
        }

        d[tau] = s0;
        d[tau + 1] = s1;
        d[tau + 2] = s2;
        d[tau + 3] = s3;
    }

    for (; tau <= lastLag; ++tau)
        d[tau] = differenceAt (x, tau);
}

bool estimateTunerPitch (TunerFeed& feed, float& frequency)
{
    if (feed.historyCount != historySize || (int) feed.history.size() != historySize)
        return false;

    const float* x = feed.history.data();

    float peak = 0.0f;
    for (int i = 0; i < historySize; ++i)
        peak = std::max (peak, std::abs (x[i]));

    if (! (peak >= silenceLevel))
        return false;

    const double r = feed.sampleRate;
    const int minLag = (int) (r / 520.0);
    const int maxLag = (int) std::min (r / 28.0, 1022.0);

    if (maxLag < 2)
        return false;

    auto& d = feed.yinBuffer;
    d.assign ((size_t) maxLag + 2, 0.0f);

    static const auto level = bestKernelLevel();
    tunerDifferences (x, d.data(), maxLag + 1, level);

    d[0] = 1.0f;
    float runningSum = 0.0f;
    for (int t = 1; t <= maxLag + 1; ++t)
    {
        runningSum += d[(size_t) t];
        d[(size_t) t] = runningSum > 0.0f ? (float) t * d[(size_t) t] / runningSum : 1.0f;
    }

    const int searchStart = std::max (2, minLag);
    int found = -1;
    for (int t = searchStart; t <= maxLag; ++t)
    {
        if (d[(size_t) t] < yinThreshold)
        {
            found = t;
            break;
        }
    }

    if (found < 0)
        return false;

    while (found + 1 <= maxLag && d[(size_t) found] > d[(size_t) found + 1])
        ++found;

    // A dip that already falls at the search start may have its bottom below it, when the
    // period is a little shorter than the shortest searched lag.
    if (found == searchStart)
        while (found - 1 >= 2 && d[(size_t) found - 1] < d[(size_t) found])
            --found;

    // The normalised values lean towards the shorter lag, which reads sharp at short periods;
    // the raw differences around the chosen lag do not.
    const float a = differenceAt (x, found - 1);
    const float b = differenceAt (x, found);
    const float c = differenceAt (x, found + 1);
    const float den = (a - 2.0f * b) + c;
    float shift = 0.0f;

    if (std::abs ((double) den) > 1e-9)
        shift = juce::jlimit (-0.5f, 0.5f, ((a - c) * 0.5f) / den);

    const double period = (double) found + (double) shift;
    frequency = (float) ((double) repeatsWithinPeriod (d.data(), period, searchStart) * r / period);
    return true;
}

void updateTunerReadout (TunerReadout& readout, bool hasEstimate, float estimate)
{
    if (hasEstimate && estimate > lowestAccepted && estimate < highestAccepted)
    {
        readout.recent[(size_t) (readout.recentCount % medianLength)] = estimate;
        readout.recentCount += 1;

        const int n = std::min (readout.recentCount, medianLength);
        float sorted[medianLength] {};
        for (int i = 0; i < n; ++i)
        {
            // Insertion keeps the five values in order without a general sort.
            const float value = readout.recent[(size_t) i];
            int j = i;
            for (; j > 0 && sorted[j - 1] > value; --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = value;
        }
        const float median = sorted[n / 2];

        const auto medianNote = noteForFrequency (median);

        if (readout.holdTicks > 0 && medianNote.name == readout.noteName && medianNote.octave == readout.octave)
            readout.frequency = 0.6f * readout.frequency + 0.4f * median;
        else
            readout.frequency = median;

        const auto note = noteForFrequency (readout.frequency);
        readout.noteName = note.name;
        readout.octave = note.octave;
        readout.cents = note.cents;
        readout.holdTicks = holdTicksAfterEstimate;
        return;
    }

    if (readout.holdTicks > 0)
    {
        readout.holdTicks -= 1;
        if (readout.holdTicks == 0)
            readout.recentCount = 0;
    }
}

void runTunerStep (TunerFeed& feed, TunerReadout& readout)
{
    drainTunerFeed (feed);

    float estimate = 0.0f;
    const bool hasEstimate = estimateTunerPitch (feed, estimate);
    updateTunerReadout (readout, hasEstimate, estimate);
}
