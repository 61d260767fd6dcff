/*
 * Replaces the program's global operator new and delete with versions built on malloc,
 * aligned_alloc and free, and counts the calls to new. Counting happens only on a thread that has
 * a live ScopedAllocationCounter. Each counter remembers its thread's running total at
 * construction and reports the difference, so counters can be nested.
 */
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
// Never reset, and separate for each thread, so a counter has to be created, read and destroyed on
// the same thread.
thread_local long allocations = 0;
// A number, not a flag: when an inner counter ends, the outer one goes on counting.
thread_local int activeCounters = 0;

void* tryAllocate (std::size_t size) noexcept
{
    if (activeCounters > 0)
        ++allocations;

    // malloc may return null for a size of 0, which allocate would take for a failure.
    return std::malloc (size == 0 ? 1 : size);
}

void* allocate (std::size_t size)
{
    if (void* p = tryAllocate (size))
        return p;

    throw std::bad_alloc();
}

void* tryAllocateAligned (std::size_t size, std::align_val_t alignment) noexcept
{
    if (activeCounters > 0)
        ++allocations;

    // aligned_alloc wants a size that is a multiple of the alignment.
    const auto a = std::max ((std::size_t) alignment, sizeof (void*));
    // Rounds up to the next multiple: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32,
    // and 0 bytes become 16.
    return std::aligned_alloc (a, (std::max (size, (std::size_t) 1) + a - 1) / a * a);
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (void* p = tryAllocateAligned (size, alignment))
        return p;

    throw std::bad_alloc();
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() : start (allocations) { ++activeCounters; }
ScopedAllocationCounter::~ScopedAllocationCounter() { --activeCounters; }
long ScopedAllocationCounter::count() const { return allocations - start; }

// Every form is replaced, so whatever new hands out, the matching delete frees with the same
// allocator; a sanitizer build checks exactly that.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms report failure as null; an exception leaving a noexcept function would end the
// program.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return tryAllocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return tryAllocateAligned (size, alignment); }

// free takes memory from both malloc and aligned_alloc, and ignores null, so no form below needs
// its size or alignment.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
