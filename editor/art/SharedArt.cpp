/*
 * Keeps rendered editor images so that several views can share them and a first paint can find
 * them already made. Leases own one common Store, which goes when the last of them does; a weak
 * pointer lets the free functions reach it. The caches have no lock and belong to the message
 * thread. Workers touch only Pending objects, whose atomic flag decides who makes an image, or
 * hand finished panel layers back through the message queue. Without a lease the functions still
 * work but keep nothing.
 */
#include "editor/art/SharedArt.h"
#include "editor/art/ArtMemory.h"

#include "editor/art/BackgroundTexture.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/ShadowBlur.h"
#include "editor/art/WorkerThreads.h"
#include "editor/knobs/ShadeOverlay.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <list>

namespace SharedArt
{
namespace
{
    // The most recently used values of one kind, at most capacity of them.
    template <typename Key, typename Value>
    class Recent
    {
    public:
        explicit Recent (size_t capacityToUse = 2) : capacity (capacityToUse) {}

        // Finding an entry also makes it the most recent, so a lookup changes which one is dropped
        // next. With a capacity of 2, putting A and B, finding A and putting C drops B. The
        // pointer is valid until its entry is trimmed or cleared.
        const Value* find (const Key& key)
        {
            for (auto it = entries.begin(); it != entries.end(); ++it)
            {
                if (it->first == key)
                {
                    entries.splice (entries.begin(), entries, it);
                    return &entries.front().second;
                }
            }
            return nullptr;
        }

        void put (const Key& key, const Value& value)
        {
            // A key already present keeps its old value and only moves to the front. Callers
            // holding the earlier image therefore go on sharing it with the cache.
            if (find (key) != nullptr)
                return;
            entries.emplace_front (key, value);
            trim();
        }

        void setCapacity (size_t newCapacity)
        {
            capacity = newCapacity;
            trim();
        }

        void clear() { entries.clear(); }

    private:
        void trim()
        {
            while (entries.size() > capacity)
                entries.pop_back();
        }

        std::list<std::pair<Key, Value>> entries;
        size_t capacity;
    };

    // The scale is compared exactly, so the slightest difference means a new render. The theme is
    // read from the global when the key is built, not when the image is made.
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

    // One key type for several caches; fields that do not affect an image are left at zero or
    // false. Only the backgrounds depend on the theme here, and only the shade uses extra, for its
    // top edge.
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

    // The keys of each kind of image, the same whether it is asked for or prepared.
    PanelKey panelKey (juce::Rectangle<int> panel, float renderScale, juce::Rectangle<int> view) { return { panel, view, renderScale, lightModeActive }; }
    SizeKey backgroundKey (int width, int height, bool light) { return { width, height, 0, {}, light }; }
    SizeKey dropShadowKey (int width, int height, juce::Rectangle<int> panel) { return { width, height, 0, panel, false }; }
    SizeKey shadeKey (int width, int height, int shadeTop, juce::Rectangle<int> panel) { return { width, height, shadeTop, panel, false }; }
    SizeKey grainTileKey() { return { 0, 0, 0, {}, false }; }
    SizeKey stillGrainKey (int width, int height) { return { width, height, 0, {}, false }; }

    // An image that a worker may still be making. Whoever needs it first makes it: the worker
    // it was queued for, or a caller that finds it not started yet, so nobody waits behind a
    // queue.
    class Pending
    {
    public:
        explicit Pending (std::function<juce::Image()> makeImage)
            : make (std::move (makeImage)), result (make.get_future().share())
        {
        }

        // Wraps an image that already exists. started is set at once, because make holds no task
        // here and calling it would throw.
        explicit Pending (const juce::Image& image)
            : result (madeAlready (image))
        {
            started = true;
        }

        void makeUnlessStarted()
        {
            // exchange returns the old value, so exactly one thread sees false and runs the task,
            // however many arrive together.
            if (! started.exchange (true))
                make();
        }

        juce::Image get()
        {
            // Either makes the image on this thread or blocks until the thread that started it is
            // done. An exception thrown while making it is rethrown here for each caller. Copies
            // of a juce::Image share their pixels, so drawing into the result would change the
            // kept art.
            makeUnlessStarted();
            return result.get();
        }

