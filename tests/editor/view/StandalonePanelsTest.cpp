// Runs the built standalone application on a virtual X display and opens the settings panel
// and the audio panel by real mouse clicks, then closes the audio panel again. Leaves
// standalone-main.png, standalone-settings.png and standalone-audio.png in build/snapshots.
#include "tests/support/SnapshotFolder.h"
#include "tests/support/TempHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
// Asks the shell, whose command -v accepts absolute paths as well as names on PATH, so
// /usr/bin/convert can be passed too. A shell that does not start or takes over ten seconds counts
// as not found.
bool isOnPath (const juce::String& program)
{
    juce::ChildProcess which;
    return which.start (juce::StringArray { "sh", "-c", "command -v " + program + " >/dev/null" })
           && which.waitForProcessToFinish (10000) && which.getExitCode() == 0;
}

// $1 app, $2 log, $3 snapshot folder. Clicks are given in the editor's 690 x 596 frame; the
// editor sits at the bottom of the window inside its border. Each step waits for its picture.
const char* const clickScript = R"sh(
app="$1"; log="$2"; out="$3"
"$app" >"$log" 2>&1 &
pid=$!
# Wait for the window to be shown at its full size.
win=""
WIDTH=0; HEIGHT=0
i=0
while [ $i -lt 600 ]; do
    kill -0 $pid 2>/dev/null || break
    win=$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | head -1)
    if [ -n "$win" ]; then
        eval "$(xdotool getwindowgeometry --shell "$win")"
        [ "$WIDTH" -ge 690 ] && [ "$HEIGHT" -ge 596 ] && break
    fi
    sleep 0.1
    i=$((i + 1))
done
if [ -z "$win" ] || [ "$WIDTH" -lt 690 ] || [ "$HEIGHT" -lt 596 ]; then
    echo "no window"; kill -KILL $pid 2>/dev/null; exit 0
fi
border=$(( (WIDTH - 690) / 2 ))
ex=$(( border )); ey=$(( HEIGHT - border - 596 ))
echo "editor=$ex,$ey"

# The colour at editor point ($2, $3) of the picture $1, as "r g b".
probe() {
    px=$(( ex + $2 )); py=$(( ey + $3 ))
    /usr/bin/convert "$1" -format "%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]" info: 2>/dev/null
}

# Is the colour on standard input the cards' fill ("card"), or painted and not it ("not")?
is_colour() {
    awk -v want="$1" 'NF == 3 { d = ($1 - 23)^2 + ($2 - 24)^2 + ($3 - 27)^2; card = d <= 27; painted = $1 + $2 + $3 > 0;
                                ok = (want == "card") ? card : (painted && ! card); exit ! ok }
                      NF != 3 { exit 1 }'
}

# Takes pictures into $1 until the point ($2, $3) is as $4 says, for up to $5 seconds; quiet
# when it runs out.
wait_for() {
    until=$(( $(date +%s) + $5 ))
    while [ "$(date +%s)" -lt $until ]; do
        import -window "$win" "$1" 2>/dev/null && probe "$1" $2 $3 | is_colour "$4" && return 0
        sleep 0.25
    done
    return 1
}
shoot_until() { wait_for "$@" 30 || echo "timed out waiting for $1"; }
click() { xdotool mousemove $(( X + ex + $1 )) $(( Y + ey + $2 )) click 1; }

# Clicks at ($1, $2) until the picture $3 shows point ($4, $5) as $6 says. On a machine under
# heavy load (sanitized builds run many tests at once) a click sent while the application is
# still settling can be lost, so a step that shows nothing for 20 seconds is clicked once more.
click_until() {
    click $1 $2
    wait_for "$3" $4 $5 $6 20 && return 0
    echo "clicked again for $3"
    click $1 $2
    wait_for "$3" $4 $5 $6 20 || echo "timed out waiting for $3"
}

# The view has painted its top band; give it a moment more to settle.
shoot_until "$out/standalone-main.png" 300 50 not
sleep 1
import -window "$win" "$out/standalone-main.png"
click_until 468 96 "$out/standalone-settings.png" 300 140 card
click_until 244 229 "$out/standalone-audio.png" 300 50 card
click_until 547 518 "$out/standalone-closed.png" 300 50 not
kill -INT $pid 2>/dev/null
i=0
while [ $i -lt 200 ] && kill -0 $pid 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
kill -0 $pid 2>/dev/null && { echo hung; kill -KILL $pid; }
wait $pid
echo "status=$?"
)sh";

// x and y are in the editor's 690 x 596 frame, while the pictures show the whole window, so the
// editor's origin is added first. A point outside the picture reads as transparent black, which
// isCardFill rejects.
juce::Colour pixelIn (const juce::Image& image, juce::Point<int> editorOrigin, int x, int y)
{
    return image.getPixelAt (editorOrigin.x + x, editorOrigin.y + y);
}

