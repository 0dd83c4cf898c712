/*
 * Hands out job indices from one shared atomic counter to the calling thread and up to three
 * helpers, so a thread that finishes early takes the next index. The helpers are joined before For
 * returns, which lets them use its local variables by reference.
 */
#include "assetgen/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

unsigned Parallel::Threads() {
    const unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(hw, 1u, 4u);
}

namespace {

// Set on the threads of a running For: a nested For then runs on the calling thread, so the
// number of threads stays bounded.
thread_local bool insideJob = false;

}  // namespace

void Parallel::For(size_t count, const std::function<void(size_t)>& job) {
    if (insideJob) {
        for (size_t i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&]() {
        insideJob = true;
        for (size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                // A failed job does not stop the others. Its exception is held until after the
                // joins, because one that left a thread's function would end the program.
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        insideJob = false;
    };
    const unsigned n =
        std::min<unsigned>(Threads(), static_cast<unsigned>(std::max<size_t>(count, 1)));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < n; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace assetgen
