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

TEST (StandaloneWindow, OpensAWindowAndQuitsCleanly)
{
    if (! isOnPath ("xvfb-run") || ! isOnPath ("xwininfo"))
        GTEST_SKIP() << "needs xvfb-run and xwininfo";

    const juce::File app (QUORVEL_STANDALONE_APP);
    ASSERT_TRUE (app.existsAsFile()) << app.getFullPathName();

    TempHome home; // the application keeps its settings there
    const auto log = home.root.getChildFile ("standalone.log");

    // xvfb-run -a probes for a free display from 99 up, and two runs probing at once can land
    // on the same one; start this one's search far from the others.
    const auto firstDisplay = juce::String (200 + juce::Random::getSystemRandom().nextInt (700));

    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray { "xvfb-run", "-a", "-n", firstDisplay, "sh", "-c", runScript, "run", app.getFullPathName(), log.getFullPathName() }));
    const auto output = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (120000));

    SCOPED_TRACE (log.loadFileAsString().getLastCharacters (2000));
    EXPECT_FALSE (output.contains ("hung")) << output;
    EXPECT_TRUE (output.contains ("window=1")) << output;
    EXPECT_TRUE (output.contains ("status=0")) << output;

    // A clean quit takes the window down, which stores its position in the settings file.
    const auto settings = home.root.findChildFiles (juce::File::findFiles, true, "*.settings");
    ASSERT_EQ (settings.size(), 1) << output;
    EXPECT_TRUE (settings[0].loadFileAsString().contains ("windowX"));
}
} // namespace
