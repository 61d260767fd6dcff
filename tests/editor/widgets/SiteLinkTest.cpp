/*
 * Tests that SiteLink opens its address on a mouse release inside its bounds and ignores releases
 * outside. RecordingLauncher replaces the URL handler of ExternalLauncher, so an opened address
 * ends up in a list that the test can inspect.
 */
#include "tests/support/MouseEvents.h"
#include <gtest/gtest.h>

#include "editor/panels/ExternalLauncher.h"
#include "editor/widgets/SiteLink.h"

namespace
{
juce::MouseEvent releaseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt)
{
    return mouseEventAt (component, position, downAt);
}

struct RecordingLauncher
{
    RecordingLauncher()
    {
        // The handler holds a pointer to this object, so the recorder must stay where it is while
        // installed.
        ExternalLauncher::setUrlHandler ([this] (const juce::URL& url) { urls.add (url.toString (true)); });
    }

    // The handler outlives a single test, so it is cleared before the list it writes to
    // disappears.
    ~RecordingLauncher() { ExternalLauncher::setUrlHandler (nullptr); }

    juce::StringArray urls;
};
} // namespace

TEST (SiteLink, OpensTheSiteOnlyForAReleaseOverTheLogo)
{
    RecordingLauncher launcher;
    SiteLink link;
    link.setSize (120, 40);

    link.mouseUp (releaseAt (link, { 200.0f, 20.0f }, { 10.0f, 10.0f }));
    // For a width of 120 the columns are 0 to 119, so 120 is the first one outside.
    link.mouseUp (releaseAt (link, { 120.0f, 20.0f }, { 10.0f, 10.0f }));
    link.mouseUp (releaseAt (link, { 10.0f, -1.0f }, { 10.0f, 10.0f }));
    EXPECT_TRUE (launcher.urls.isEmpty()) << "a release outside the logo opens nothing";

    link.mouseUp (releaseAt (link, { 0.0f, 0.0f }, { 0.0f, 0.0f }));
    link.mouseUp (releaseAt (link, { 119.0f, 39.0f }, { 10.0f, 10.0f }));
    ASSERT_EQ (launcher.urls.size(), 2);
    EXPECT_EQ (launcher.urls[0], juce::String ("https://") + QUORVEL_SITE_HOST);
    EXPECT_TRUE (SiteLink::siteAddress().toString (false).startsWith ("https://"));
}
