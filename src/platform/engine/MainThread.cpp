/*
 * Passes work from any thread to the main one through a locked list. Post appends to pending;
 * Deliver swaps that list with the empty delivering list and runs the batch with the lock
 * released.
 */
#include "platform/engine/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> delivering;
    bool busy = false;  // main thread only: a callback that delivers again gets nothing
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.pending.push_back(std::move(work));
}

int MainThread::Deliver() {
    Queue& q = queue();
    if (q.busy) {
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.pending.empty()) {
            return 0;
        }
        // The swap keeps the lock brief and lets running work call Post without deadlock; such
        // work lands in pending for a later Deliver.
        std::swap(q.pending, q.delivering);
    }
    q.busy = true;
    const int count = static_cast<int>(q.delivering.size());
    for (auto& work : q.delivering) {
        // A callback that throws a std::exception is logged, and the rest of the batch still runs.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Engine", std::string("a main-thread callback failed: ") + e.what());
        }
    }
    q.delivering.clear();
    q.busy = false;
    return count;
}

int MainThread::PendingCount() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return static_cast<int>(q.pending.size());
}

void MainThread::Clear() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.pending.clear();
}
