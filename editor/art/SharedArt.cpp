/*
 * Keeps recently generated images in one process-wide store, so that a request with an equal key
 * returns the kept result instead of rendering again. Most functions look up their own small cache
 * and render on a miss, blocking the caller. Panel layers can also be rendered on the store's
 * single worker thread, which posts the result to the message thread; there it is kept before the
 * waiting callbacks run. The store's containers are touched on the message thread alone, which is
 * why they carry no locks.
 */
#include "editor/art/SharedArt.h"

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/ShadowBlur.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <deque>
#include <functional>

namespace SharedArt
{
namespace
{
    // A few recent results per kind: a window moved between two scales keeps both.
    template <typename Key, typename Value, size_t capacity = 2>
    class Recent
    {
    public:
        // On a miss, make runs before anything is inserted and no pointer into the entries is
        // held, so make may itself use the caches.
        Value get (const Key& key, const std::function<Value()>& make)
        {
            if (auto* found = find (key))
                return *found;

            auto value = make();
            put (key, value);
            return value;
        }

        // The pointer refers to an entry inside the deque and holds only until the next put or
        // clear; callers copy the value at once.
        const Value* find (const Key& key) const
        {
            for (const auto& entry : entries)
                if (entry.first == key)
                    return &entry.second;
            return nullptr;
        }

        // The first value kept for a key wins. The same panel may be made both directly and on the
        // worker, and the later result is then dropped, so views go on sharing one set of images.
        void put (const Key& key, const Value& value)
        {
            if (find (key) != nullptr)
                return;
            // Entries stand in order of insertion, and find does not move them. With room for two,
            // storing A and B, reading A and then storing C drops A.
            entries.emplace_front (key, value);
            if (entries.size() > capacity)
                entries.pop_back();
        }

        void clear() { entries.clear(); }

    private:
        std::deque<std::pair<Key, Value>> entries;
    };

    // The theme is part of the key because the layers are made for the theme in force. renderScale
    // is compared exactly, so even a tiny change of scale means a new render.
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

    // One key type serves several caches. Callers set the fields their image does not depend on to
    // fixed values, and extra carries shadeTop for the shade overlay. Equal keys in different
    // caches cannot clash, as each kind has its own Recent.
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

    PanelArtCache makePanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
    {
        PanelArtCache cache;
        cache.panelArea = panelArea;
        cache.renderScale = renderScale;
        panelart::renderPanelLayers (cache);
        // The glow is derived from the finished faceplate and badge, so it comes last, and it is
        // left out when there is no faceplate. Despite its name, panelShadow holds this glow; the
        // dark shadow comes from panelDropShadow.
        if (cache.panelArt.isValid())
        {
            cache.panelShadowArea = panelart::panelGlowArea (panelArea, viewBounds);
            cache.panelShadow = panelart::renderPanelGlow (panelArea, cache.panelShadowArea, cache.panelArt, cache.badgeLayer);
        }
        return cache;
    }

    // Released with the framework at shutdown, before its leak checks run; a job still running
    // then is waited for.
    class Store final : public juce::DeletedAtShutdown
    {
    public:
        ~Store() override
        {
            // Running jobs are asked to stop and given up to 10 seconds.
            workers.removeAllJobs (true, 10000);
            // From here getInstanceWithoutCreating returns null, which is how a result still in
            // the message queue learns that the store is gone.
            clearSingletonInstance();
        }

        Recent<PanelKey, PanelArtCache> panels;
        // One entry per render in progress, with the callbacks of everyone waiting for it.
        std::vector<std::pair<PanelKey, std::vector<std::function<void()>>>> pendingPanels;
        // A single thread, so queued panel renders run one after another.
        juce::ThreadPool workers { 1 };
        Recent<SizeKey, juce::Image> backgrounds, dropShadows, shades, grains;
        Recent<CompositionKey, juce::Image, 8> compositions; // still layers with and without the tuner, shade, grain

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Store)
    };

    // This kind of singleton takes no lock when it is created, so store() belongs on the message
    // thread; the worker job does not call it.
    JUCE_IMPLEMENT_SINGLETON (Store)

    Store& store() { return *Store::getInstance(); }
} // namespace

PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
{
    return store().panels.get ({ panelArea, viewBounds, renderScale, lightModeActive },
                               [&]
                               { return makePanelLayers (panelArea, renderScale, viewBounds); });
}

