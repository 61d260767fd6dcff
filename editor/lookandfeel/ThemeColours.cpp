/*
 * Derives tints and shades from the theme's base colours by plain arithmetic, keeping no state of
 * its own.
 */
#include "editor/lookandfeel/ThemeColours.h"

juce::Colour themeOutlineColour()
{
    return outlineColours.current();
}

juce::Colour warmTint (juce::Colour c)
{
    const auto warmed = juce::Colour::fromFloatRGBA (c.getFloatRed() * warmWhite.getFloatRed(),
                                                     c.getFloatGreen() * warmWhite.getFloatGreen(),
                                                     c.getFloatBlue() * warmWhite.getFloatBlue(),
                                                     c.getFloatAlpha());
    return c.interpolatedWith (warmed, 0.8f);
}

juce::Colour patinaTint (juce::Colour c)
{
    // Alpha is mixed as well, so a translucent colour comes out slightly more opaque.
    return c.interpolatedWith (juce::Colour (0xff4a3a28), 0.11f);
}

juce::Colour scaledRgb (juce::Colour c, float factor)
{
    // The cast does not clamp, so factor must stay within 0 to 1.
    const auto scale = [factor] (juce::uint8 v) { return (juce::uint8) ((float) v * factor); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}

juce::Colour accentOnTextLight()
{
    // Red, green and blue 255, 90, 78 become 204, 72, 62; 62.4 is truncated.
    return scaledRgb (accentColour, 0.8f);
}
