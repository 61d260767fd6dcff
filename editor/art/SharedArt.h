#pragma once

#include "editor/art/PanelArt.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <optional>

// The view's generated images, shared by the views of the process. Each is a pure function of
// what it is made from (sizes, render scale, theme, fixed seeds), so a second editor, or the same
// one after a theme switch and back, takes the images already made instead of rendering them
// again. They are kept while any view holds a Lease and released with the last one; without a
// lease nothing is kept. Message thread only; the images are never written after they are made.
namespace SharedArt
{
class Store;

// What the first frame of a view paints, so that it can be made before the view is painted.
struct FirstFrame
{
    int viewWidth = 0, viewHeight = 0;
    bool lightTheme = false;
    juce::Rectangle<int> panelArea;
    int shadeTop = 0;
};

// Held by every view for its lifetime.
class Lease final
{
public:
    Lease();
    ~Lease();

    // Starts making on worker threads the images of a first frame; the calls below that ask for
    // them then wait for the workers instead of making them again.
    void prepare (const FirstFrame& frame);

private:
    std::shared_ptr<Store> store;

    JUCE_DECLARE_NON_COPYABLE (Lease)
};

// The faceplate, wear mask and badge for panelArea at renderScale, and the glow for a view of
// viewBounds.
PanelArtCache panelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds);

// The same layers when they are already made, without making them.
std::optional<PanelArtCache> findPanelLayers (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds);

// Makes the layers on a worker thread (once, however often it is asked) and then, on the message
// thread, keeps them for panelLayers and findPanelLayers and calls whenReady; nothing is kept or
// called once the last lease has gone.
void makePanelLayersInBackground (juce::Rectangle<int> panelArea, float renderScale, juce::Rectangle<int> viewBounds, std::function<void()> whenReady);

juce::Image backgroundTexture (int viewWidth, int viewHeight, bool lightTheme);

// The texture drawn stretched over a view of that size onto black, as an unscaled paint draws
// it first: copied instead of resampled on each composition.
juce::Image backgroundOnBlack (const juce::Image& texture, int viewWidth, int viewHeight);

// The panel's drop shadow on a cleared viewWidth x (viewHeight + 80) image.
juce::Image panelDropShadow (int viewWidth, int viewHeight, juce::Rectangle<int> panelArea);

juce::Image shadeOverlay (int width, int height, int shadeTop, juce::Rectangle<int> panelArea);
juce::Image grainTile();

// The grain tile at half size, repeated over a width x height view and kept one pixel wider and
// higher than the view (the last column and row stay clear): what an unscaled paint copies.
juce::Image stillGrain (int width, int height);

// A composition of shared images (or anything else made only from what the key names): the
// key holds the images it was made from, so that none can be replaced at the same address
// while the composition is kept.
struct CompositionKey
{
    juce::Array<juce::Image> images;
    juce::Array<int> numbers;
    bool operator== (const CompositionKey& other) const { return images == other.images && numbers == other.numbers; }
};
juce::Image composition (const CompositionKey& key, const std::function<juce::Image()>& make);

// Forgets everything kept (the images stay alive while views hold them) and waits for the
// workers to finish what they are making.
void clear();

// How many panel layer sets are kept now: one more than there are views, so that each view
// keeps its own and a view moved between two render scales keeps both.
int panelSlots();

// Whether anything is kept (a lease is held).
bool isHoldingArt();
} // namespace SharedArt
