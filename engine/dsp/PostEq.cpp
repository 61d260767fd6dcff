/*
 * Turns scoop and cab into cuts made by a peak and a high shelf filter.
 */
#include "engine/dsp/PostEq.h"

#include "engine/dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

void updatePostEq (PostEqChannel& channel, float scoop, float cab)
{
    // lastScoop starts at -1, so the first scoop from 0 up forces a design.
    if (std::abs (scoop - channel.lastScoop) > 1e-6f)
    {
        designPeak (channel.scoopFilter, channel.sampleRate, 480.0, 1.0, -std::clamp (scoop, 0.0f, 10.0f));
        channel.lastScoop = scoop;
    }

    if (std::abs (cab - channel.lastCab) > 1e-6f)
    {
        // A cab of 0.5 gives -7.5.
        designHighShelf (channel.cabFilter, channel.sampleRate, 6000.0, -15.0f * std::clamp (cab, 0.0f, 1.0f), 1.0);
        channel.lastCab = cab;
    }
}
