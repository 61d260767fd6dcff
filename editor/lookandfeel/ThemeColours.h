#pragma once

#include <juce_graphics/juce_graphics.h>

// The theme and every colour the editor draws with, named by role. Drawing code reads
// lightModeActive each time it runs; the editor only ever uses the dark theme, but every
// routine keeps its light value too.

/** Process-wide theme flag: false for the dark theme, true for the light one. Message thread only. */
inline bool lightModeActive = false;

/** A colour with one value for each theme. */
struct ThemeColour
{
    juce::Colour dark, light;

    /** The value for the theme in force now. */
    juce::Colour current() const noexcept { return lightModeActive ? light : dark; }
};

//==============================================================================
// One value for the whole process, whatever the theme.
inline const juce::Colour accentColour { 0xffff5a4e };  // GRIND, switch ticks, highlights, light "on" text
inline const juce::Colour neutralAccent { 0xffd8dae0 }; // INPUT and OUTPUT knobs
inline const juce::Colour secondaryText { 0xff8a8d95 }; // secondary text, combo arrow, toggle text
inline const juce::Colour warmWhite { 0xfffff0e0 };     // knob highlights; the factor of warmTint

//==============================================================================
// Dark/light pairs.
inline const ThemeColour primaryTextColours { juce::Colour (0xfff1efe9), juce::Colour (0xff1a1917) };
inline const ThemeColour secondaryTextColours { juce::Colour (0xff8a8d95), juce::Colour (0xff4f4b45) };
inline const ThemeColour orangeAccentColours { juce::Colour (0xffffb547), juce::Colour (0xffd4820a) };
inline const ThemeColour outlineColours { juce::Colour (0xff303237), juce::Colour (0xff9e988e) };
inline const ThemeColour boxBackgroundColours { juce::Colour (0xff1c1d21), juce::Colour (0xfffbfaf7) };
inline const ThemeColour windowBackgroundColours { juce::Colour (0xff17181b), juce::Colour (0xfff6f4ef) };
inline const ThemeColour hoverOutlineColours { juce::Colour (0xff4a4c53), juce::Colour (0xff6c665d) };

//==============================================================================
// Colours of the framework controls that stay dark in both themes (menus, tooltips, dialogs,
// switches, slider text boxes).
namespace FixedColours
{
    inline const juce::Colour tooltipBackground { 0xf0141518 };
    inline const juce::Colour panelOutline { 0xff34363c };        // tooltip and alert window outlines
    inline const juce::Colour popupBackground { 0xfe17181b };     // alpha 254 keeps the menu window non-opaque
    inline const juce::Colour popupHighlight { 0xff2a2d33 };
    inline const juce::Colour popupHighlightedText { 0xffffffff };
    inline const juce::Colour switchTrackOff { 0xff24262b };
    inline const juce::Colour switchThumbOff { 0xffa6a9b0 };
    inline const juce::Colour textBoxFocusedOutline { 0xff3a3c42 };
} // namespace FixedColours

//==============================================================================
/** Outline of boxes, buttons, knobs and scroll-bar thumbs in the current theme. */
juce::Colour themeOutlineColour();

/** c mixed 80 % of the way towards c multiplied channel by channel with warmWhite. */
juce::Colour warmTint (juce::Colour c);

/** c mixed 11 % of the way towards an aged brown, for the panel art. */
juce::Colour patinaTint (juce::Colour c);

/** c with red, green and blue each multiplied by factor and truncated, alpha kept. */
juce::Colour scaledRgb (juce::Colour c, float factor);

/** The "on" text of text buttons in the light theme: accentColour darkened to 80 %. */
juce::Colour accentOnTextLight();