    private:
        static std::shared_future<juce::Image> madeAlready (const juce::Image& image)
        {
            std::promise<juce::Image> promise;
            promise.set_value (image);
            return promise.get_future().share();
        }

        // Declared before result on purpose: members are initialised in this order, and result
        // takes its future from make.
        std::packaged_task<juce::Image()> make;
        std::shared_future<juce::Image> result;
        std::atomic<bool> started { false };
    };

    using PendingPtr = std::shared_ptr<Pending>;

    PanelArtCache makePanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
    {
        PanelArtCache cache;
        cache.panelArea = panelArea;
        cache.renderScale = renderScale;
        panelart::renderPanelLayers (cache);
        // Without a faceplate there is nothing to glow, and the shadow image and its area keep
        // their defaults.
        if (cache.panelArt.isValid())
        {
            cache.panelShadowArea = panelart::panelGlowArea (panelArea, viewBounds);
            cache.panelShadow = panelart::renderPanelGlow (panelArea, cache.panelShadowArea, cache.panelArt, cache.badgeLayer);
        }
        return cache;
    }

    juce::Image makeDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea)
    {
        // The 80 extra rows leave room for the part of the shadow that falls below the view. An
        // image needs at least one pixel each way, hence the lower limits.
        auto image = makeArtImage (juce::Image::ARGB, juce::jmax (1, viewWidth), juce::jmax (1, viewHeight + 80));
        juce::Graphics g (image);
        juce::Path plate;
        plate.addRoundedRectangle (panelArea.toFloat(), 24.0f);
        drawDropShadowForPath (g, juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 36, { 13, 17 }), plate);
        return image;
    }

    // Draws over the first width x height pixels of an art image band after band of rows, the
    // bands shared among the drawing threads: what the drawing puts in a pixel depends only on
    // where the pixel is, so the bands give the pixels of one pass.
    void drawInBands (juce::Image& image, int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        constexpr int bandHeight = 32;
        std::atomic<int> nextBand { 0 };
        runOnWorkerThreads ([&]
                            {
                                // A height of 70 gives bands starting at 0, 32 and 64, the last
                                // one 6 rows high; a thread that draws a later number stops. draw
                                // runs on several threads at once, each with its own context, so
                                // it may only read what it shares.
                                for (int y = bandHeight * nextBand++; y < height; y = bandHeight * nextBand++)
                                {
                                    juce::Graphics g (image);
                                    g.reduceClipRegion (0, y, width, juce::jmin (bandHeight, height - y));
                                    draw (g);
                                } },
                            Sharing::drawingThreads);
    }

    juce::Image makeBackgroundOnBlack (const juce::Image& texture, int width, int height)
    {
        auto image = makeArtImage (juce::Image::RGB, width, height);
        drawInBands (image, width, height, [&] (juce::Graphics& g)
                     {
                         g.fillAll (juce::Colours::black);
                         g.drawImage (texture, juce::Rectangle<float> ((float) width, (float) height), juce::RectanglePlacement::stretchToFit); });
        return image;
    }

    juce::Image makeStillGrain (const juce::Image& grain, int width, int height)
    {
        // One column and one row more than the view; nothing below writes to them.
        auto image = makeArtImage (juce::Image::ARGB, width + 1, height + 1);

        // The tile at half size repeats every half tile: only the first repeat is drawn, with the
        // clip of the whole view, and the rest copied from it.
        const int periodX = juce::jmax (1, grain.getWidth() / 2), periodY = juce::jmax (1, grain.getHeight() / 2);
        {
            juce::Graphics g (image);
            g.reduceClipRegion (0, 0, juce::jmin (width, periodX), juce::jmin (height, periodY));
            g.setFillType (juce::FillType (grain, juce::AffineTransform::scale (0.5f)));
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
        }

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < height; ++y)
        {
            auto* row = pixels.getLinePointer (y);
            // With a period of 128 each way and a width of 300, row 5 keeps its first 128 pixels
            // and copies them to 128 and, cut to 44 pixels, to 256. Row 130 repeats row 2 from x =
            // 0. Starting the first rows at periodX avoids copying a stretch onto itself.
            const auto* source = pixels.getLinePointer (y % periodY);
            for (int x = y < periodY ? periodX : 0; x < width; x += periodX)
                std::memcpy (row + (size_t) x * (size_t) pixels.pixelStride, source,
                             (size_t) juce::jmin (periodX, width - x) * (size_t) pixels.pixelStride);
        }
        return image;
    }

} // namespace

