/*
 * Records drawing operations and ellipses in one ordered list, then replays them straight into a
 * Graphics or tile by tile onto an image. The tiled path lists the entries that may touch each
 * tile, then workers claim tiles, draw them privately and copy the pixels out. Workers read the
 * list without a lock, so nothing may be added during a render.
 */
#include "editor/art/TiledDrawing.h"
#include "editor/art/WorkerThreads.h"

#include <atomic>

namespace panelart
{
namespace
{
constexpr int tileSize = 128;
constexpr int tileMargin = 2;
} // namespace

void DrawList::add (juce::Rectangle<float> bounds, Operation operation)
{
    entries.push_back ({ bounds, {}, (int) operations.size() });
    operations.push_back (std::move (operation));
}

void DrawList::fillEllipse (juce::Colour colour, juce::Rectangle<float> ellipse)
{
    entries.push_back ({ ellipse, colour, -1 });
}

void DrawList::replay (const Entry& entry, juce::Graphics& g) const
{
    if (entry.operation >= 0)
    {
        // Several workers may run the same operation at once, and once per tile it reaches, so it
        // must not change shared state.
        operations[(size_t) entry.operation](g);
        return;
    }

    g.setColour (entry.colour);
    g.fillEllipse (entry.bounds);
}

void DrawList::drawInto (juce::Graphics& g) const
{
    for (auto& entry : entries)
        replay (entry, g);
}

void DrawList::render (juce::Image& target, float scale) const
{
    if (target.isNull() || entries.empty())
        return;

    const int width = target.getWidth(), height = target.getHeight();
    // Rounded up: a width of 300 gives 3 columns, the last 44 pixels wide.
    const int columns = (width + tileSize - 1) / tileSize;
    const int rows = (height + tileSize - 1) / tileSize;

    // Which entries reach each tile, in recorded order.
    std::vector<std::vector<int>> tiles ((size_t) (columns * rows));
    for (int i = 0; i < (int) entries.size(); ++i)
    {
        const auto& bounds = entries[(size_t) i].bounds;

        if (bounds.isEmpty())
        {
            for (auto& tile : tiles)
                tile.push_back (i);
            continue;
        }

        const auto pixels = (bounds * scale).getSmallestIntegerContainer().expanded (2);
        const int c0 = juce::jmax (0, pixels.getX() / tileSize);
        const int c1 = juce::jmin (columns - 1, (pixels.getRight() - 1) / tileSize);
        const int r0 = juce::jmax (0, pixels.getY() / tileSize);
        const int r1 = juce::jmin (rows - 1, (pixels.getBottom() - 1) / tileSize);

        // Division truncates towards zero: a right edge of -5 gives -6 / 128 = 0, which would list
        // an off-image shape in column 0. Shapes past the far edges give a first tile beyond the
        // last, so the loops below skip them.
        if (pixels.getRight() <= 0 || pixels.getBottom() <= 0)
            continue;

        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                tiles[(size_t) (r * columns + c)].push_back (i);
    }

    std::atomic<int> nextTile { 0 };
    juce::Image::BitmapData destination (target, juce::Image::BitmapData::readWrite);

    auto work = [&]
    {
        // Each worker draws into an image of its own: the framework's images are not meant to be
        // drawn into from several threads at once.
        juce::Image tileImage (juce::Image::ARGB, tileSize + 2 * tileMargin, tileSize + 2 * tileMargin, false);

        for (int index = nextTile++; index < columns * rows; index = nextTile++)
        {
            const int tileX = (index % columns) * tileSize;
            const int tileY = (index / columns) * tileSize;
            const int tileW = juce::jmin (tileSize, width - tileX);
            const int tileH = juce::jmin (tileSize, height - tileY);

            tileImage.clear (tileImage.getBounds());
            {
                juce::Graphics g (tileImage);
                // Scales first, then shifts in pixels: for the tile at x 256, image pixel 256
                // lands at 2, just inside the margin.
                g.addTransform (juce::AffineTransform::scale (scale)
                                    .translated ((float) (tileMargin - tileX), (float) (tileMargin - tileY)));

                for (auto entry : tiles[(size_t) index])
                    replay (entries[(size_t) entry], g);
            }

            // The copy replaces target pixels instead of blending, so both images need the same
            // pixel layout. Tiles do not overlap, so workers need no lock here.
            const juce::Image::BitmapData source (tileImage, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < tileH; ++y)
                std::memcpy (destination.getPixelPointer (tileX, tileY + y),
                             source.getPixelPointer (tileMargin, tileMargin + y),
                             (size_t) (tileW * destination.pixelStride));
        }
    };

    runOnWorkerThreads (work, Sharing::drawingThreads);
}
} // namespace panelart
