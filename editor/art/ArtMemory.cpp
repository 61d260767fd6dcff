#include "editor/art/ArtMemory.h"

#include <sys/mman.h>

namespace
{
// Below this many bytes memory comes from the heap.
constexpr size_t pageThreshold = 64 * 1024;

int pixelStrideOf (juce::Image::PixelFormat format)
{
    return format == juce::Image::RGB ? 3 : (format == juce::Image::ARGB ? 4 : 1);
}

// The framework's software image, laid out the same way (rows padded to four bytes), in memory
// of its own. Nothing listens to art images, so drawing into one tells no listeners: several
// threads may then draw into separate parts of one image at once (the framework's own images
// tell their listener list, which is not made for that).
class ArtPixelData final : public juce::ImagePixelData
{
public:
    // Null when there is no memory.
    static ArtPixelData* create (juce::Image::PixelFormat format, int width, int height)
    {
        const auto stride = pixelStrideOf (format);
        const auto rowBytes = (stride * juce::jmax (1, width) + 3) & ~3;
        const auto bytes = (size_t) rowBytes * (size_t) juce::jmax (1, height);
        auto* memory = static_cast<juce::uint8*> (allocateArtMemory (bytes));
        if (memory == nullptr)
            return nullptr;
        return new ArtPixelData (format, width, height, stride, rowBytes, memory, bytes);
    }

    ~ArtPixelData() override { freeArtMemory (pixels, byteCount); }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode) override
    {
        const auto offset = (size_t) x * (size_t) pixelStride + (size_t) y * (size_t) lineStride;
        bitmap.data = pixels + offset;
        bitmap.size = (size_t) height * (size_t) lineStride - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = pixelStride;
    }

    juce::ImagePixelData::Ptr clone() override
    {
        auto* copy = create (pixelFormat, width, height);
        if (copy == nullptr)
            return juce::SoftwareImageType().convert (juce::Image (*this)).getPixelData();
        std::memcpy (copy->pixels, pixels, byteCount);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override;

private:
    ArtPixelData (juce::Image::PixelFormat format, int w, int h, int stride, int rowBytes, juce::uint8* memory, size_t bytes)
        : juce::ImagePixelData (format, w, h), pixels (memory), byteCount (bytes), pixelStride (stride), lineStride (rowBytes)
    {
    }

    juce::uint8* const pixels;
    const size_t byteCount;
    const int pixelStride, lineStride;

    JUCE_LEAK_DETECTOR (ArtPixelData)
};

class ArtImageType final : public juce::ImageType
{
public:
    juce::ImagePixelData::Ptr create (juce::Image::PixelFormat format, int width, int height, bool) const override
    {
        if (auto* data = ArtPixelData::create (format, width, height))
            return *data;
        return juce::SoftwareImageType().create (format, width, height, true);
    }

    int getTypeID() const override { return 0x51a7; }
};

std::unique_ptr<juce::ImageType> ArtPixelData::createType() const
{
    return std::make_unique<ArtImageType>();
}
} // namespace

void* allocateArtMemory (size_t bytes)
{
    if (bytes < pageThreshold)
        return std::calloc (juce::jmax ((size_t) 1, bytes), 1);
    // Fresh pages are cleared by the system.
    auto* pages = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

void freeArtMemory (void* memory, size_t bytes) noexcept
{
    if (memory == nullptr)
        return;
    if (bytes < pageThreshold)
        std::free (memory);
    else
        munmap (memory, bytes);
}

juce::Image makeArtImage (juce::Image::PixelFormat format, int width, int height)
{
    return juce::Image (format, width, height, true, ArtImageType());
}
