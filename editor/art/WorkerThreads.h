#pragma once

#include <functional>

// A few threads shared by all the art of the process, kept for its whole life: making art on
// threads started afresh each time would cost their start, and each new thread brings the
// memory allocator another arena that keeps freed memory for itself.

// Runs work on this thread and on up to seven more at once (at most helpers more), returning
// when all are done. The work takes its items from a shared counter, so the result must not
// depend on who does which. The calling thread always works too, so this may be called from one
// of the shared threads. Work that allocates as it goes (drawing with the framework's renderer)
// should ask for few helpers: each thread's allocator arena keeps some of what it freed.
void runOnWorkerThreads (const std::function<void()>& work, int helpers = 7);

// Queues a job for one of the shared threads.
void runInBackground (std::function<void()> job);

// Waits until no job queued by runInBackground is waiting or running.
void waitForBackgroundJobs();
