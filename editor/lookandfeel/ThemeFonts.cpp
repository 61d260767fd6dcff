#include "editor/lookandfeel/ThemeFonts.h"

#include "BinaryData.h"

juce::Typeface::Ptr getRegularTypeface()
{
    static const juce::Typeface::Ptr typeface =
        juce::Typeface::createSystemTypefaceFor (BinaryData::JostMedium_ttf, (size_t) BinaryData::JostMedium_ttfSize);
    return typeface;
}

juce::Typeface::Ptr getBoldTypeface()
{
    static const juce::Typeface::Ptr typeface =
        juce::Typeface::createSystemTypefaceFor (BinaryData::JostBold_ttf, (size_t) BinaryData::JostBold_ttfSize);
    return typeface;
}

juce::Font makeFont (float height)
{
    return juce::Font (getRegularTypeface()).withHeight (height);
}

juce::Font makeBoldFont (float height)
{
    return juce::Font (getBoldTypeface()).withHeight (height);
}
