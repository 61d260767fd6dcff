#include "editor/lookandfeel/ThemeFonts.h"

#include "editor/lookandfeel/EmbeddedTypeface.h"

#include "BinaryData.h"

namespace
{
// Both typefaces live in one deleted-at-shutdown object, so the framework releases them when it
// shuts down, before its leak checks run at static destruction (a plug-in is unloaded that way).
class EmbeddedTypefaces final : private juce::DeletedAtShutdown
{
public:
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    // Made together under the singleton's lock: worker threads may ask for a font first.
    const juce::Typeface::Ptr regular = new EmbeddedTypeface (BinaryData::JostMedium_ttf, (size_t) BinaryData::JostMedium_ttfSize);
    const juce::Typeface::Ptr bold = new EmbeddedTypeface (BinaryData::JostBold_ttf, (size_t) BinaryData::JostBold_ttfSize);

    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)
} // namespace

juce::Typeface::Ptr getRegularTypeface()
{
    return EmbeddedTypefaces::getInstance()->regular;
}

juce::Typeface::Ptr getBoldTypeface()
{
    return EmbeddedTypefaces::getInstance()->bold;
}

juce::Font makeFont (float height)
{
    return juce::Font (getRegularTypeface()).withHeight (height);
}

juce::Font makeBoldFont (float height)
{
    return juce::Font (getBoldTypeface()).withHeight (height);
}
