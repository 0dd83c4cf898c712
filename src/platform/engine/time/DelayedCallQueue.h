#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/object/ObjectId.h"
#include "platform/engine/time/InvokeHandle.h"

// The scene's delayed calls ("call this after t seconds"): each belongs to an owner (a component
// or a scene object) and fires once, in the frame's coroutine phase, when its time has come - in
// game time or in real time. A call keeps waiting while its owner is inactive or disabled and is
// dropped when the owner is destroyed. Calls fire in the order they were scheduled; one
// scheduled while the queue fires waits at least until the next frame.
class DelayedCallQueue {
public:
    InvokeHandle Add(ObjectId owner, std::function<void()> call, double seconds, bool realTime);
    void Cancel(InvokeHandle handle);
    void CancelAll(ObjectId owner);
    bool IsPending(InvokeHandle handle) const;
    bool HasPending(ObjectId owner) const;
    int PendingCount() const;

    // The frame's delayed-call phase.
    void RunDue();
    void Clear();

private:
    struct Call {
        ObjectId owner;
        std::uint64_t serial = 0;
        double due = 0.0;
        int frame = 0;
        bool realTime = false;
        bool done = false;
        std::function<void()> call;
    };

    std::vector<Call> calls;
    int depth = 0;
};
