// Runs the built standalone application on a virtual X display: a real window must open, and
// the application must quit cleanly on an interrupt, taking its window down in order.
#include "tests/support/TempHome.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
bool isOnPath (const juce::String& program)
{
    juce::ChildProcess which;
    return which.start (juce::StringArray { "sh", "-c", "command -v " + program + " >/dev/null" })
           && which.waitForProcessToFinish (10000) && which.getExitCode() == 0;
}

// Starts the app, waits for its top-level window, interrupts it and reports what happened.
const char* const runScript = R"(
app="$1"; log="$2"
"$app" >"$log" 2>&1 &
pid=$!
found=0
i=0
while [ $i -lt 600 ]; do
    kill -0 $pid 2>/dev/null || break
    if xwininfo -root -tree 2>/dev/null | grep -q '"Quorvel"'; then found=1; break; fi
    sleep 0.1
    i=$((i + 1))
done
sleep 1
kill -INT $pid 2>/dev/null
i=0
while [ $i -lt 200 ] && kill -0 $pid 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
if kill -0 $pid 2>/dev/null; then echo hung; kill -KILL $pid; fi
wait $pid
echo "window=$found status=$?"
)";

struct RunResult
{
    juce::String output, log;
};

// Runs the app in its own virtual display with HOME at home.
RunResult runApplication (const TempHome& home)
{
    const juce::File app (QUORVEL_STANDALONE_APP);
    EXPECT_TRUE (app.existsAsFile()) << app.getFullPathName();
    const auto log = home.root.getChildFile ("standalone.log");

    // xvfb-run -a probes for a free display from 99 up, and two runs probing at once can land
    // on the same one; start this one's search far from the others.
    const auto firstDisplay = juce::String (200 + juce::Random::getSystemRandom().nextInt (700));

    juce::ChildProcess run;
    EXPECT_TRUE (run.start (juce::StringArray { "xvfb-run", "-a", "-n", firstDisplay, "sh", "-c", runScript, "run", app.getFullPathName(), log.getFullPathName() }));
    RunResult result;
    result.output = run.readAllProcessOutput();
    EXPECT_TRUE (run.waitForProcessToFinish (120000));
    result.log = log.loadFileAsString().getLastCharacters (2000);
    return result;
}

bool canRunApplication()
{
    return isOnPath ("xvfb-run") && isOnPath ("xwininfo");
}

TEST (StandaloneWindow, OpensAWindowAndQuitsCleanly)
{
    if (! canRunApplication())
        GTEST_SKIP() << "needs xvfb-run and xwininfo";

    TempHome home; // the application keeps its settings there
    const auto [output, log] = runApplication (home);

    SCOPED_TRACE (log);
    EXPECT_FALSE (output.contains ("hung")) << output;
    EXPECT_TRUE (output.contains ("window=1")) << output;
    EXPECT_TRUE (output.contains ("status=0")) << output;

    // A clean quit takes the window down, which stores its position in the settings file.
    const auto settings = home.root.findChildFiles (juce::File::findFiles, true, "*.settings");
    ASSERT_EQ (settings.size(), 1) << output;
    EXPECT_TRUE (settings[0].loadFileAsString().contains ("windowX"));
}

TEST (StandaloneWindow, StartsWithDefaultsBesideADamagedSettingsFile)
{
    if (! canRunApplication())
        GTEST_SKIP() << "needs xvfb-run and xwininfo";

    // A stored state whose size prefix makes the framework's decoder ask for 2^64 - 1 bytes.
    const juce::String damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                 "  <VALUE name=\"filterState\" val=\"-1.ABCD\"/>\r\n</PROPERTIES>\r\n";

    TempHome home;
    const auto settings = home.appData().getChildFile ("Quorvel.settings");
    ASSERT_TRUE (home.appData().createDirectory());
    ASSERT_TRUE (settings.replaceWithText (damaged));

    const auto [output, log] = runApplication (home);

    SCOPED_TRACE (log);
    EXPECT_FALSE (output.contains ("hung")) << output;
    EXPECT_TRUE (output.contains ("window=1")) << output;
    EXPECT_TRUE (output.contains ("status=0")) << output;
    EXPECT_EQ (settings.getSiblingFile ("Quorvel.settings.bad").loadFileAsString(), damaged);
    EXPECT_TRUE (settings.loadFileAsString().contains ("windowX"));
    EXPECT_TRUE (log.contains ("Quorvel.settings.bad")) << log;
}
} // namespace
