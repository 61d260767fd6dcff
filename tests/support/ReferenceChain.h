/*
 * Runs audio through trim, compressor, amp and grind, and post filters in slices of at most 32
 * samples. prepare must come first: it sets up the oversampler, clears the filter state and places
 * the smoothers at their values. Each slice of process calls update, which moves the smoothers and
 * redesigns the filters, and then passes the samples through the stages in order. Envelopes,
 * filter memories and smoothers carry over between calls, so consecutive buffers form one
 * continuous signal.
 */
#pragma once

// A plain per-sample rendering of the whole signal chain, written straight from the design with
// no shortcuts: both channels always run, every section is redesigned every slice, every stage
// runs sample by sample. The processor's optimised output is compared against it.

#include "engine/dsp/AmpModel.h"
#include "engine/dsp/DcBlocker.h"
#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/GainCurves.h"
#include "engine/dsp/GrindStage.h"
#include "engine/dsp/PostEq.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <limits>
#include <memory>

struct ChainSettings
{
    float comp = 8.0f, drive = 5.0f, presence = 5.0f, bass = 8.5f, treble = 5.0f, grind = 5.0f, scoop = 2.0f;
    bool cab = false, grindOn = true;
    float input = 0.0f, output = 0.0f, boost = 0.0f;
};

class ReferenceChain
{
public:
    // Meter readings of the latest process call, each a peak over that buffer; the input level is
    // taken after the input trim and before the compressor.
    float gainReductionDb = 0.0f, inputLevel = 0.0f, outputLevel = 0.0f;

    void prepare (double fs, int maxBlock, const ChainSettings& s)
    {
        using OS = juce::dsp::Oversampling<float>;
        // The second 2 is an exponent: two doubling stages give 4 times oversampling, which is why
        // the amp and grind run at 4.0 * fs and the inner loop covers 4 * len samples.
        oversampler = std::make_unique<OS> (2, 2, OS::filterHalfBandPolyphaseIIR, true, false);
        oversampler->initProcessing ((size_t) std::max (maxBlock, 32));
        latency = (int) std::lround (oversampler->getLatencyInSamples());

        // One-pole coefficients from time constants of 0.28 ms, 50 ms and 30 ms. At 48 kHz the
        // attack is exp(-1/13.44), about 0.928, so each sample closes about 7 percent of the gap.
        attack = (float) std::exp (-1.0 / (fs * 0.00028));
        releaseSlow = (float) std::exp (-1.0 / (fs * 0.05));
        releaseFast = (float) std::exp (-1.0 / (fs * 0.03));
        envSlow = envFast = 0.0f;

        for (int ch = 0; ch < 2; ++ch)
        {
            dc[ch] = {};
            dc[ch].coefficient = (float) std::exp (-2.0 * 3.141592653589793 * 8.0 / fs);
            amp[ch] = {};
            amp[ch].sampleRate = 4.0 * fs;
            grindCh[ch] = {};
            grindCh[ch].sampleRate = 4.0 * fs;
            grindCh[ch].dcBlocker.coefficient = (float) std::exp (-2.0 * 3.141592653589793 * 8.0 / (4.0 * fs));
            post[ch] = {};
            post[ch].sampleRate = fs;
            updatePostEq (post[ch], 0.0f, 0.0f);
        }

        // The order follows the enum below, as do the ramp times and the targets in update. A
        // switched-off grind is a target of zero, so switching it fades instead of cutting.
        const float values[11] = { s.comp, s.drive, s.presence, s.bass, s.treble, s.grindOn ? s.grind : 0.0f, s.output, s.input, s.scoop, s.cab ? 1.0f : 0.0f, s.boost };
        const double ramps[11] = { 0.05, 0.05, 0.05, 0.05, 0.05, 0.03, 0.05, 0.05, 0.05, 0.08, 0.05 };
        for (int i = 0; i < 11; ++i)
        {
            sm[i].reset (fs, ramps[i]);
            sm[i].setCurrentAndTargetValue (values[i]);
        }

        grindActive = sm[grind].getCurrentValue() > 0.0f;
        // Zero samples: the filters are designed for the starting values without moving any
        // smoother.
        update (0, s);
    }

    int getLatency() const { return latency; }

