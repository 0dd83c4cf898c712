#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"

class Component;

// Runs the scene's step sequences: starts them, resumes them in the frame's coroutine phase and
// end-of-frame phase, and destroys them when they end or are stopped. A sequence that is stopped
// while it is executing (it deactivated its own object, say) goes on until its next co_await and
// is destroyed there.
class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the sequence at once up to its first wait. The owner must be active.
    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(Component& owner);
    void StopEverything();
    bool IsRunning(CoroutineHandle handle) const;
    int RunningCount() const;

    // Frame phases.
    void ResumeDue();         // next-frame, timed and condition waits
    void ResumeEndOfFrame();  // end-of-frame waits

    std::uint64_t EndOfFrameTicket() const { return endTicket; }

    // The scheduler of the running engine's scene (for CoroutineHandle::IsRunning).
    static CoroutineScheduler* Current() { return current; }

private:
    void Resume(CoroutineRun& run);
    void Finish(CoroutineRun& run);
    bool IsDue(CoroutineRun& run);
    void Compact();

    std::vector<std::unique_ptr<CoroutineRun>> runs;
    std::vector<std::unique_ptr<CoroutineRun>> spare;
    std::uint64_t endTicket = 0;
    int phaseDepth = 0;
    static inline CoroutineScheduler* current = nullptr;
};
