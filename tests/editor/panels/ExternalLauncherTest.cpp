/*
 * Opens a folder, a manual file and a web page through the launcher while a FakeOpener takes the
 * place of the desktop's opening program, then checks what that program was handed. Each row of
 * the table puts its FakeOpener in place before the call and reads its arguments before looking
 * for side effects. The second test uses an opener that can't start, so the failure has to come
 * back through the return values.
 */
#include "editor/panels/ExternalLauncher.h"
#include "editor/panels/Manual.h"
#include "tests/support/FakeOpener.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A folder name that a shell line would turn into three commands, in or out of double quotes.
const char* const hostileName = "Bass $(touch marker1) `touch marker2` \"; touch marker3; \"";

struct ScratchFolder
{
    // root is initialised before this body runs, so the folder can be made here. The destructor
    // removes it even when an ASSERT leaves the test early.
    ScratchFolder() { root.createDirectory(); }
    ~ScratchFolder() { root.deleteRecursively(); }

    const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("quorvel-launch-" + juce::Uuid().toString());
};
} // namespace

TEST (ExternalLauncher, HandsThePathOrAddressOverAsOneArgumentAndRunsNothing)
{
    ScratchFolder scratch;
    const auto base = scratch.root.getChildFile (hostileName);
    const auto folder = base.getChildFile ("Presets");
    ASSERT_TRUE (folder.createDirectory());

    // A program standing at the manual's place: opened, never run.
    const auto manual = manualFileIn (base);
    const auto ran = scratch.root.getChildFile ("manual ran");
    ASSERT_TRUE (manual.getParentDirectory().createDirectory());
    ASSERT_TRUE (manual.replaceWithText ("#!/bin/sh\ntouch '" + ran.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (manual.setExecutePermission (true));

    const auto page = juce::String ("https://") + QUORVEL_SITE_HOST + "/manual";

    // The last row starts from the Presets folder, which holds no manual, so the same function
    // falls back to the online page.
    const std::tuple<const char*, std::function<bool()>, juce::String> cases[] = {
        { "preset folder", [&] { return ExternalLauncher::openFile (folder); }, folder.getFullPathName() },
        { "manual file", [&] { return openManualFrom (base).started; }, manual.getFullPathName() },
        { "online page", [&] { return openManualFrom (folder).started; }, page },
    };

    for (const auto& [what, open, expected] : cases)
    {
        SCOPED_TRACE (what);
        FakeOpener opener;
        EXPECT_TRUE (open());
        const auto arguments = opener.waitForArguments();
        ASSERT_EQ (arguments.size(), 1) << arguments.joinIntoString ("|");
        EXPECT_EQ (arguments[0], expected);
        EXPECT_EQ (opener.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "marker*"), 0);
        EXPECT_FALSE (ran.exists());
    }
}

TEST (ExternalLauncher, ReportsAnOpenerThatCannotBeStarted)
{
    ScratchFolder scratch;
    const auto manual = manualFileIn (scratch.root);
    // An empty file is enough to make the local manual the chosen location, so the failed opening
    // below reports its path and not the web address.
    ASSERT_TRUE (manual.create());

    FakeOpener none (false);
    EXPECT_FALSE (ExternalLauncher::openFile (scratch.root));
    EXPECT_FALSE (ExternalLauncher::openUrl (onlineManualAddress()));

    const auto opening = openManualFrom (scratch.root);
    EXPECT_FALSE (opening.started);
    EXPECT_EQ (opening.location, manual.getFullPathName());
}
