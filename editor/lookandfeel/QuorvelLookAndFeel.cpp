/*
 * Holds the look-and-feel's colour table, fonts and alert windows. The constructor fills the table
 * with dark values, and refreshThemeColours then overwrites part of it for the current theme and
 * adds entries the constructor leaves out, such as list boxes and buttons; it has to run once
 * before those have their colours, and again after a theme change. Fonts differ in size and weight
 * only, as getTypefaceForFont maps them to two faces. createAlertWindow builds on both, since its
 * buttons are measured with these fonts.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

QuorvelLookAndFeel::QuorvelLookAndFeel()
{
    const auto text = primaryTextColours.dark;

    // Tooltips and menus are set only here and stay dark in both themes.
    setColour (juce::Label::textColourId, text);
    setColour (juce::TooltipWindow::backgroundColourId, FixedColours::tooltipBackground);
    setColour (juce::TooltipWindow::textColourId, text);
    setColour (juce::TooltipWindow::outlineColourId, FixedColours::panelOutline);
    setColour (juce::PopupMenu::backgroundColourId, FixedColours::popupBackground);
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, FixedColours::popupHighlight);
    setColour (juce::PopupMenu::highlightedTextColourId, FixedColours::popupHighlightedText);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::arrowColourId, secondaryText);
    // refreshThemeColours does not touch the alert window colours, so they keep these dark values
    // in the light theme.
    setColour (juce::AlertWindow::backgroundColourId, windowBackgroundColours.dark);
    setColour (juce::AlertWindow::textColourId, text);
    setColour (juce::AlertWindow::outlineColourId, FixedColours::panelOutline);
    setColour (juce::TextEditor::backgroundColourId, boxBackgroundColours.dark);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::outlineColourId, outlineColours.dark);
    setColour (juce::TextEditor::focusedOutlineColourId, hoverOutlineColours.dark);
    setColour (juce::TextEditor::highlightColourId, accentColour.withAlpha ((juce::uint8) 0x59));
    setColour (juce::CaretComponent::caretColourId, text);
}

// Copies the current values into the table, so a change of theme shows only after another call.
// Nothing is repainted here. An entry added for a themed component belongs here as well as in the
// constructor, or it stays dark.
void QuorvelLookAndFeel::refreshThemeColours()
{
    const auto text = primaryTextColours.current();
    const auto box = boxBackgroundColours.current();
    const auto outline = outlineColours.current();

    setColour (juce::Label::textColourId, text);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::backgroundColourId, box);
    setColour (juce::ComboBox::outlineColourId, outline);
    setColour (juce::ListBox::backgroundColourId, box);
    setColour (juce::ListBox::outlineColourId, outline);
    setColour (juce::ListBox::textColourId, text);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, lightModeActive ? accentOnTextLight() : juce::Colours::white);
    setColour (juce::ToggleButton::textColourId, text);
    setColour (juce::ToggleButton::tickColourId, accentColour);
    setColour (juce::ToggleButton::tickDisabledColourId, secondaryTextColours.current());
    setColour (juce::TextEditor::backgroundColourId, box);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::outlineColourId, outline);
    setColour (juce::ResizableWindow::backgroundColourId, windowBackgroundColours.current());
    setColour (juce::ScrollBar::thumbColourId, outline);
}

// Only the bold flag counts: an italic font gets the same face as a plain one, so a slant has to
// be made by transforming the outlines.
juce::Typeface::Ptr QuorvelLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Whatever family a font names, it is drawn in one of the two embedded faces.
    return font.isBold() ? getBoldTypeface() : getRegularTypeface();
}

//==============================================================================
juce::Font QuorvelLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    return button.getProperties()[PropertyIds::smallText] ? makeBoldFont (11.0f) : makeBoldFont (12.5f);
}

juce::Font QuorvelLookAndFeel::getAlertWindowTitleFont() { return makeBoldFont (16.0f); }
juce::Font QuorvelLookAndFeel::getAlertWindowMessageFont() { return makeFont (14.0f); }
juce::Font QuorvelLookAndFeel::getAlertWindowFont() { return makeFont (14.0f); }
// Also sets the size of the section headings, which take their height from it.
juce::Font QuorvelLookAndFeel::getPopupMenuFont() { return makeFont (14.0f); }
// Equals the corner radius of the menu background, so the items begin clear of the rounded
// corners.
int QuorvelLookAndFeel::getPopupMenuBorderSize() { return 6; }
juce::Font QuorvelLookAndFeel::getComboBoxFont (juce::ComboBox&) { return makeBoldFont (14.5f); }

//==============================================================================
juce::AlertWindow* QuorvelLookAndFeel::createAlertWindow (const juce::String& title,
                                                          const juce::String& message,
                                                          const juce::String& button1,
                                                          const juce::String& button2,
                                                          const juce::String& button3,
                                                          juce::MessageBoxIconType iconType,
                                                          int numButtons,
                                                          juce::Component* associatedComponent)
{
    // The framework's asynchronous message boxes ask the associated component's look-and-feel to
    // make the window but leave it on the default look-and-feel; set it before any button is
    // added so the buttons are measured and drawn with this one. Buttons and padding follow the
    // framework's own boxes.
    auto* window = new juce::AlertWindow (title, message, iconType, associatedComponent);
    window->setLookAndFeel (this);

    using juce::KeyPress;

    // The number given to each button is the result the callback receives. Escape gives 0 in all
    // three layouts, and the first of several buttons gives 1. Any other count adds no buttons.
    if (numButtons == 1)
    {
        window->addButton (button1, 0, KeyPress (KeyPress::escapeKey), KeyPress (KeyPress::returnKey));
    }
    else
    {
        // The shortcut is the first letter in lower case, so "Save" answers to the s key.
        const KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
        KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);

        // With "Save" and "Skip" both would claim s; the first button keeps it and the second gets
        // an empty key press, which no key matches.
        if (shortcut1 == shortcut2)
            shortcut2 = KeyPress();

        if (numButtons == 2)
        {
            window->addButton (button1, 1, KeyPress (KeyPress::returnKey), shortcut1);
            window->addButton (button2, 0, KeyPress (KeyPress::escapeKey), shortcut2);
        }
        else if (numButtons == 3)
        {
            // With three choices Return is bound to none of them, and the last button answers to
            // Escape but has no letter.
            window->addButton (button1, 1, shortcut1);
            window->addButton (button2, 2, shortcut2);
            window->addButton (button3, 0, KeyPress (KeyPress::escapeKey));
        }
    }

    // Adding a button lays the window out afresh, so the padding has to come after the last one or
    // it would be lost. The window grows about its centre, for example from 300 x 150 to 350 x
    // 200.
    constexpr int padding = 50;
    window->setBounds (window->getBounds().withSizeKeepingCentre (window->getWidth() + padding,
                                                                  window->getHeight() + padding));

    // Half the added width keeps the row of buttons centred. Moving it down 40 of the 50 added
    // pixels puts most of the new space above the buttons and 10 below.
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setBounds (button->getBounds() + juce::Point<int> (padding / 2, 40));

    return window;
}
