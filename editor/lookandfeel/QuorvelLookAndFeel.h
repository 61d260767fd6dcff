/*
 * Overrides the LookAndFeel_V4 hooks that the framework calls while it lays out and paints
 * components. Per-component choices arrive as the properties named in ComponentProperties.h, and
 * the theme comes from lightModeActive. To switch theme, set that flag, call refreshThemeColours
 * and then repaint, since the refresh does not. The ink methods depend on the overlay fields at
 * the end of the class, which the view fills in.
 */
#pragma once

#include "editor/lookandfeel/ComponentProperties.h"
#include "editor/lookandfeel/ThemeColours.h"
#include "editor/lookandfeel/ThemeFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's look-and-feel: dark and light colours, the embedded fonts and the drawing of
    every framework control the editor shows. Each QuorvelView owns one. */
class QuorvelLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    QuorvelLookAndFeel();
    // Components using this object have to let go of it first; the framework asserts in debug
    // builds if one still refers to it.
    ~QuorvelLookAndFeel() override = default;

    /** Installs the theme-dependent colours for the current lightModeActive. Repaints nothing. */
    void refreshThemeColours();

    /** Fills a path as ink printed on the panel: warm-tinted while an overlay is registered, and
        with the panel overlay laid over it when the component lies inside the overlay owner. */
    void fillInkPath (juce::Graphics&, const juce::Component*, const juce::Path&, juce::Colour);

    /** Draws one line of text as ink, through fillInkPath. */
    void drawInkText (juce::Graphics&,
                      const juce::Component*,
                      const juce::String& text,
                      const juce::Font&,
                      juce::Rectangle<float> area,
                      juce::Justification,
                      juce::Colour,
                      float minimumHorizontalScale);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    // Also used by the framework when it fits a button's width to its text, so a new font can
    // change button sizes. The smallText property selects the smaller font.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&,
                           juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    //==============================================================================
    juce::AlertWindow* createAlertWindow (const juce::String& title,
                                          const juce::String& message,
                                          const juce::String& button1,
                                          const juce::String& button2,
                                          const juce::String& button3,
                                          juce::MessageBoxIconType iconType,
                                          int numButtons,
                                          juce::Component* associatedComponent) override;
    // Ignores textArea and places the text from the window's own bounds, reduced by 1. With an
    // icon, the 44-pixel icon starts at x = 1 + (80 - 44) / 2 = 19 and the text at 81; without one
    // the text starts at 1.
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    // AlertWindow builds its TextLayout with this font and the message font, so drawAlertBox
    // receives text that already carries them.
    juce::Font getAlertWindowTitleFont() override;
    // The framework also measures the message with this font to choose the window's width.
    juce::Font getAlertWindowMessageFont() override;
    // Used for the captions of text fields and combo boxes added to an alert.
    juce::Font getAlertWindowFont() override;

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    // icon and textColour are null for an item that sets neither.
    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    // Menu item sizes are measured with this font as well, so drawPopupMenuItem has to draw with a
    // matching one or text may not fit its row.
    juce::Font getPopupMenuFont() override;
    // The margin the framework leaves around the items; it adds to the size of the menu window.
    int getPopupMenuBorderSize() override;

    //==============================================================================
    void drawComboBox (juce::Graphics&,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    // Called when a combo box with a non-zero size is laid out. The label's bounds have to leave
    // room for the arrow that drawComboBox paints.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    //==============================================================================
    void drawLabel (juce::Graphics&, juce::Label&) override;
    // The framework also gives this font to the text editor of an editable label, so text keeps
    // its look while it is edited.
    juce::Font getLabelFont (juce::Label&) override;

    //==============================================================================
    juce::Label* createSliderTextBox (juce::Slider&) override;
    // The slider bounds returned here become the x, y, width and height passed to
    // drawRotarySlider. The layout is kept between paints, so a change of fillUnderText shows only
    // once the slider is laid out again.
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** Every rotary control: flat, bar-top and ribbed knobs and the screw-head trim. */
    void drawRotarySlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPos,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider&) override;

    //==============================================================================
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    //==============================================================================
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText,
                                           juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    // width and height come from getTooltipBounds, so both methods have to measure and wrap the
    // text alike.
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    //==============================================================================
    void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

    //==============================================================================
    // The panel overlay registration, written by the view when it renders its panel art.
    const juce::Image* overlayImage = nullptr;  // not owned
    // Neither pointer clears itself, so the view has to reset them before the image or the owner
    // goes away.
    juce::Component* overlayOwner = nullptr;    // not owned; overlayArea is in its coordinates
    // Set this together with the two pointers: the three describe one registration, and an old
    // area would misplace a new image. A component's coordinates have to be converted to the
    // owner's before they are compared with it.
    juce::Rectangle<float> overlayArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelLookAndFeel)
};
