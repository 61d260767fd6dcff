#include "editor/art/ShadowBlur.h"

#include "editor/art/WorkerThreads.h"

#include <atomic>

namespace
{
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
    if (bitmap.width <= 2 || bitmap.height <= 2)
        return;

    const int passes = 2 * radius;
    forEachLine (bitmap.height, onWorkerThreads, [&] (int y)
                 {
                     for (int i = passes; --i >= 0;)
                         blurTriplets (bitmap.getLinePointer (y), bitmap.width, bitmap.pixelStride); });
    // Columns go to the threads in blocks of 64, so that no two threads write to one cache line.
    constexpr int block = 64;
    forEachLine ((bitmap.width + block - 1) / block, onWorkerThreads, [&] (int b)
                 {
                     for (int x = b * block; x < juce::jmin (bitmap.width, (b + 1) * block); ++x)
                         for (int i = passes; --i >= 0;)
                             blurTriplets (bitmap.getPixelPointer (x, 0), bitmap.height, bitmap.lineStride); });
}

void drawDropShadowForPath (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path)
{
    const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset)
                          .expanded (shadow.radius + 1)
                          .getIntersection (g.getClipBounds().expanded (shadow.radius + 1));

    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    juce::Image rendered (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g2 (rendered);
        g2.setColour (juce::Colours::white);
        g2.fillPath (path, juce::AffineTransform::translation ((float) (shadow.offset.x - area.getX()),
                                                               (float) (shadow.offset.y - area.getY())));
    }

    blurLikeDropShadow (rendered, shadow.radius, true);
    g.setColour (shadow.colour);
    g.drawImageAt (rendered, area.getX(), area.getY(), true);
}
