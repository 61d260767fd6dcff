/*
 * Turns the amplifier's six knobs into filter coefficients and gains for one channel. Sections 0
 * to 4 feed the waveshaper and 5 to 11 follow it, so an index is also a place in the signal path.
 * The channel's sampleRate must be set first, as each design reads it.
 */
#include "engine/dsp/AmpModel.h"

#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/GainCurves.h"

#include <algorithm>

namespace
{
// The lower clamp also keeps pow (td, 1.87802) from a negative base, which would give NaN.
double unitPosition (float knob) { return std::clamp ((double) knob / 10.0, 0.0, 1.0); }
} // namespace

void updateAmpModel (AmpModelChannel& channel, const AmpInputs& inputs)
{
    const double td = unitPosition (inputs.drive);
    const double tp = unitPosition (inputs.presence);
    const double tb = unitPosition (inputs.bass);
    const double tt = unitPosition (inputs.treble);
    const double fs = channel.sampleRate;
    auto& s = channel.sections;

    designHighpass (s[0], fs, 18.0, 0.707);
    designLowShelf (s[1], fs, 18.6984, -22.128, 0.926218);
    designPeak (s[2], fs, 724.074, 2.69931, -32.5699);
    designPeak (s[3], fs, 1829.68, 0.141794, 23.9993);
    designHighShelf (s[4], fs, 479.44, splineGain (-15.7188, -4.67007, 0.628852, 2.10747, tp), 0.617193);
    designLowShelf (s[5], fs, 205.943, 27.1534, 1.14313);
    designPeak (s[6], fs, 2489.56, 0.0965992, 23.9999);
    designLowpass (s[7], fs, 4815.53, 0.719942);
    designLowpass (s[8], fs, 4815.53, 0.719505);
    designLowShelf (s[9], fs, 171.793, splineGain (-18.8088, -5.89643, 3.57945, 11.6948, tb), 0.399486);
    designHighShelf (s[10], fs, 1938.72, splineGain (-20.6369, -5.29045, 3.72484, 17.6405, tt), 0.482857);
    designHighShelf (s[11], fs, 5928.98, splineGain (0.460476, -3.3769, 7.11769, 4.37345, tp), 0.30217);

    channel.shaperGain = (float) ((17.222 * std::pow (td, 1.87802) + 1.0) * std::pow (10.0, -0.14482));
    // runAmp compares against exactly this float to choose its shortcut for small samples, and the
    // inverse below must stay its reciprocal.
    channel.shaperExponent = 19.119f;
    channel.shaperInverseExponent = (float) (1.0 / 19.119);
    channel.outputScale = (float) std::pow (10.0, -41.6673 / 20.0);
    channel.mix = std::clamp (inputs.mix / 10.0f, 0.0f, 1.0f);
    // 4 dB per step around 5: level 10 gives 20 dB, a factor of 10, and level 0 gives 0.1.
    channel.level = std::pow (10.0f, (inputs.level - 5.0f) * 4.0f * 0.05f);
}