std::optional<PanelArtCache> findPanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
{
    // Copies the entry out, so the result stays valid after later calls evict it.
    if (auto* found = store().panels.find ({ panelArea, viewBounds, renderScale, lightModeActive }))
        return *found;
    return std::nullopt;
}

void makePanelLayersInBackground (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds, std::function<void()> whenReady)
{
    auto& shared = store();
    const PanelKey key { panelArea, viewBounds, renderScale, lightModeActive };

    // A request for layers already being made only adds its callback to that render. Finished
    // layers are not looked up here; findPanelLayers answers that question.
    for (auto& pending : shared.pendingPanels)
    {
        if (pending.first == key)
        {
            pending.second.push_back (std::move (whenReady));
            return;
        }
    }

    shared.pendingPanels.push_back ({ key, { std::move (whenReady) } });
    // The job captures the key by value and works from it alone, since the caller's arguments are
    // gone by the time it runs.
    shared.workers.addJob ([key]
                           {
                               auto layers = makePanelLayers (key.panel, key.renderScale, key.view);
                               juce::MessageManager::callAsync ([key, layers]
                                                                {
                                                                    auto* instance = Store::getInstanceWithoutCreating();
                                                                    if (instance == nullptr)
                                                                        return;
                                                                    // Stored before the callbacks run, so that whenReady
                                                                    // can fetch the layers with findPanelLayers.
                                                                    instance->panels.put (key, layers);
                                                                    std::vector<std::function<void()>> callbacks;
                                                                    auto& pending = instance->pendingPanels;
                                                                    for (auto it = pending.begin(); it != pending.end(); ++it)
                                                                    {
                                                                        if (it->first == key)
                                                                        {
                                                                            // The callbacks are moved out and the entry erased
                                                                            // before any is called: a callback may request
                                                                            // another render, which would grow pendingPanels and
                                                                            // invalidate the iterator. If clear has emptied the
                                                                            // list meanwhile, no callback runs.
                                                                            callbacks = std::move (it->second);
                                                                            pending.erase (it);
                                                                            break;
                                                                        }
                                                                    }
                                                                    for (auto& callback : callbacks)
                                                                        if (callback)
                                                                            callback(); }); });
}

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme)
{
    return store().backgrounds.get ({ viewWidth, viewHeight, 0, {}, lightTheme },
                                    [&]
                                    { return makeBackgroundTexture (viewWidth, viewHeight, lightTheme); });
}

juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea)
{
    // The key leaves the theme out because the shadow is black in both.
    return store().dropShadows.get ({ viewWidth, viewHeight, 0, panelArea, false }, [&]
                                    {
                                        // At least one pixel each way, so an empty view still
                                        // gives a valid image. The 80 extra rows give the
                                        // downward-shifted shadow room below the view.
                                        juce::Image image (juce::Image::ARGB, juce::jmax (1, viewWidth), juce::jmax (1, viewHeight + 80), true);
                                        juce::Graphics g (image);
                                        juce::Path plate;
                                        plate.addRoundedRectangle (panelArea.toFloat(), 24.0f);
                                        // Draws the shadow alone; the plate itself is not filled.
                                        drawDropShadowForPath (g, juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 }), plate);
                                        return image; });
}

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea)
{
    return store().shades.get ({ width, height, shadeTop, panelArea, false },
                               [&]
                               { return renderShadeOverlay (width, height, shadeTop, panelArea); });
}

juce::Image grainTile()
{
    // The tile depends on no input, so a constant key gives this cache a single entry.
    return store().grains.get ({ 0, 0, 0, {}, false }, []
                               { return renderGrainTile(); });
}

juce::Image composition (const CompositionKey& key, const std::function<juce::Image()>& make)
{
    // On a hit make is not called, so anything that affects its result has to be in the key.
    return store().compositions.get (key, make);
}

void clear()
{
    // Avoids creating a store merely to empty it.
    if (auto* instance = Store::getInstanceWithoutCreating())
    {
        instance->panels.clear();
        // Jobs are stopped before their waiting lists are dropped; the callbacks in those lists
        // are discarded without being called.
        instance->workers.removeAllJobs (true, 10000);
        instance->pendingPanels.clear();
        instance->backgrounds.clear();
        instance->dropShadows.clear();
        instance->shades.clear();
        instance->grains.clear();
        instance->compositions.clear();
    }
}
} // namespace SharedArt
