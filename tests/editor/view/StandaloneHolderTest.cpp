/*
 * Checks that StandaloneHolder finds a holder while one exists and nothing otherwise, and that the
 * channel limits it reports follow the processor's buses.
 */
#include <gtest/gtest.h>

#include "tests/support/StandaloneHolderFixture.h"

TEST (StandaloneHolder, NoneOutsideTheStandaloneApplication)
{
    EXPECT_EQ (StandaloneHolder::get(), nullptr);
}

TEST (StandaloneHolder, ChannelLimitsComeFromTheProcessorsMainBuses)
{
    {
        ScopedStandaloneHolder standalone;
        EXPECT_EQ (StandaloneHolder::get(), &standalone.holder);

        const auto limits = StandaloneHolder::channelLimitsOf (standalone.holder);
        EXPECT_EQ (limits.maxInputs, 1);
        EXPECT_EQ (limits.maxOutputs, 2);
    }

    {
        // The buses override a channel configuration the holder was given.
        juce::Array<juce::StandalonePluginHolder::PluginInOuts> channels;
        // Four and six differ from the expected one and two, so limits taken from this
        // configuration would show.
        channels.add ({ 4, 6 });
        ScopedStandaloneHolder standalone (channels);
        const auto limits = StandaloneHolder::channelLimitsOf (standalone.holder);
        EXPECT_EQ (limits.maxInputs, 1);
        EXPECT_EQ (limits.maxOutputs, 2);
    }

    EXPECT_EQ (StandaloneHolder::get(), nullptr);
}
