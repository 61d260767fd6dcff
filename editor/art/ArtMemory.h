#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <memory>

// Memory for generated art, large images and working buffers, in pages of its own taken straight
// from the system. Released, it goes back to the system at once, whichever thread made it: a
// large heap block made by a worker thread would stay with that thread's allocator arena after
// it is freed, and a freed large block raises the size below which the allocator keeps memory
// for itself. Small requests are ordinary heap ones.

// A new cleared image. Several threads may draw into separate parts of it at once, each with a
// graphics context of its own.
juce::Image makeArtImage (juce::Image::PixelFormat format, int width, int height);

// Pages for at least bytes bytes, or the heap for small requests; nullptr when there is no memory.
void* allocateArtMemory (size_t bytes);
void freeArtMemory (void* memory, size_t bytes) noexcept;

// For std::vector: a vector<T, ArtAllocator<T>> keeps its elements in such memory.
template <typename T>
struct ArtAllocator
{
    using value_type = T;

    ArtAllocator() noexcept = default;
    template <typename U>
    ArtAllocator (const ArtAllocator<U>&) noexcept
    {
    }

    T* allocate (size_t count)
    {
        if (auto* memory = allocateArtMemory (count * sizeof (T)))
            return static_cast<T*> (memory);
        throw std::bad_alloc();
    }

    void deallocate (T* memory, size_t count) noexcept { freeArtMemory (memory, count * sizeof (T)); }

    template <typename U>
    bool operator== (const ArtAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!= (const ArtAllocator<U>&) const noexcept
    {
        return false;
    }
};
