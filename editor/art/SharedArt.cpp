#include "editor/art/SharedArt.h"

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelGlow.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <deque>
#include <functional>

namespace SharedArt
{
namespace
{
// A few recent results per kind: a window moved between two scales keeps both.
template <typename Key, typename Value>
class Recent
{
public:
    Value get (const Key& key, const std::function<Value()>& make)
    {
        for (const auto& entry : entries)
            if (entry.first == key)
                return entry.second;

        auto value = make();
        entries.emplace_front (key, value);
        if (entries.size() > 2)
            entries.pop_back();
        return value;
    }

    void clear() { entries.clear(); }

private:
    std::deque<std::pair<Key, Value>> entries;
};

struct PanelKey
{
    juce::Rectangle<int> panel, view;
    float renderScale;
    bool light;
    bool operator== (const PanelKey& other) const
    {
        return panel == other.panel && view == other.view && renderScale == other.renderScale && light == other.light;
    }
};

struct SizeKey
{
    int width, height, extra;
    juce::Rectangle<int> panel;
    bool light;
    bool operator== (const SizeKey& other) const
    {
        return width == other.width && height == other.height && extra == other.extra && panel == other.panel && light == other.light;
    }
};

// Released with the framework at shutdown, before its leak checks run.
class Store final : public juce::DeletedAtShutdown
{
public:
    ~Store() override { clearSingletonInstance(); }

    Recent<PanelKey, PanelArtCache> panels;
    Recent<SizeKey, juce::Image> backgrounds, dropShadows, shades, grains;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Store)
};

JUCE_IMPLEMENT_SINGLETON (Store)

Store& store() { return *Store::getInstance(); }
} // namespace

PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
{
    return store().panels.get ({ panelArea, viewBounds, renderScale, lightModeActive }, [&]
                               {
                                   PanelArtCache cache;
                                   cache.panelArea = panelArea;
                                   cache.renderScale = renderScale;
                                   panelart::renderPanelLayers (cache);
                                   if (cache.panelArt.isValid())
                                   {
                                       cache.panelShadowArea = panelart::panelGlowArea (panelArea, viewBounds);
                                       cache.panelShadow = panelart::renderPanelGlow (panelArea, cache.panelShadowArea,
                                                                                      cache.panelArt, cache.badgeLayer);
                                   }
                                   return cache; });
}

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme)
{
    return store().backgrounds.get ({ viewWidth, viewHeight, 0, {}, lightTheme },
                                    [&] { return makeBackgroundTexture (viewWidth, viewHeight, lightTheme); });
}

juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea)
{
    return store().dropShadows.get ({ viewWidth, viewHeight, 0, panelArea, false }, [&]
                                    {
                                        juce::Image image (juce::Image::ARGB, juce::jmax (1, viewWidth), juce::jmax (1, viewHeight + 80), true);
                                        juce::Graphics g (image);
                                        juce::Path plate;
                                        plate.addRoundedRectangle (panelArea.toFloat(), 24.0f);
                                        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 }).drawForPath (g, plate);
                                        return image; });
}

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea)
{
    return store().shades.get ({ width, height, shadeTop, panelArea, false },
                               [&] { return renderShadeOverlay (width, height, shadeTop, panelArea); });
}

juce::Image grainTile()
{
    return store().grains.get ({ 0, 0, 0, {}, false }, [] { return renderGrainTile(); });
}

void clear()
{
    if (auto* instance = Store::getInstanceWithoutCreating())
    {
        instance->panels.clear();
        instance->backgrounds.clear();
        instance->dropShadows.clear();
        instance->shades.clear();
        instance->grains.clear();
    }
}
} // namespace SharedArt
