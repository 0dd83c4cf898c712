/*
 * Stores delayed calls in one vector in the order they were added and fires the due ones from
 * RunDue. Cancelling, clearing during a run and firing merely mark an entry done, and the
 * outermost RunDue erases the marked ones at its end. While a run is in progress the vector can
 * therefore grow but not shrink, which keeps its indexes valid even when a call adds, cancels or
 * clears.
 */
#include "platform/engine/time/DelayedCallQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/object/EngineObject.h"
#include "platform/engine/time/Time.h"

namespace {

// Raised before use, so no entry has serial 0 and an empty handle matches nothing.
std::uint64_t nextSerial = 0;
// Delays come as floats (0.1f is 0.1000000015): a hair of slack keeps "0.1 s" at 6 frames.
constexpr double kTimeSlack = 1e-5;

}  // namespace

InvokeHandle DelayedCallQueue::Add(ObjectId owner, std::function<void()> call, double seconds,
                                   bool realTime) {
    if (!call || EngineObject::Find(owner) == nullptr) {
        return {};
    }
    Call entry;
    entry.owner = owner;
    entry.serial = ++nextSerial;
    entry.realTime = realTime;
    // The due time is fixed on the chosen clock: 0.5 s added at game time 2.0 is due at 2.5. Zero
    // or negative delays are due at once but still wait for a later frame.
    entry.due = (realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
    entry.frame = Time::frameCount();
    entry.call = std::move(call);
    calls.push_back(std::move(entry));
    return InvokeHandle(calls.back().serial);
}

void DelayedCallQueue::Cancel(InvokeHandle handle) {
    for (Call& c : calls) {
        if (c.serial == handle.serial()) {
            c.done = true;
            // Dropping the function now releases what it captured, without waiting for the entry
            // to be erased.
            c.call = nullptr;
        }
    }
}

void DelayedCallQueue::CancelAll(ObjectId owner) {
    for (Call& c : calls) {
        if (c.owner == owner) {
            c.done = true;
            c.call = nullptr;
        }
    }
}

bool DelayedCallQueue::IsPending(InvokeHandle handle) const {
    for (const Call& c : calls) {
        if (c.serial == handle.serial()) {
            // An entry whose owner is gone may still be listed until the next run, so the owner is
            // looked up too.
            return !c.done && EngineObject::Find(c.owner) != nullptr;
        }
    }
    return false;
}

bool DelayedCallQueue::HasPending(ObjectId owner) const {
    for (const Call& c : calls) {
        if (c.owner == owner && !c.done) {
            return true;
        }
    }
    return false;
}

int DelayedCallQueue::PendingCount() const {
    int n = 0;
    for (const Call& c : calls) {
        n += (!c.done && EngineObject::Find(c.owner) != nullptr) ? 1 : 0;
    }
    return n;
}

void DelayedCallQueue::RunDue() {
    ++depth;
    const int frame = Time::frameCount();
    const double gameNow = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    // Fixed before the loop, so calls added by a firing call are not visited in this pass.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        Call& c = calls[i];
        if (c.done) {
            continue;
        }
        if (EngineObject::Find(c.owner) == nullptr) {
            c.done = true;  // the owner was destroyed: the call dies with it
            c.call = nullptr;
            continue;
        }
        if (frame <= c.frame || (c.realTime ? realNow : gameNow) < c.due - kTimeSlack) {
            continue;
        }
        // Marked before it runs, so a nested RunDue cannot fire it twice and it no longer counts
        // as pending inside its own call.
        c.done = true;
        // The call may schedule more calls and so move the vector: take it out first.
        std::function<void()> call = std::move(c.call);
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error("Engine", std::string("a delayed call failed: ") + e.what());
        } catch (...) {
            Log::Error("Engine", "a delayed call failed with an unknown exception");
        }
    }
    --depth;
    // A nested run must leave the entries alone, because the outer loop still indexes them.
    if (depth == 0) {
        std::erase_if(calls, [](const Call& c) { return c.done; });
    }
}

void DelayedCallQueue::Clear() {
    if (depth == 0) {
        calls.clear();
    } else {
        for (Call& c : calls) {
            c.done = true;
            c.call = nullptr;
        }
    }
}
