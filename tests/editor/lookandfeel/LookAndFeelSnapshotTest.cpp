/*
 * Paints the framework controls row by row onto one image per theme, saves each as a PNG and reads
 * it back. The sheet keeps a cursor that moves right with each control and down with each row, and
 * every drawing gets its own origin and clip. The theme is a global flag that is set before the
 * look-and-feel is built and cleared before the finished image is returned.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/panels/SettingsPanel.h"
#include "tests/support/SnapshotFolder.h"

#include <gtest/gtest.h>

// Writes a sheet of every framework control in both themes to build/snapshots, so the drawing can
// be looked at: controls-dark.png and controls-light.png.

namespace
{
// Call row() first, then component() or at() for each control, then endRow(). Without endRow() the
// next row would start only 14 px lower and overlap. The nine rows used below take 416 px plus
// nine gaps of 14, so 542 of the 720 px height.
class Sheet
{
public:
    explicit Sheet (QuorvelLookAndFeel& lf) : lnf (lf), image (juce::Image::ARGB, width, height, true), g (image)
    {
        g.fillAll (lnf.findColour (juce::ResizableWindow::backgroundColourId));
    }

    // A caption at the left of each row; controls go to the right of it.
    void row (const juce::String& caption, int rowHeight)
    {
        y += gap;
        g.setColour (secondaryTextColours.current());
        g.setFont (makeFont (12.0f));
        g.drawText (caption, 12, y, 150, rowHeight, juce::Justification::centredLeft);
        x = 170;
        currentRowHeight = rowHeight;
    }

    void component (juce::Component& c, int w)
    {
        // Attached before the bounds are set, so that the layout already uses this look-and-feel,
        // and detached after painting.
        c.setLookAndFeel (&lnf);
        c.setBounds (0, 0, w, currentRowHeight);
        // Paints the control and its children without a window; its own position does not matter,
        // since at() has moved the origin.
        at (w, [&c] (juce::Graphics& gc) { c.paintEntireComponent (gc, false); });
        c.setLookAndFeel (nullptr);
    }

    template <typename Draw>
    void at (int w, Draw&& drawer)
    {
        // Restores origin and clip when the function ends, even if the drawer moved the origin
        // further.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, y);
        // Clipped after the origin has moved, so the numbers are local to the control, and nothing
        // can spill into its neighbours.
        g.reduceClipRegion (0, 0, w, currentRowHeight);
        drawer (g);
        x += w + gap;
    }

    void endRow() { y += currentRowHeight; }

    const juce::Image& finish() const { return image; }

    QuorvelLookAndFeel& lnf;
    static constexpr int width = 1000, height = 720, gap = 14;

private:
    // Must stay declared before g, which draws into it: members are initialised in declaration
    // order.
    juce::Image image;
    juce::Graphics g;
    int x = 0, y = 0, currentRowHeight = 0;
};

juce::Image renderSheet (bool light)
{
    // Set before the look-and-feel is created and refreshed, so that its colours are taken from
    // the right theme.
    lightModeActive = light;
    QuorvelLookAndFeel lnf;
    lnf.refreshThemeColours();
    Sheet sheet (lnf);

    sheet.row ("Combo boxes", 30);
    juce::ComboBox preset;
    preset.addItem ("Articulate Rock", 1);
    preset.setSelectedId (1, juce::dontSendNotification);
    sheet.component (preset, 220);
    juce::ComboBox modified;
    modified.addItem ("Big Grind", 1);
    modified.setSelectedId (1, juce::dontSendNotification);
    modified.getProperties().set (PropertyIds::modified, true);
    sheet.component (modified, 220);
    // Has no item, so only the mark itself is drawn.
    juce::ComboBox emptyModified;
    emptyModified.getProperties().set (PropertyIds::modified, true);
    sheet.component (emptyModified, 120);
    sheet.endRow();

    sheet.row ("Text buttons", 28);
    // Inside a settings panel a button follows the theme; elsewhere (dialogs) it stays dark.
    SettingsPanel panel (false);
    juce::TextButton button ("Settings");
    panel.addChildComponent (button);
    button.setLookAndFeel (&lnf);
    button.setColour (juce::TextButton::buttonOnColourId, accentColour);
    button.setSize (100, 28);
    // The values are on, over and down. Hover and press normally come from the mouse, so the
    // drawing methods are called directly with them.
    for (const auto& [on, over, down] : { std::tuple { false, false, false }, { false, true, false }, { false, false, true }, { true, false, false }, { true, true, true } })
    {
        button.setToggleState (on, juce::dontSendNotification);
        // The init-captures copy the flags because a C++17 lambda cannot capture structured
        // bindings.
        sheet.at (100, [&, o = over, d = down] (juce::Graphics& gc) {
            lnf.drawButtonBackground (gc, button, {}, o, d);
            lnf.drawButtonText (gc, button, o, d);
        });
    }
    button.setLookAndFeel (nullptr);
    juce::TextButton dialogButton ("Replace");
    // Has no panel as parent, so it shows the dark dialog style in both sheets.
    sheet.component (dialogButton, 80);
    juce::TextButton bypass ("BYPASS");
    bypass.getProperties().set (PropertyIds::smallText, true);
    sheet.component (bypass, 70);
    sheet.endRow();

    sheet.row ("Toggle switches", 24);
    juce::ToggleButton mute ("Mute audio input");
    sheet.component (mute, 180);
    juce::ToggleButton muteOn ("Mute audio input");
    muteOn.setToggleState (true, juce::dontSendNotification);
    sheet.component (muteOn, 180);
    sheet.at (180, [&] (juce::Graphics& gc) {
        // component() detached the look-and-feel, so it is attached again for this hovered state.
        muteOn.setLookAndFeel (&lnf);
        muteOn.setSize (180, 24);
        lnf.drawToggleButton (gc, muteOn, true, false);
        muteOn.setLookAndFeel (nullptr);
    });
    // At 26 px instead of 180 there is next to no room for the text beside the switch.
    juce::ToggleButton narrow ("hidden");
    sheet.component (narrow, 26);
    sheet.endRow();

    sheet.row ("Labels", 24);
    juce::Label plain ("plain", "Plain label");
    plain.setFont (makeBoldFont (13.0f));
    sheet.component (plain, 130);
    juce::Label ink ("ink", "INK LABEL");
    ink.setFont (makeBoldFont (15.0f));
    ink.setColour (juce::Label::textColourId, primaryTextColours.dark);
    ink.getProperties().set (PropertyIds::ink, true);
    juce::Label disabledInk ("disabled", "DISABLED INK");
    disabledInk.setFont (makeBoldFont (15.0f));
    disabledInk.setColour (juce::Label::textColourId, primaryTextColours.dark);
    disabledInk.getProperties().set (PropertyIds::ink, true);
    disabledInk.setEnabled (false);
    // Ink is printed on the dark amp panel in both themes.
    sheet.at (300, [&] (juce::Graphics& gc) {
        gc.fillAll (juce::Colour (0xff2a2b2f));
        ink.setLookAndFeel (&lnf);
        ink.setBounds (0, 0, 130, 24);
        ink.paintEntireComponent (gc, false);
        // Adds to the origin already set by at(): the second label takes x 150 to 300, the rest of
        // the 300 px slot.
        gc.setOrigin (150, 0);
        disabledInk.setLookAndFeel (&lnf);
        disabledInk.setBounds (0, 0, 150, 24);
        disabledInk.paintEntireComponent (gc, false);
        ink.setLookAndFeel (nullptr);
        disabledInk.setLookAndFeel (nullptr);
    });
    sheet.endRow();

    sheet.row ("Slider text box", 24);
    juce::Slider knob (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
    knob.setLookAndFeel (&lnf);
    knob.setRange (0.0, 10.0, 0.01);
    knob.setValue (8.5);
    knob.setTextBoxStyle (juce::Slider::TextBoxRight, false, 60, 20);
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    sheet.component (knob, 240);
    sheet.endRow();

    sheet.row ("Popup menu", 200);
    sheet.at (240, [&] (juce::Graphics& gc) {
        lnf.drawPopupMenuBackground (gc, 240, 200);
        // The tops below are added up by hand: an item takes 26 px and a separator 10, so the
        // separator at 86 is followed by 96. The last item ends at 174 of 200. The 228 px width
        // leaves a 6 px border on each side.
        const auto item = [&] (int top, const char* text, bool separator, bool active, bool highlighted, bool ticked, bool sub) {
            lnf.drawPopupMenuItem (gc, { 6, top, 228, separator ? 10 : 26 }, separator, active, highlighted, ticked, sub, text, {}, nullptr, nullptr);
        };
        item (8, "Default", false, true, false, true, false);
        item (34, "Articulate Rock", false, true, true, false, false);
        item (60, "Disabled item", false, false, false, false, false);
        item (86, "", true, true, false, false, false);
        item (96, "Save preset...", false, true, false, false, false);
        item (122, "More", false, true, false, false, true);
        item (148, "Disabled highlighted", false, false, true, false, false);
    });
    sheet.endRow();

    sheet.row ("Tooltip", 40);
    const juce::String tip ("Mutes the output while the tuner is on");
    // Only the size is used. A tooltip taller than the 40 px row would be clipped.
    const auto tipBounds = lnf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 800, 600 });
    sheet.at (tipBounds.getWidth(), [&] (juce::Graphics& gc) { lnf.drawTooltip (gc, tip, tipBounds.getWidth(), tipBounds.getHeight()); });
    sheet.endRow();

    sheet.row ("Corner resizer", 30);
    sheet.at (30, [&] (juce::Graphics& gc) { lnf.drawCornerResizer (gc, 30, 30, false, false); });
    sheet.at (30, [&] (juce::Graphics& gc) { lnf.drawCornerResizer (gc, 30, 30, true, false); });
    sheet.endRow();

    sheet.row ("Level meter", 16);
    // Runs from zero to full level, with one value just above zero to show how the bottom of the
    // meter behaves.
    for (const auto level : { 0.0f, 0.0001f, 0.01f, 0.3f, 1.0f })
        sheet.at (120, [&] (juce::Graphics& gc) { lnf.drawLevelMeter (gc, 120, 16, level); });
    sheet.endRow();

    // Cleared so that tests running later in the same process start in the dark theme.
    lightModeActive = false;
    // A juce::Image is a reference-counted handle, so the returned copy keeps the pixels after the
    // sheet is gone.
    return sheet.finish();
}
} // namespace

TEST (LookAndFeelSnapshot, WritesAControlSheetForEachTheme)
{
    const auto folder = snapshotFolder();
    ASSERT_TRUE (folder.createDirectory());

    juce::Image sheets[2];

    for (const bool light : { false, true })
    {
        const auto sheet = renderSheet (light);
        const auto file = folder.getChildFile (light ? "controls-light.png" : "controls-dark.png");
        // A FileOutputStream appends to an existing file, so a PNG left from an earlier run would
        // stay in front and be read back instead of the new one.
        file.deleteFile();

        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
        }

        const auto reloaded = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (reloaded.isValid());
        EXPECT_EQ (reloaded.getWidth(), Sheet::width);
        sheets[light ? 1 : 0] = sheet;
    }

    // The window background differs between the themes; the popup menu stays dark in both.
    EXPECT_NE (sheets[0].getPixelAt (2, 2), sheets[1].getPixelAt (2, 2));
    EXPECT_FALSE (lightModeActive);
}