    void process (juce::AudioBuffer<float>& buffer, int inputs, const ChainSettings& s, bool tunerOn = false, bool mute = false)
    {
        const int n = buffer.getNumSamples();
        const int chans = std::min (buffer.getNumChannels(), 2);

        // Channels without an input of their own take a copy of the first one, so mono input runs
        // through both channels.
        for (int ch = inputs; ch < chans; ++ch)
            buffer.copyFrom (ch, 0, buffer, 0, 0, n);

        float inPeak = 0.0f, gr = 0.0f;

        for (int start = 0; start < n; start += 32)
        {
            const int len = std::min (n - start, 32);
            update (len, s);

            // isSmoothing keeps the stage running at the start of a fade up from zero and until a
            // fade down has finished. While idle its filters are not stepped and still hold old
            // samples, so the state is reset on the way back in.
            const bool active = sm[grind].getCurrentValue() > 0.0001f || sm[grind].isSmoothing();
            if (active && ! grindActive)
                for (auto& g : grindCh)
                    resetGrindState (g);
            grindActive = active;

            // The gain is read at the slice's first sample and held for the whole slice; the skip
            // then completes the advance to len samples. The smoothers in update give their value
            // at the slice's end instead.
            trim (buffer, chans, start, len, juce::Decibels::decibelsToGain (sm[input].getNextValue()));
            sm[input].skip (len - 1);

            for (int i = start; i < start + len; ++i)
            {
                // The louder channel drives one shared gain, so compression does not shift the
                // stereo balance.
                float p = 0.0f;
                for (int ch = 0; ch < chans; ++ch)
                    p = std::max (p, std::abs (buffer.getSample (ch, i)));
                inPeak = std::max (inPeak, p);

                float G = 1.0f;
                // With the amount at zero the gain is 1 and the envelopes keep their last values,
                // but the colouring curve below still applies.
                if (compAmount <= 0.0f)
                {
                    grNow = 0.0f;
                }
                else
                {
                    // The floor of 1e-9 keeps the logarithm finite on silence, at -180 dB.
                    const float level = 20.0f * std::log10 (std::max (p * detectorGain, 1e-9f));
                    const float r = compressorCurve (level);
                    float k = r > envSlow ? attack : releaseSlow;
                    envSlow = envSlow * k + (1.0f - k) * r;
                    k = r > envFast ? attack : releaseFast;
                    envFast = envFast * k + (1.0f - k) * r;
                    // The weights add up to 1, so on a steady level, once both envelopes have
                    // settled, the reduction equals the curve's value.
                    grNow = 0.35f * envFast + 0.65f * envSlow;
                    G = std::pow (10.0f, (compMakeupDb + compDriveDb - grNow) * 0.05f);
                }

                for (int ch = 0; ch < chans; ++ch)
                {
                    const float v = G * buffer.getSample (ch, i);
                    const float c = std::clamp (v, -1.5f, 1.5f);
                    // The c squared term bends positive and negative halves differently, and more
                    // so as reduction grows: a runs from 0.04 to 0.184 at 12 dB and above. There,
                    // 1.0 becomes about 1.123 and -1.0 about -0.755. The resulting offset is what
                    // the DC blocker takes out. Just the added terms use the clamped value; v
                    // passes through in full.
                    const float a = 0.04f + 0.012f * std::min (grNow, 12.0f);
                    const float y = v + a * c * c - 0.33f * a * c * c * c;
                    buffer.setSample (ch, i, dc[ch].process (y));
                }
                gr = std::max (gr, grNow);
            }

            // The block refers to the buffer's own samples, so processSamplesDown writes the
            // result back in place.
            auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, (size_t) chans).getSubBlock ((size_t) start, (size_t) len);
            auto up = oversampler->processSamplesUp (block);

            for (int ch = 0; ch < chans; ++ch)
            {
                auto* d = up.getChannelPointer ((size_t) ch);
                for (int i = 0; i < 4 * len; ++i)
                    d[i] = oversampledSample (ch, d[i]);
            }

            oversampler->processSamplesDown (block);

            for (int ch = 0; ch < chans; ++ch)
                for (int i = start; i < start + len; ++i)
                    buffer.setSample (ch, i, (float) post[ch].scoopFilter.process (buffer.getSample (ch, i)));

            // The output trim sits between the scoop and cab filters, so while the gain is moving
            // the cab filter works on the already stepped signal.
            trim (buffer, chans, start, len, juce::Decibels::decibelsToGain (sm[output].getNextValue()));
            sm[output].skip (len - 1);

            for (int ch = 0; ch < chans; ++ch)
                for (int i = start; i < start + len; ++i)
                    buffer.setSample (ch, i, (float) post[ch].cabFilter.process (buffer.getSample (ch, i)));
        }

        // Muting comes after the processing, so envelopes and filters keep running, and
        // outputLevel reads zero while the other two meters still show the signal.
        if (tunerOn && mute)
            buffer.clear();

        gainReductionDb = gr;
        inputLevel = inPeak;
        outputLevel = buffer.getMagnitude (0, n);
    }

