/*
 * Checks how numbers are read from stored text: doubles, integers and the test for whether JUCE's
 * own readers may be given a text. Readings are compared with fixed results and, where that test
 * allows it, with JUCE's answer as well. The last test bounds the time taken on very long input.
 */
#include "engine/presets/StoredNumbers.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <limits>

TEST (StoredNumbers, ReadLikeTheFrameworkWhereItIsDefined)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();
    // Reading stops at the first character that does not fit, so "7abc" gives 7, and text with no
    // leading number gives 0. Overflow gives an infinity and underflow gives 0.
    const std::pair<const char*, double> cases[] = {
        { "5.840000152587891", 5.840000152587891 },
        { "  -2.5e1", -25.0 },
        { "+3", 3.0 },
        { "1e999", inf },
        { "-1e999", -inf },
        { "1e-999", 0.0 },
        { "7abc", 7.0 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "1e00000000000002", 100.0 },
        // Exponents of ten and more digits overflow the framework's reader.
        { "1e3012187162150", inf },
        { "-1e3012187162150", -inf },
        { "1e-3012187162150", 0.0 },
        { "0000000000000000e0000000030121871621", inf },
    };

    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ (StoredNumbers::readDouble (text), expected) << text;

        // JUCE is asked only about texts that pass the screen, since the others would overflow
        // inside its reader.
        if (StoredNumbers::isSafeForFrameworkReaders (text))
            EXPECT_EQ (StoredNumbers::readDouble (text), juce::String (text).getDoubleValue()) << text;
    }

    // NaN is unequal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE (std::isnan (StoredNumbers::readDouble ("nan")));
}

TEST (StoredNumbers, IntegersWrapAsTheFrameworksDo)
{
    // 4294967301 is 2^32 + 5 and wraps to 5. An exponent is not understood here, so "1e3" gives 1.
    const std::pair<const char*, int> cases[] = {
        { "4", 4 },       { " -3", -3 },        { "9x", 9 },  { "x9", 0 },          { "", 0 },
        { "4.7", 4 },     { "1e3", 1 },         { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<int>::min() }, // its negation overflows in the framework
        { "4294967301", 5 },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (StoredNumbers::readInt (text), expected) << text;
}

TEST (StoredNumbers, TextsTheFrameworkCannotReadSafely)
{
    // The second text shows that a number is found in the middle of other characters too.
    for (const char* text : { "1e1234567", "x=\"2E-0001234567\"", "-2147483648", "-00009999999999" })
        EXPECT_FALSE (StoredNumbers::isSafeForFrameworkReaders (text)) << text;

    // These sit just below the limits: six exponent digits pass where seven fail.
    for (const char* text : { "1e123456", "-214748364", "48000.0", "ALSA hw:0,0", "" })
        EXPECT_TRUE (StoredNumbers::isSafeForFrameworkReaders (text)) << text;
}

TEST (StoredNumbers, LongTextsAreReadInOnePass)
{
    // A quadratic reader took seconds over each of these.
    Watchdog watchdog ("reading numbers in texts of a million characters", std::chrono::seconds (10));
    const std::string million (1 << 20, '7');
    const std::string letters (1 << 20, 'e');
    constexpr auto inf = std::numeric_limits<double>::infinity();

    // An endless exponent decides the result by its sign alone, and an "e" with no digits after it
    // is not an exponent, so 3.5 stays 3.5.
    EXPECT_EQ (StoredNumbers::readDouble ("1e" + million), inf);
    EXPECT_EQ (StoredNumbers::readDouble ("2e-" + million + "e" + million), 0.0);
    EXPECT_EQ (StoredNumbers::readDouble ("3.5" + letters), 3.5);
    EXPECT_EQ (StoredNumbers::readDouble ("4e2" + letters), 400.0);
    // Each of the million letters could begin an exponent, so the scan must not start over at
    // every one.
    EXPECT_FALSE (StoredNumbers::isSafeForFrameworkReaders (letters + "1e1234567"));
    EXPECT_TRUE (StoredNumbers::isSafeForFrameworkReaders (letters + "1e123456"));
}
