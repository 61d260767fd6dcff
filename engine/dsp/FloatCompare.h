#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Equality within the smallest normal float or one float epsilon of the larger magnitude; the
// tolerance the smoothers and trims use to skip a target or gain that did not really move.
inline bool nearlyEqual (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
