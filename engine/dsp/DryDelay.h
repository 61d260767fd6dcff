#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Delays up to two channels by a whole number of samples, so that the host's bypass keeps the
// dry signal in line with the processed one. While processing runs, the line only records the
// newest input, so that switching to bypass carries on from the samples just heard.
class DryDelay final
{
public:
    static constexpr int maxChannels = 2;

    // Allocates; not for the audio thread. The line starts silent.
    void prepare (int delaySamples)
    {
        delay = std::max (0, delaySamples);
        line.assign ((std::size_t) (delay * maxChannels), 0.0f);
        position = 0;
    }

    // Replaces each channel's samples with the ones from delay samples earlier.
    void process (float* const* channels, int numChannels, int numSamples) noexcept
    {
        run<true> (channels, std::min (numChannels, maxChannels), 0, numSamples);
    }

    // Takes in the block without changing it; only its newest delay samples can come out later.
    void record (const float* const* channels, int numChannels, int numSamples) noexcept
    {
        const int start = std::max (0, numSamples - delay);
        run<false> (channels, std::min (numChannels, maxChannels), start, numSamples);
    }

private:
    int delay = 0;
    int position = 0;
    std::vector<float> line;

    template <bool replace, typename Sample>
    void run (Sample* const* channels, int numChannels, int start, int end) noexcept
    {
        if (delay == 0 || start >= end)
            return;

        int next = position;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* slots = line.data() + ch * delay;
            Sample* samples = channels[ch];
            next = position;

            for (int i = start; i < end; ++i)
            {
                if constexpr (replace)
                    samples[i] = std::exchange (slots[next], samples[i]);
                else
                    slots[next] = samples[i];
                if (++next == delay)
                    next = 0;
            }
        }

        position = next;
    }
};
