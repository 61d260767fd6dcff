/*
 * Checks where the manual is looked up and what gets opened: the installed PDF if it exists,
 * otherwise the online page. The fixture replaces both ExternalLauncher handlers with ones that
 * record the path or address, so the tests can compare what would have been opened.
 */
#include <gtest/gtest.h>

#include "editor/panels/ExternalLauncher.h"
#include "editor/panels/Manual.h"

namespace
{
struct ManualTest : ::testing::Test
{
    void SetUp() override
    {
        ExternalLauncher::setUrlHandler ([this] (const juce::URL& url) { urls.add (url.toString (false)); });
        ExternalLauncher::setFileHandler ([this] (const juce::File& file) { files.add (file.getFullPathName()); });
    }

    void TearDown() override
    {
        // The handlers capture this, so they have to be removed before the fixture is destroyed.
        ExternalLauncher::setUrlHandler (nullptr);
        ExternalLauncher::setFileHandler (nullptr);
    }

    // Supplies a unique path; the tests use it as a base folder and delete it with its contents.
    juce::TemporaryFile base;
    juce::StringArray urls, files;
};
} // namespace

TEST_F (ManualTest, OpensTheInstalledFile)
{
    const auto manual = base.getFile().getChildFile ("Zorminta/Quorvel/Quorvel Manual.pdf");
    ASSERT_TRUE (manual.create().wasOk());
    EXPECT_EQ (manualFileIn (base.getFile()), manual);

    openManualFrom (base.getFile());
    EXPECT_EQ (files, juce::StringArray (manual.getFullPathName()));
    EXPECT_TRUE (urls.isEmpty()) << "no browser when the file is there";
    base.getFile().deleteRecursively();
}

TEST_F (ManualTest, FallsBackToTheOnlinePage)
{
    openManualFrom (base.getFile());
    EXPECT_FALSE (base.getFile().exists()) << "nothing is created on disk";

    ASSERT_TRUE (manualFileIn (base.getFile()).createDirectory().wasOk());
    openManualFrom (base.getFile()); // a folder standing where the file should be

    const auto expected = juce::String ("https://") + QUORVEL_SITE_HOST + "/manual";
    // Two entries: one for the missing file, one for the folder in its place.
    EXPECT_EQ (urls, juce::StringArray (expected, expected));
    EXPECT_TRUE (files.isEmpty());
    base.getFile().deleteRecursively();
}

TEST_F (ManualTest, LooksUnderTheCommonApplicationDataFolder)
{
    const auto common = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    const auto manual = manualFileIn (common);
    EXPECT_EQ (manual.getParentDirectory().getParentDirectory().getParentDirectory(), common);

    openManual();
    // Whether the manual is installed depends on the machine, so only the sum is fixed.
    EXPECT_EQ (urls.size() + files.size(), 1);
    if (! manual.existsAsFile())
        EXPECT_EQ (urls.size(), 1);
}