// The view's shade overlay lies over everything, the panels included, and may shift a
// colour by a step or two.
bool isCardFill (juce::Colour c)
{
    // The fill is 23, 24, 27 in decimal, the numbers the script's is_colour uses, so a new card
    // colour has to be entered in both places. Three steps off in each channel give a squared
    // distance of 27, the script's limit.
    const juce::Colour fill (0xff17181b);
    return std::abs (c.getRed() - fill.getRed()) <= 3 && std::abs (c.getGreen() - fill.getGreen()) <= 3
           && std::abs (c.getBlue() - fill.getBlue()) <= 3;
}
} // namespace

// The script runs the whole session and prints its findings; the test reads the editor's origin
// from that output, then judges the pictures left behind.
TEST (StandalonePanels, SettingsAndAudioPanelsOpenByClicks)
{
    for (auto* tool : { "xvfb-run", "xdotool", "import", "/usr/bin/convert" })
        if (! isOnPath (tool))
            GTEST_SKIP() << "needs xvfb-run, xdotool and ImageMagick";

    const juce::File app (QUORVEL_STANDALONE_APP);
    ASSERT_TRUE (app.existsAsFile()) << app.getFullPathName();

    TempHome home;
    const auto log = home.root.getChildFile ("standalone.log");
    // Pictures are taken into this run's own folder, then kept in the snapshot folder.
    const auto folder = home.root.getChildFile ("shots");
    // The script writes into this folder but does not create it.
    ASSERT_TRUE (folder.createDirectory());
    const auto snapshots = snapshotFolder();
    ASSERT_TRUE (snapshots.createDirectory());

    juce::ChildProcess run;
    // The word "run" becomes the script's $0, which makes the application $1, the log $2 and the
    // folder $3. The 1280 x 1024 screen leaves room for the window and its border.
    ASSERT_TRUE (run.start (juce::StringArray { "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c",
                                                clickScript, "run", app.getFullPathName(),
                                                log.getFullPathName(), folder.getFullPathName() }));
    // Reading comes before waiting: it drains the pipe until the script ends, so the script cannot
    // block on a full pipe. The 240 seconds below start only once the output has closed.
    const auto output = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (240000));
    SCOPED_TRACE (output + "\napplication log:\n" + log.loadFileAsString());
    // A run with no window ends without a status line, and a killed one reports a non-zero status,
    // so this check stops both. A repeated click is only noted in the output and does not fail the
    // test.
    ASSERT_TRUE (output.contains ("status=0"));
    EXPECT_FALSE (output.contains ("timed out"));

    // For a window of 698 x 630 the border is 4 and the script prints editor=4,30, since 630 - 4 -
    // 596 is 30; the part after the equals sign is split at the comma.
    const auto origin = output.fromFirstOccurrenceOf ("editor=", false, false).upToFirstOccurrenceOf ("\n", false, false);
    const juce::Point<int> editor (origin.upToFirstOccurrenceOf (",", false, false).getIntValue(),
                                   origin.fromFirstOccurrenceOf (",", false, false).getIntValue());

    auto load = [&folder] (const char* name) { return juce::ImageFileFormat::loadFrom (folder.getChildFile (name)); };
    const auto main = load ("standalone-main.png");
    const auto settings = load ("standalone-settings.png");
    const auto audio = load ("standalone-audio.png");
    const auto closed = load ("standalone-closed.png");
    ASSERT_TRUE (main.isValid() && settings.isValid() && audio.isValid() && closed.isValid());

    // Copied before the colours are checked, so the pictures can be looked at when a check fails.
    for (auto* name : { "standalone-main.png", "standalone-settings.png", "standalone-audio.png", "standalone-closed.png" })
        folder.getChildFile (name).copyFileTo (snapshots.getChildFile (name));

    EXPECT_TRUE (isCardFill (pixelIn (settings, editor, 300, 140))) << "the settings card, below the click";
    // A brightness of 0.40 in the main picture requires less than 0.21 here; the added 0.01 keeps
    // the check passable where the view is nearly black.
    EXPECT_LT (pixelIn (settings, editor, 20, 300).getBrightness(), pixelIn (main, editor, 20, 300).getBrightness() * 0.5f + 0.01f)
        << "the backdrop dims the view";

    // At (300, 50) the audio card covers the view and the settings card does not, so this one
    // point tells the two panels apart.
    EXPECT_TRUE (isCardFill (pixelIn (audio, editor, 300, 50))) << "the audio card after \"Audio settings...\"";
    EXPECT_FALSE (isCardFill (pixelIn (settings, editor, 300, 50))) << "above the settings card";

    EXPECT_EQ (pixelIn (closed, editor, 20, 300), pixelIn (main, editor, 20, 300)) << "\"Close\" took the panel away";
}
