#include "engine/dsp/PreciseTanh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float ulpsApart (float a, float b)
{
    if (a == b)
        return 0.0f;
    return std::abs (a - b) / std::abs (std::nextafter (b, 2.0f * b) - b);
}
} // namespace

// The library's single-precision tanh is itself up to two units off in the last place; the
// correctly rounded value comes from the double one.
TEST (PreciseTanh, IsCorrectlyRoundedAndWithinTheLibrarysError)
{
    float worst = 0.0f;
    long notCorrectlyRounded = 0;

    // Every 37th float from 1e-6 to 12, both signs: covers the tiny, middle and saturated ranges.
    for (float x = 1e-6f; x < 12.0f; x = std::nextafter (x, 13.0f))
    {
        for (int skip = 0; skip < 36; ++skip)
            x = std::nextafter (x, 13.0f);

        for (float v : { x, -x })
        {
            const float got = precise::tanh (v);
            worst = std::max (worst, ulpsApart (got, std::tanh (v)));
            notCorrectlyRounded += got != (float) std::tanh ((double) v) ? 1 : 0;
        }
    }

    EXPECT_LE (worst, 2.0f);
    EXPECT_EQ (notCorrectlyRounded, 0);

    EXPECT_EQ (precise::tanh (0.0f), 0.0f);
    EXPECT_EQ (precise::tanh (10.0f), 1.0f);
    EXPECT_EQ (precise::tanh (-1e30f), -1.0f);
    EXPECT_EQ (precise::tanh (-10.0f), std::tanh (-10.0f)); // the clipper's shortcut relies on it
    EXPECT_TRUE (std::isnan (precise::tanh (std::nanf (""))));
}

TEST (PreciseTanh, ExpIsAccurateOverTheRangeItServes)
{
    for (double x = -30.0; x < 230.0; x += 0.0137)
        ASSERT_NEAR (precise::exp (x) / std::exp (x), 1.0, 4e-15) << x;
}
