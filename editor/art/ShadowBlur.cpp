/*
 * Blurs a single-channel image in place and uses that to draw a path's drop shadow. Rows are
 * blurred first, then the columns in a transposed buffer, and the result is written back over the
 * whole image. Equal neighbouring lines are found before each stage, so later stages must read a
 * line through its source index and not directly. The stages run one after another; only the lines
 * within a stage are shared among threads.
 */
#include "editor/art/ShadowBlur.h"
#include "editor/art/ArtMemory.h"

#include "editor/art/WorkerThreads.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// Works in place, so last carries the original value of the sample just overwritten. Beyond the
// ends counts as 0: the samples 0, 90, 0 become 30, 30, 30, and 255, 255, 255 become 170, 255,
// 170. There must be at least three samples, because the middle loop runs once before it tests its
// count.
void blurTriplets (juce::uint8* d, int count, int delta) noexcept
{
    juce::uint32 last = d[0];
    d[0] = (juce::uint8) ((d[0] + d[delta] + 1) / 3);
    d += delta;
    count -= 2;

    do
    {
        const juce::uint32 next = d[0];
        d[0] = (juce::uint8) ((last + d[0] + d[delta] + 1) / 3);
        d += delta;
        last = next;
    } while (--count > 0);

    d[0] = (juce::uint8) ((last + d[0] + 1) / 3);
}

// Calls line once for each index below count. With workers, the shared counter hands each index to
// exactly one thread in no fixed order, so a line must not depend on another line of the same
// stage.
template <typename Line>
void forEachLine (int count, bool onWorkerThreads, Line&& line)
{
    if (! onWorkerThreads)
    {
        for (int i = 0; i < count; ++i)
            line (i);
        return;
    }

    std::atomic<int> next { 0 };
    runOnWorkerThreads ([&]
                        {
                            for (int i = next++; i < count; i = next++)
                                line (i); });
}
} // namespace

void blurLikeDropShadow (juce::Image& singleChannel, int radius, bool onWorkerThreads)
{
    const juce::Image::BitmapData bitmap (singleChannel, juce::Image::BitmapData::readWrite);
    const int width = bitmap.width, height = bitmap.height;
    // blurTriplets needs three samples in both directions; smaller images are left as they are.
    if (width <= 2 || height <= 2)
        return;

    const int passes = 2 * radius;
    const auto stride = (size_t) bitmap.pixelStride;

    // A shadow's shape repeats along most of its length, and a line equal to the one before it
    // gives an equal result: only the first of each run of equal lines is blurred, the rest copy it.
    auto firstOfRuns = [] (int count, auto&& sameAsPrevious)
    {
        // Five lines A A B B B give 0 0 2 2 2. Copying the previous entry makes each index point
        // at the start of its run, not just at its neighbour.
        std::vector<int> first ((size_t) count);
        for (int i = 0; i < count; ++i)
            first[(size_t) i] = i > 0 && sameAsPrevious (i) ? first[(size_t) i - 1] : i;
        return first;
    };

    auto sameRows = [&] (int y)
    {
        const auto* a = bitmap.getLinePointer (y - 1);
        const auto* b = bitmap.getLinePointer (y);
        for (int x = 0; x < width; ++x)
            if (a[(size_t) x * stride] != b[(size_t) x * stride])
                return false;
        return true;
    };
    // Has to be complete before the row blur starts, since it compares the unblurred rows.
    const auto rowSource = firstOfRuns (height, sameRows);

    forEachLine (height, onWorkerThreads, [&] (int y)
                 {
                     // Repeated rows stay unblurred in the bitmap, which is why the transposed
                     // copy below reads through rowSource.
                     if (rowSource[(size_t) y] == y)
                         for (int i = passes; --i >= 0;)
                             blurTriplets (bitmap.getLinePointer (y), width, bitmap.pixelStride); });

    // The columns are blurred as rows of a transposed copy: the same sums, read in order.
    std::vector<juce::uint8, ArtAllocator<juce::uint8>> columns ((size_t) width * (size_t) height);
    forEachLine (width, onWorkerThreads, [&] (int x)
                 {
                     auto* column = columns.data() + (size_t) x * (size_t) height;
                     for (int y = 0; y < height; ++y)
                         column[y] = *bitmap.getPixelPointer (x, rowSource[(size_t) y]); });

    // Found only now, because columns can be compared in their final form only once the row blur
    // is in them.
    const auto columnSource = firstOfRuns (width, [&] (int x)
                                           { return std::memcmp (columns.data() + (size_t) (x - 1) * (size_t) height,
                                                                 columns.data() + (size_t) x * (size_t) height,
                                                                 (size_t) height)
                                                    == 0; });

    forEachLine (width, onWorkerThreads, [&] (int x)
                 {
                     if (columnSource[(size_t) x] == x)
                         for (int i = passes; --i >= 0;)
                             blurTriplets (columns.data() + (size_t) x * (size_t) height, height, 1); });

    // Overwrites the whole bitmap, including the rows skipped in the first stage. With a radius of
    // 0 this puts the original pixels back.
    forEachLine (height, onWorkerThreads, [&] (int y)
                 {
                     auto* line = bitmap.getLinePointer (y);
                     for (int x = 0; x < width; ++x)
                         line[(size_t) x * stride] = columns[(size_t) columnSource[(size_t) x] * (size_t) height + (size_t) y]; });
}

void drawDropShadowForPath (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path)
{
    // Path bounds of (100, 50, 400, 200) with offset (13, 17) and radius 36 give (76, 30, 474,
    // 274). The clip is grown by the same margin because parts of the shape just outside it still
    // blur into it.
    const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset)
                          .expanded (shadow.radius + 1)
                          .getIntersection (g.getClipBounds().expanded (shadow.radius + 1));

    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    auto rendered = makeArtImage (juce::Image::SingleChannel, area.getWidth(), area.getHeight());

    // Filled in bands of rows: the renderer sizes its scratch table by the clip, and each row's
    // coverage does not depend on the others.
    constexpr int bandHeight = 64;
    for (int y = 0; y < area.getHeight(); y += bandHeight)
    {
        // A new context for each band, since clips only ever shrink and the next band would
        // otherwise meet an empty one. The last band may reach past the image, which clips it.
        juce::Graphics g2 (rendered);
        g2.reduceClipRegion (0, y, area.getWidth(), bandHeight);
        g2.setColour (juce::Colours::white);
        g2.fillPath (path, juce::AffineTransform::translation ((float) (shadow.offset.x - area.getX()), (float) (shadow.offset.y - area.getY())));
    }

    blurLikeDropShadow (rendered, shadow.radius, true);
    // The rendered image supplies only alpha; this colour fills it, and it stays set on g after
    // the return.
    g.setColour (shadow.colour);
    // Laid on in the same bands: an image's alpha becomes a clip as large as the clip it meets.
    for (int y = 0; y < area.getHeight(); y += bandHeight)
    {
        // Restores the full clip before the next band is cut from it.
        const juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (area.getX(), area.getY() + y, area.getWidth(), bandHeight))
            g.drawImageAt (rendered, area.getX(), area.getY(), true);
    }
}
