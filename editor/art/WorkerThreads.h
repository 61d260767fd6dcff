#pragma once

#include <functional>

// A few threads shared by all the art of the process, kept for its whole life: making art on
// threads started afresh each time would cost their start, and each new thread brings the
// memory allocator another arena that keeps some of what it freed. For the same reason only two
// of them draw with the framework's renderer, which makes and frees tables for every shape: the
// jobs run there, and the others help only with work that computes pixels itself.

// How a call's work may be shared out.
enum class Sharing
{
    anyThread, // computes pixels and allocates nothing as it goes
    drawingThreads // draws with the framework's renderer
};

// Runs work on this thread and on up to seven more at once, returning when all are done. The
// work takes its items from a shared counter, so the result must not depend on who does which.
// The calling thread always works too, so this may be called from one of the shared threads.
void runOnWorkerThreads (const std::function<void()>& work, Sharing sharing = Sharing::anyThread);

// Queues a job for one of the drawing threads.
void runInBackground (std::function<void()> job);

// Waits until no job queued by runInBackground is waiting or running.
void waitForBackgroundJobs();
