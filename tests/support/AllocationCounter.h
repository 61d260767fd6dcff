#pragma once

// Counts the global operator new calls made on this thread while an instance lives.
class ScopedAllocationCounter final
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    long count() const;

private:
    long start;
};