class Store final
{
public:
    // One set of layers for each lease and one to spare, so two open views keep up to three.
    // Lowering the number drops the least recently used sets at once.
    void updatePanelSlots() { panels.setCapacity ((size_t) juce::jmax (1, leases + 1)); }

    // Takes a value kept or being made (finishing it here if its worker has not started), or
    // makes it here.
    juce::Image get (Recent<SizeKey, PendingPtr>& cache, const SizeKey& key, std::function<juce::Image()> make)
    {
        // If a worker has already begun this image, the call waits for it instead of making a
        // second one.
        if (auto* found = cache.find (key))
            return (*found)->get();
        // The image is made before the cache is touched, so make may itself ask the store for
        // other images.
        auto image = make();
        cache.put (key, std::make_shared<Pending> (image));
        return image;
    }

    // A value kept or being made, or one to be made by whoever needs it first.
    PendingPtr promise (Recent<SizeKey, PendingPtr>& cache, const SizeKey& key, std::function<juce::Image()> make)
    {
        // Nothing is rendered here: a new entry stays unmade until a worker or get() asks for it.
        if (auto* found = cache.find (key))
            return *found;

        auto pending = std::make_shared<Pending> (std::move (make));
        cache.put (key, pending);
        return pending;
    }

    int leases = 0;
    int generation = 0; // moved on by clear(), so that no older worker's result is kept

    Recent<PanelKey, PanelArtCache> panels;
    // One entry for each panel job under way, with the callbacks to run when its layers arrive. An
    // entry here is what stops a second job for the same key.
    std::vector<std::pair<PanelKey, std::vector<std::function<void()>>>> pendingPanels;
    // Two entries each by default, enough to switch between two sizes or two themes without
    // rendering again.
    Recent<SizeKey, PendingPtr> backgrounds, backgroundsOnBlack, dropShadows, shades, grains, stillGrains;
    Recent<CompositionKey, juce::Image> compositions { 8 }; // still layers with and without the tuner, shade, grain
};

namespace
{
    // Weak, so that this pointer never keeps the images alive; only leases do that for longer than
    // a call.
    std::weak_ptr<Store>& liveStore()
    {
        static std::weak_ptr<Store> store;
        return store;
    }

    // The store the views hold, or one that keeps nothing beyond this call when none does.
    std::shared_ptr<Store> currentStore()
    {
        if (auto store = liveStore().lock())
            return store;
        // The caller's pointer is the only owner, so this store disappears with the call. Images
        // returned from it live on, as they hold their own pixels.
        return std::make_shared<Store>();
    }

    // On the message thread: keeps layers made in the background, unless the store they were
    // made for has gone or been cleared since, and calls whoever waits for them.
    void keepPanelLayers (const PanelKey& key, const PanelArtCache& layers, const std::weak_ptr<Store>& asker, int generation)
    {
        // Locking also keeps the store alive while the callbacks run, even if one of them gives up
        // the last lease.
        auto kept = asker.lock();
        if (kept == nullptr || kept->generation != generation)
            return;

        // Kept before the callbacks run, so that a callback calling findPanelLayers gets these
        // layers.
        kept->panels.put (key, layers);
        std::vector<std::function<void()>> callbacks;
        auto& pending = kept->pendingPanels;
        for (auto it = pending.begin(); it != pending.end(); ++it)
        {
            if (it->first == key)
            {
                // The callbacks are moved out and the entry erased before any of them runs. A
                // callback may ask for more layers or clear the store, which would change
                // pendingPanels under the loop.
                callbacks = std::move (it->second);
                pending.erase (it);
                break;
            }
        }
        for (auto& callback : callbacks)
            if (callback)
                callback();
    }
} // namespace

