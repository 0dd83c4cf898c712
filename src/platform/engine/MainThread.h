#pragma once

#include <functional>

// The queue of work handed to the main thread: a web request finished on a worker thread, an
// SDK callback. Post() may be called from any thread; the frame loop delivers everything posted
// so far at the start of the next frame, in posting order (the only lock in the engine).
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next call.
    // Returns how many were run.
    static int Deliver();
    static int PendingCount();
    static void Clear();
};
