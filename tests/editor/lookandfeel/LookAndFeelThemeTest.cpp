/*
 * Holds the look-and-feel to tables of expected colours, then checks its fonts and the property
 * names found on painted knobs. Construction and refreshThemeColours are tested apart: the first
 * gives the same dark colours under either theme, the second follows lightModeActive at the time
 * of the call. That flag, the default look-and-feel and the typeface cache are shared by the whole
 * process, so the tests that change them put them back or clear them.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "tests/support/EditorTestSupport.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
// One expected colour: the id to look up, a name for the failure message and the ARGB value for
// each theme.
struct ColourRow
{
    int id;
    const char* name;
    juce::uint32 dark, light;
};

// Colours expected straight after construction. The light column is 0 throughout and is not read
// for this table. The first byte is the alpha: the editor highlight's 0x59 is 89 of 255, about 35
// per cent.
const ColourRow constructorColours[] = {
    { juce::Label::textColourId, "Label text", 0xfff1efe9, 0 },
    { juce::TooltipWindow::backgroundColourId, "tooltip background", 0xf0141518, 0 },
    { juce::TooltipWindow::textColourId, "tooltip text", 0xfff1efe9, 0 },
    { juce::TooltipWindow::outlineColourId, "tooltip outline", 0xff34363c, 0 },
    { juce::PopupMenu::backgroundColourId, "popup background", 0xfe17181b, 0 },
    { juce::PopupMenu::textColourId, "popup text", 0xfff1efe9, 0 },
    { juce::PopupMenu::highlightedBackgroundColourId, "popup highlight", 0xff2a2d33, 0 },
    { juce::PopupMenu::highlightedTextColourId, "popup highlighted text", 0xffffffff, 0 },
    { juce::ComboBox::textColourId, "combo text", 0xfff1efe9, 0 },
    { juce::ComboBox::arrowColourId, "combo arrow", 0xff8a8d95, 0 },
    { juce::AlertWindow::backgroundColourId, "alert background", 0xff17181b, 0 },
    { juce::AlertWindow::textColourId, "alert text", 0xfff1efe9, 0 },
    { juce::AlertWindow::outlineColourId, "alert outline", 0xff34363c, 0 },
    { juce::TextEditor::backgroundColourId, "editor background", 0xff1c1d21, 0 },
    { juce::TextEditor::textColourId, "editor text", 0xfff1efe9, 0 },
    { juce::TextEditor::outlineColourId, "editor outline", 0xff303237, 0 },
    { juce::TextEditor::focusedOutlineColourId, "editor focused outline", 0xff4a4c53, 0 },
    { juce::TextEditor::highlightColourId, "editor highlight", 0x59ff5a4e, 0 },
    { juce::CaretComponent::caretColourId, "caret", 0xfff1efe9, 0 },
};

// Colours expected after refreshThemeColours. Ids that are also in the table above, such as the
// label text and the editor outline, have the same dark value there, so a refresh in the dark
// theme leaves them as constructed. The toggle tick is the same in both themes.
const ColourRow themeColours[] = {
    { juce::Label::textColourId, "Label text", 0xfff1efe9, 0xff1a1917 },
    { juce::ComboBox::textColourId, "combo text", 0xfff1efe9, 0xff1a1917 },
    { juce::ComboBox::backgroundColourId, "combo background", 0xff1c1d21, 0xfffbfaf7 },
    { juce::ComboBox::outlineColourId, "combo outline", 0xff303237, 0xff9e988e },
    { juce::ListBox::backgroundColourId, "list background", 0xff1c1d21, 0xfffbfaf7 },
    { juce::ListBox::outlineColourId, "list outline", 0xff303237, 0xff9e988e },
    { juce::ListBox::textColourId, "list text", 0xfff1efe9, 0xff1a1917 },
    { juce::TextButton::textColourOffId, "button text off", 0xfff1efe9, 0xff1a1917 },
    { juce::TextButton::textColourOnId, "button text on", 0xffffffff, 0xffcc483e },
    { juce::ToggleButton::textColourId, "toggle text", 0xfff1efe9, 0xff1a1917 },
    { juce::ToggleButton::tickColourId, "toggle tick", 0xffff5a4e, 0xffff5a4e },
    { juce::ToggleButton::tickDisabledColourId, "toggle tick disabled", 0xff8a8d95, 0xff4f4b45 },
    { juce::TextEditor::backgroundColourId, "editor background", 0xff1c1d21, 0xfffbfaf7 },
    { juce::TextEditor::textColourId, "editor text", 0xfff1efe9, 0xff1a1917 },
    { juce::TextEditor::outlineColourId, "editor outline", 0xff303237, 0xff9e988e },
    { juce::ResizableWindow::backgroundColourId, "window background", 0xff17181b, 0xfff6f4ef },
    { juce::ScrollBar::thumbColourId, "scroll-bar thumb", 0xff303237, 0xff9e988e },
};

// Every test leaves the process in the dark theme, as the editor expects it.
struct ThemeFlag : ::testing::Test
{
    // GoogleTest runs this after a failed assertion too, so one failing test cannot hand the light
    // theme to the next.
    void TearDown() override { lightModeActive = false; }
};

using LookAndFeelTheme = ThemeFlag;

// The text in when goes into the failure message, to tell apart checks of the same row after
// different calls.
void expectColours (const QuorvelLookAndFeel& lnf, bool light, const char* when)
{
    for (const auto& row : themeColours)
        EXPECT_EQ (lnf.findColour (row.id).getARGB(), light ? row.light : row.dark) << row.name << " " << when;
}
} // namespace

TEST_F (LookAndFeelTheme, ConstructorInstallsTheDarkTableWhateverTheTheme)
{
    for (const bool light : { false, true })
    {
        // Set before construction, so a constructor that looked at the theme would fail in the
        // second round.
        lightModeActive = light;
        const QuorvelLookAndFeel lnf;
        // Supplies the expected values for the ids the constructor leaves alone, so they need not
        // be written out here.
        const juce::LookAndFeel_V4 framework;

        for (const auto& row : constructorColours)
            EXPECT_EQ (lnf.findColour (row.id).getARGB(), row.dark) << row.name;

        // The themed ids keep the framework's dark scheme until refreshThemeColours runs.
        for (const int id : { (int) juce::ComboBox::backgroundColourId,
                              (int) juce::ComboBox::outlineColourId,
                              (int) juce::TextButton::textColourOffId,
                              (int) juce::TextButton::textColourOnId,
                              (int) juce::ResizableWindow::backgroundColourId })
            EXPECT_EQ (lnf.findColour (id), framework.findColour (id)) << "id 0x" << std::hex << id;

        EXPECT_EQ (lnf.overlayImage, nullptr);
        EXPECT_EQ (lnf.overlayOwner, nullptr);
        EXPECT_TRUE (lnf.overlayArea.isEmpty());
    }
}

TEST_F (LookAndFeelTheme, RefreshInstallsTheTableOfTheCurrentTheme)
{
    QuorvelLookAndFeel lnf;

    // Starts with light, since a new look-and-feel is already dark, then goes back and forth to
    // show that no colour of the previous theme stays behind.
    for (const bool light : { true, false, true })
    {
        lightModeActive = light;
        lnf.refreshThemeColours();
        expectColours (lnf, light, "after one refresh");
        // Refreshing again under the same theme must change nothing; a tint applied on top of the
        // last result would show here.
        lnf.refreshThemeColours();
        expectColours (lnf, light, "after a second refresh");
    }

    // Menus and tooltips are not themed.
    EXPECT_EQ (lnf.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xfe17181bu);
    // The last refresh was for the light theme, yet this is still the dark value from the
    // constructor.
    EXPECT_EQ (lnf.findColour (juce::TooltipWindow::backgroundColourId).getARGB(), 0xf0141518u);
}

TEST_F (LookAndFeelTheme, ColourFunctions)
{
    // Red stays as it is and blue drops more than green: white goes from (255, 255, 255) to (255,
    // 243, 230).
    EXPECT_EQ (warmTint (juce::Colour (0xffe9e5dc)).getARGB(), 0xffe9dac6u);
    EXPECT_EQ (warmTint (juce::Colour (0xffffffff)).getARGB(), 0xfffff3e6u);
    // A bluish dark grey moves closer to neutral: (58, 59, 64) becomes (59, 58, 61).
    EXPECT_EQ (patinaTint (juce::Colour (0xff3a3b40)).getARGB(), 0xff3b3a3du);
    EXPECT_EQ (accentOnTextLight().getARGB(), 0xffcc483eu);

    // Relies on the test starting in the dark theme. No look-and-feel is involved: these colours
    // follow the flag at each call.
    EXPECT_EQ (themeOutlineColour().getARGB(), 0xff303237u);
    lightModeActive = true;
    EXPECT_EQ (themeOutlineColour().getARGB(), 0xff9e988eu);
    EXPECT_EQ (primaryTextColours.current().getARGB(), 0xff1a1917u);
}

TEST (LookAndFeelFonts, TypefacesComeFromTheEmbeddedJost)
{
    const auto regular = getRegularTypeface();
    const auto bold = getBoldTypeface();
    // Asserted rather than expected, because the pointers are followed in the lines below.
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (regular->getName(), "Jost");
    EXPECT_EQ (regular->getStyle(), "Medium");
    EXPECT_EQ (bold->getName(), "Jost");
    EXPECT_EQ (bold->getStyle(), "Bold");
    // Compares pointers, so an equal typeface loaded a second time would fail.
    EXPECT_EQ (getRegularTypeface(), regular) << "made once";

    const auto font = makeFont (13.5f);
    EXPECT_FLOAT_EQ (font.getHeight(), 13.5f);
    EXPECT_EQ (font.getTypefacePtr(), regular);
    EXPECT_FALSE (font.isBold());

    const auto heading = makeBoldFont (20.0f);
    EXPECT_FLOAT_EQ (heading.getHeight(), 20.0f);
    EXPECT_EQ (heading.getTypefacePtr(), bold);
    // At the same height the bold face must come out wider, which shows that the text is really
    // measured with it.
    EXPECT_GT (heading.getStringWidthFloat ("QUORVEL"), makeFont (20.0f).getStringWidthFloat ("QUORVEL"));
}

TEST (LookAndFeelFonts, EveryFontIsDrawnInOneOfTheTwoFaces)
{
    QuorvelLookAndFeel lnf;

    // The field bold is the face expected for the font, not something passed to it.
    struct Case
    {
        const char* family;
        const char* style;
        bool bold;
    };

    // The family plays no part, and the style counts as bold only if it has the word "bold" in it,
    // in upper or lower case. "Semibold" gets the regular face although it ends in those letters,
    // and italic is dropped.
    const Case cases[] = {
        { "Arial", "Bold Italic", true },
        { "Times New Roman", "Bold", true },
        { "DejaVu Sans", "bold", true },
        { "Arial", "Medium", false },
        { "Courier", "Regular", false },
        { "Jost", "Italic", false },
        { "Georgia", "Semibold", false },
    };

    for (const auto& c : cases)
    {
        const juce::Font font (c.family, c.style, 12.0f);
        EXPECT_EQ (lnf.getTypefaceForFont (font), c.bold ? getBoldTypeface() : getRegularTypeface())
            << c.family << " " << c.style;
    }

    // Fonts the framework resolves itself go through the default look-and-feel.
    juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
    // Typefaces found earlier, perhaps by another test, would be served from the cache without
    // asking lnf, so it is emptied once lnf is the default.
    juce::Typeface::clearTypefaceCache();
    EXPECT_EQ (juce::Font ("Helvetica", 15.0f, juce::Font::bold).getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (juce::Font ("Helvetica", 15.0f, juce::Font::italic).getTypefacePtr()->getStyle(), "Medium");
    // Must happen before lnf goes out of scope, or the default would point to a destroyed object.
    // The cache is then emptied so that later tests do not get typefaces chosen by lnf.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST (LookAndFeelProperties, ViewAndDrawingUseThePropertyNamesOfTheDesign)
{
    // Read back by their literal names, as other components and the drawing code find them.
    EditorTest::ProcessorFixture fixture;
    QuorvelView view (fixture.processor);
    juce::Image image (juce::Image::ARGB, 690, 596, true);
    {
        juce::Graphics g (image);
        // The image itself is never looked at. The paint is needed for the face properties read
        // below.
        view.paintEntireComponent (g, false);
    }

    for (auto* knob : { &probe (view).driveKnob, &probe (view).grindKnob, &probe (view).bassKnob, &probe (view).trebleKnob, &probe (view).presenceKnob, &probe (view).scoopKnob })
    {
        // Adds the slider's name to every failure in this round of the loop.
        SCOPED_TRACE (knob->slider.getName());
        const auto& properties = knob->slider.getProperties();
        for (const char* face : { "faceX", "faceY", "faceR", "faceA" })
            EXPECT_TRUE (properties[face].isDouble() || properties[face].isInt()) << face;
        EXPECT_TRUE (properties.contains ("accent"));
    }
    // A missing property reads as false, so this fails both when "worn" is absent and when it is
    // off.
    EXPECT_TRUE ((bool) probe (view).grindKnob.slider.getProperties()["worn"]);
    EXPECT_TRUE (probe (view).grindKnob.slider.getProperties()["faceShape"].isString());
    // The "ink" mark belongs to the knob's label; the next check makes sure that it is not on the
    // slider.
    EXPECT_TRUE ((bool) probe (view).driveKnob.label.getProperties()["ink"]);
    EXPECT_FALSE (probe (view).driveKnob.slider.getProperties().contains ("ink"));
}