// The first lease creates the store and later ones join it. The slots follow the number of leases
// in both directions.
Lease::Lease()
    : store (liveStore().lock())
{
    if (store == nullptr)
    {
        store = std::make_shared<Store>();
        liveStore() = store;
    }

    ++store->leases;
    store->updatePanelSlots();
}

// The count goes down while the store is still held; the member pointer is released afterwards,
// and with the last one the images go too.
Lease::~Lease()
{
    --store->leases;
    store->updatePanelSlots();
}

// Registers the images of a first paint as unmade entries, then queues their making. Images
// already kept or under way are reused, so preparing the same frame again costs little. A paint
// that comes early can make what has not been started, through the same entries.
void Lease::prepare (const FirstFrame& frame)
{
    auto& shared = *store;
    const auto w = frame.viewWidth, h = frame.viewHeight;

    const auto background = backgroundKey (w, h, frame.lightTheme);
    const auto texture = shared.promise (shared.backgrounds, background, [w, h, light = frame.lightTheme]
                                         { return makeBackgroundTexture (w, h, light); });
    // Captures the texture's entry, not its image. Whoever makes this copy first makes the texture
    // or waits for it. Such dependencies run one way only, here and from the still grain to the
    // tile, so two threads cannot end up waiting for each other.
    const auto onBlack = shared.promise (shared.backgroundsOnBlack, background, [texture, w, h]
                                         { return makeBackgroundOnBlack (texture->get(), w, h); });
    const auto dropShadow = shared.promise (shared.dropShadows, dropShadowKey (w, h, frame.panelArea), [w, h, panel = frame.panelArea]
                                            { return makeDropShadow (w, h, panel); });
    const auto tile = shared.promise (shared.grains, grainTileKey(), []
                                      { return renderGrainTile(); });
    const auto grain = shared.promise (shared.stillGrains, stillGrainKey (w, h), [tile, w, h]
                                       { return makeStillGrain (tile->get(), w, h); });
    const auto shade = shared.promise (shared.shades, shadeKey (w, h, frame.shadeTop, frame.panelArea), [w, h, frame]
                                       { return renderShadeOverlay (w, h, frame.shadeTop, frame.panelArea); });

    // On the two drawing threads, each item shared out among every thread that may help: the
    // background, the longest, then its copy at the view's size (which the other drawing thread
    // helps with once the drop shadow is done) and the layers over the children, which the first
    // paint needs last.
    for (auto order : { std::vector<PendingPtr> { texture, onBlack, tile, grain, shade }, std::vector<PendingPtr> { dropShadow } })
        runInBackground ([order, asker = std::weak_ptr<Store> (store)]
                         {
                             // The list holds its entries itself, so they survive being dropped
                             // from a cache. Once the last lease is gone, the images not yet begun
                             // are skipped.
                             for (auto& pending : order)
                                 if (! asker.expired())
                                     pending->makeUnlessStarted(); });
}

PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
{
    auto store = currentStore();
    const auto key = panelKey (panelArea, renderScale, viewBounds);
    if (auto* found = store->panels.find (key))
        return *found;

    // A background job for the same key is not waited for. If both finish, put keeps the layers
    // that came first, and the job's callbacks still run.
    auto layers = makePanelLayers (panelArea, renderScale, viewBounds);
    store->panels.put (key, layers);
    return layers;
}

// Only looks and never renders, so a caller can draw something else meanwhile. The entry found
// counts as just used.
std::optional<PanelArtCache> findPanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds)
{
    if (auto store = liveStore().lock())
        if (auto* found = store->panels.find (panelKey (panelArea, renderScale, viewBounds)))
            return *found;
    return std::nullopt;
}