private:
    enum
    {
        comp,
        drive,
        presence,
        bass,
        treble,
        grind,
        output,
        input,
        scoop,
        cab,
        boost
    };

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int latency = 0;
    float attack = 0, releaseSlow = 0, releaseFast = 0, envSlow = 0, envFast = 0;
    float compAmount = 0, compDriveDb = 0, compMakeupDb = 0, detectorGain = 1, grNow = 0;
    DcBlocker dc[2];
    AmpModelChannel amp[2];
    GrindChannel grindCh[2];
    PostEqChannel post[2];
    juce::SmoothedValue<float> sm[11];
    bool grindActive = true;

    // Equal within one float epsilon relative to the larger value, with a tiny absolute allowance
    // for numbers close to zero.
    static bool nearly (float a, float b)
    {
        const float d = std::abs (a - b);
        return d <= std::numeric_limits<float>::min() || d <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

    static void trim (juce::AudioBuffer<float>& buffer, int chans, int start, int len, float g)
    {
        if (nearly (g, 1.0f))
            return;
        for (int ch = 0; ch < chans; ++ch)
            for (int i = start; i < start + len; ++i)
                buffer.setSample (ch, i, nearly (g, 0.0f) ? 0.0f : buffer.getSample (ch, i) * g);
    }

    void update (int n, const ChainSettings& s)
    {
        const float targets[11] = { s.comp, s.drive, s.presence, s.bass, s.treble, s.grindOn ? s.grind : 0.0f, s.output, s.input, s.scoop, s.cab ? 1.0f : 0.0f, s.boost };
        for (int i = 0; i < 11; ++i)
            if (! nearly (targets[i], sm[i].getTargetValue()))
                sm[i].setTargetValue (targets[i]);

        compAmount = std::clamp (sm[comp].skip (n), 0.0f, 10.0f);
        compDriveDb = 3.0f * compAmount;
        // Makeup is chosen so that a steady -18 dB peak comes out at unity gain: the detector sees
        // it at compDriveDb - 18, the reduction settles at the curve's value there, and makeup
        // plus drive minus reduction is 0 dB.
        compMakeupDb = compressorCurve (compDriveDb - 18.0f) - compDriveDb;
        detectorGain = std::pow (10.0f, compDriveDb * 0.05f);

        const float sc = sm[scoop].skip (n), cb = sm[cab].skip (n);
        for (auto& p : post)
            updatePostEq (p, sc, cb);

        const float dr = sm[drive].skip (n), pr = sm[presence].skip (n), ba = sm[bass].skip (n), tr = sm[treble].skip (n);
        const float bo = sm[boost].skip (n), gr = sm[grind].skip (n);

        for (int ch = 0; ch < 2; ++ch)
        {
            updateAmpModel (amp[ch], { dr, pr, mapBassKnob (ba), tr, 10.0f, 5.0f });
            // The boost scales the grind amount by 1 + boost / 10: grind 5 gives 2.5 with no boost
            // and 5.0 with a boost of 10.
            updateGrind (grindCh[ch], { 7.0f, 581.0f, 4.0f, 5.0f, (bo * 0.1f + 1.0f) * (gr * 0.5f) });
        }
    }

    // Filters compute in double, but the result is rounded to float between sections.
    static float section (Biquad& b, float x) { return (float) b.process ((double) x); }

    float oversampledSample (int ch, float x)
    {
        auto& m = amp[ch];
        float y = x;
        // Sections 0 to 4 shape the tone before the waveshaper, 5 to 11 after it.
        for (int i = 0; i < 5; ++i)
            y = section (m.sections[(size_t) i], y);

        const float u = m.shaperGain * y;
        const float p = std::pow (std::abs (u), m.shaperExponent);
        // For a very large input the power overflows to infinity and the division would give zero,
        // turning the loudest peaks silent; the limit of 1 or -1 is used instead.
        float w = std::isinf (p) ? (u > 0.0f ? 1.0f : -1.0f) : u / std::pow (1.0f + p, m.shaperInverseExponent);

        for (int i = 5; i < 12; ++i)
            w = section (m.sections[(size_t) i], w);

        float a = ((1.0f - m.mix) * x + m.outputScale * w * m.mix) * m.level;

        if (grindActive)
        {
            // The grind is fed from x, not from the amp's output, and is added in parallel at the
            // end.
            auto& g = grindCh[ch];
            float v = section (g.sections[0], x);
            v = section (g.sections[1], v);
            v = section (g.sections[4], v);
            v = section (g.sections[5], v);
            v = v * g.driveGain;

            float c;
            // Both halves have slope 1 at zero but different limits, 1 above and -0.8 below: v = 1
            // gives about 0.76, v = -1 about -0.68. The uneven clipping creates an offset, which
            // the DC blocker removes before the post gain and the remaining sections.
            if (v > 0.0f)
            {
                const float q = std::pow (v, 2.5f);
                c = std::isinf (q) ? 1.0f : v / std::pow (1.0f + q, 0.4f);
            }
            else
            {
                c = 0.8f * std::tanh (1.25f * v);
            }

            float t = std::tanh (1.4f * c);
            t = g.dcBlocker.process (t) * g.postGain;
            for (int i : { 2, 3, 6, 7, 8 })
                t = section (g.sections[(size_t) i], t);
            a = a + g.level * t;
        }

        return a;
    }
};
