/*
 * Turns the five grind knobs into the coefficients and gains that processGrindSample and runGrind
 * read. The channel's sampleRate must be set before updateGrind.
 */
#include "engine/dsp/GrindStage.h"

#include "engine/dsp/FilterDesign.h"

#include <algorithm>

void updateGrind (GrindChannel& channel, const GrindInputs& inputs)
{
    const double fs = channel.sampleRate;
    auto& s = channel.sections;

    for (auto index : { GrindChannel::highPass1, GrindChannel::highPass2, GrindChannel::highPass3, GrindChannel::highPass4 })
        designHighpass (s[index], fs, inputs.lowCut, 0.7071);

    designPeak (s[GrindChannel::prePeak], fs, 1100.0, 0.7, 6.0);
    designLowpass (s[GrindChannel::preLowpass], fs, 6500.0, 0.707);
    designPeak (s[GrindChannel::midPeak], fs, 1800.0, 1.0, (inputs.mid - 5.0f) * 2.4f);
    // Tone sweeps the corner from 2200 Hz at 0 to 12100 Hz at 10.
    designLowpass (s[GrindChannel::toneLowpass], fs, 2200.0 * std::pow (5.5, inputs.tone / 10.0), 0.8);
    designLowpass (s[GrindChannel::topLowpass], fs, 9500.0, 0.6);

    channel.driveGain = std::pow (10.0f, (inputs.drive * 4.8f + 12.0f) * 0.05f);
    // Takes back part of the drive: 12 dB of drive gives about 0.43, 60 dB about 0.16.
    channel.postGain = std::pow (channel.driveGain, -0.18f) * 0.55f;
    const float c = std::clamp (inputs.level / 10.0f, 0.0f, 1.0f);
    // Squared taper: level 5 gives 0.5 and 10 gives 2.
    channel.level = c * c * 2.0f;
}

void resetGrindState (GrindChannel& channel)
{
    for (auto& section : channel.sections)
        section.clearState();

    channel.dcBlocker.clearState();
}
