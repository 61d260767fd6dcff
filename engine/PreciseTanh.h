#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Single-precision tanh worked out in double without tables or library calls, accurate to about
// 1e-15 before the final rounding, so it agrees with std::tanh to within float rounding. Inline
// and branch-light, so that a loop over a block keeps several evaluations in flight.
namespace precise
{
// e^x for |x| below about 700: 2^k * e^r with |r| <= ln2 / 2 and a degree-12 Taylor polynomial.
inline double exp (double x) noexcept
{
    constexpr double invLn2 = 1.4426950408889634;
    constexpr double ln2Hi = 6.93147180369123816490e-01;
    constexpr double ln2Lo = 1.90821492927058770002e-10;
    constexpr double roundingShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer

    const double k = (x * invLn2 + roundingShift) - roundingShift;
    const double r = (x - k * ln2Hi) - k * ln2Lo;

    double p = 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;

    const auto exponent = (std::uint64_t) ((std::int64_t) k + 1023) << 52;
    double scale;
    std::memcpy (&scale, &exponent, sizeof (scale));
    return p * scale;
}

inline float tanh (float xf) noexcept
{
    const double ax = std::abs ((double) xf);

    if (ax >= 10.0) // rounds to +-1 in single precision
        return std::copysign (1.0f, xf);

    if (ax < 1.0 / 8192.0) // tanh x = x (1 - x^2/3 ...) rounds to x
        return xf;

    // Below 2^-13 would lose digits to the cancellation in e - 1; above it the loss stays
    // under 1e-12, far below float precision.
    const double e = precise::exp (2.0 * ax);
    const double t = (e - 1.0) / (e + 1.0);
    return (float) std::copysign (t, (double) xf);
}
} // namespace precise
