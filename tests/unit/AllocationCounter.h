#pragma once

// Counts heap allocations made on the calling thread while a ScopedAllocationCount lives.
struct ScopedAllocationCount
{
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    long count() const;
};