void makePanelLayersInBackground (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds, std::function<void()> whenReady)
{
    auto store = liveStore().lock();
    // With no store there is nowhere to keep the layers, and whenReady is dropped without being
    // called.
    if (store == nullptr)
        return;

    const auto key = panelKey (panelArea, renderScale, viewBounds);

    for (auto& pending : store->pendingPanels)
    {
        if (pending.first == key)
        {
            // Joins the job already under way, so one render answers all who wait for this key.
            // Layers that are already kept are not looked for here; findPanelLayers does that.
            pending.second.push_back (std::move (whenReady));
            return;
        }
    }

    store->pendingPanels.push_back ({ key, { std::move (whenReady) } });

    // The job holds the store weakly and remembers its generation. It cannot prolong the store's
    // life, and keepPanelLayers can tell whether clear() came in between.
    const std::weak_ptr<Store> asker = store;
    const auto generation = store->generation;
    runInBackground ([key, asker, generation]
                     {
                         if (asker.expired())
                             return;

                         auto layers = makePanelLayers (key.panel, key.renderScale, key.view);
                         // The result goes back to the message thread because the caches have no
                         // lock. The store may vanish before the message arrives, so it is checked
                         // again there.
                         juce::MessageManager::callAsync ([key, layers, asker, generation]
                                                          { keepPanelLayers (key, layers, asker, generation); }); });
}

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme)
{
    auto store = currentStore();
    return store->get (store->backgrounds, backgroundKey (viewWidth, viewHeight, lightTheme), [&]
                       { return makeBackgroundTexture (viewWidth, viewHeight, lightTheme); });
}

juce::Image backgroundOnBlack (const juce::Image& texture, int viewWidth, int viewHeight)
{
    auto store = currentStore();
    // The theme is not passed in, so the key takes the one active now.
    const auto key = backgroundKey (viewWidth, viewHeight, lightModeActive);

    // Kept only for the store's own texture; a texture from elsewhere is drawn afresh.
    if (auto* kept = store->backgrounds.find (key); kept != nullptr && (*kept)->get() == texture)
        return store->get (store->backgroundsOnBlack, key, [&]
                           { return makeBackgroundOnBlack (texture, viewWidth, viewHeight); });
    return makeBackgroundOnBlack (texture, viewWidth, viewHeight);
}

juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea)
{
    auto store = currentStore();
    return store->get (store->dropShadows, dropShadowKey (viewWidth, viewHeight, panelArea), [&]
                       { return makeDropShadow (viewWidth, viewHeight, panelArea); });
}

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea)
{
    auto store = currentStore();
    return store->get (store->shades, shadeKey (width, height, shadeTop, panelArea), [&]
                       { return renderShadeOverlay (width, height, shadeTop, panelArea); });
}

juce::Image grainTile()
{
    auto store = currentStore();
    return store->get (store->grains, grainTileKey(), []
                       { return renderGrainTile(); });
}

juce::Image stillGrain (int width, int height)
{
    auto store = currentStore();
    // The tile comes from its own cache, so still grains of different sizes share one tile while a
    // lease is held.
    return store->get (store->stillGrains, stillGrainKey (width, height), [&]
                       { return makeStillGrain (grainTile(), width, height); });
}

juce::Image composition (const CompositionKey& key, const std::function<juce::Image()>& make)
{
    auto store = currentStore();
    if (auto* found = store->compositions.find (key))
        return *found;
    // make runs before the new entry exists and may fetch other images from the store. The local
    // pointer keeps the store alive meanwhile.
    auto image = make();
    store->compositions.put (key, image);
    return image;
}

void clear()
{
    if (auto store = liveStore().lock())
    {
        // Moving the generation on makes keepPanelLayers turn away layers whose job began earlier.
        // Callbacks still waiting are discarded without being called.
        ++store->generation;
        store->panels.clear();
        store->pendingPanels.clear();
        store->backgrounds.clear();
        store->backgroundsOnBlack.clear();
        store->dropShadows.clear();
        store->shades.clear();
        store->grains.clear();
        store->stillGrains.clear();
        store->compositions.clear();
    }

    // Comes last, so that jobs ending during the wait already belong to an older generation. It is
    // reached even when no store exists.
    waitForBackgroundJobs();
}

int panelSlots()
{
    const auto store = liveStore().lock();
    // The same number updatePanelSlots sets while at least one lease is held, or 0 without a
    // store.
    return store == nullptr ? 0 : store->leases + 1;
}

bool isHoldingArt()
{
    // True as soon as a store exists, even if nothing has been rendered into it yet.
    return ! liveStore().expired();
}
} // namespace SharedArt
