/*
 * Keeps a record for each started step sequence and moves it through Running, sometimes Aborted,
 * to Finished. Start and both phase methods go through Resume, which runs a sequence to its next
 * wait and hands it to Finish once it has ended or been stopped. Finish destroys the coroutine but
 * leaves the record in the list, because a loop over that list may be under way; Compact removes
 * it after the outermost phase and keeps it for reuse. A frame runs ResumeDue for ordinary waits
 * and ResumeEndOfFrame for the rest.
 */
#include "platform/engine/time/CoroutineScheduler.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeName.h"
#include "platform/engine/time/Time.h"

namespace {

// Shared by all schedulers and raised before use, so the first serial is 1, 0 stays free for
// "none", and a handle from an earlier scheduler matches nothing in a later one.
std::uint64_t nextSerial = 0;

// Timed waits compare sums of frame times with float delays (0.1f is 0.1000000015): a hair of
// slack keeps "0.1 s" at exactly 6 frames of 1/60 s.
constexpr double kTimeSlack = 1e-5;

// The error must not be null: rethrowing is the way to reach its message, and a null pointer
// cannot be rethrown.
std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Without a current scheduler nothing runs, so a handle that outlives the engine answers false.
bool CoroutineHandle::IsRunning() const {
    CoroutineScheduler* s = CoroutineScheduler::Current();
    return s != nullptr && s->IsRunning(*this);
}

CoroutineScheduler::CoroutineScheduler() {
    current = this;
}

CoroutineScheduler::~CoroutineScheduler() {
    StopEverything();
    // A scheduler built later may already have taken this place; its registration must survive.
    if (current == this) {
        current = nullptr;
    }
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        Log::Error("Engine", "a step sequence of " + TypeName(typeid(owner)) + " on \"" +
                                 owner.gameObject().name() +
                                 "\" could not start: the object is inactive or destroyed");
        return {};  // the routine's frame is destroyed with it, never having run
    }
    std::unique_ptr<CoroutineRun> fresh;
    if (!spare.empty()) {
        fresh = std::move(spare.back());
        spare.pop_back();
        *fresh = {};
    } else {
        fresh = std::make_unique<CoroutineRun>();
    }
    // The record lives on the heap, so this reference holds even when the sequence starts others
    // and the vector grows.
    CoroutineRun& run = *fresh;
    run.scheduler = this;
    run.owner = &owner;
    run.root = routine.Release();
    run.leaf = run.root;
    run.serial = ++nextSerial;
    run.state = CoroutineRun::State::Running;
    run.root.promise().run = &run;
    // Finish takes this back; StopAll relies on the count to skip owners without sequences.
    ++owner.coroutineCount_;
    const std::uint64_t serial = run.serial;
    // Listed before its first step, so the sequence can already be found and stopped while that
    // step runs.
    runs.push_back(std::move(fresh));
    // A sequence without waits ends in here; the caller then gets a handle that is true but no
    // longer running.
    Resume(run);
    return CoroutineHandle(serial);
}

// An empty handle, or one whose sequence has ended, is ignored.
void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle) {
        return;
    }
    for (auto& run : runs) {
        if (run->serial == handle.serial() && run->state == CoroutineRun::State::Running) {
            if (run->executing) {
                run->state = CoroutineRun::State::Aborted;  // destroyed at its next co_await
            } else {
                Finish(*run);
            }
            return;
        }
    }
}

void CoroutineScheduler::StopAll(Component& owner) {
    if (owner.coroutineCount_ == 0) {
        return;
    }
    // Finish runs destructors of the sequence's locals, which may start further sequences.
    // Indexing with the size read anew survives a growing vector and reaches those as well.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        CoroutineRun& run = *runs[i];
        if (run.owner == &owner && run.state == CoroutineRun::State::Running) {
            if (run.executing) {
                run.state = CoroutineRun::State::Aborted;
            } else {
                Finish(run);
            }
        }
    }
}

void CoroutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        CoroutineRun& run = *runs[i];
        if (run.state == CoroutineRun::State::Running) {
            if (run.executing) {
                run.state = CoroutineRun::State::Aborted;
            } else {
                Finish(run);
            }
        }
    }
}

// An aborted sequence counts as stopped even while it still executes towards its next wait.
bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    if (!handle) {
        return false;
    }
    for (const auto& run : runs) {
        if (run->serial == handle.serial()) {
            return run->state == CoroutineRun::State::Running;
        }
    }
    return false;
}

int CoroutineScheduler::RunningCount() const {
    int n = 0;
    for (const auto& run : runs) {
        n += run->state == CoroutineRun::State::Running ? 1 : 0;
    }
    return n;
}

// The wait is reset before the coroutine continues, so nothing of the previous wait remains.
// Resuming starts at the leaf, the innermost nested step, while the end is judged by the root.
void CoroutineScheduler::Resume(CoroutineRun& run) {
    run.wait = {};
    run.wait.frame = Time::frameCount();  // an unknown awaitable counts as "next frame"
    run.wait.ticket = endTicket;
    run.executing = true;
    run.leaf.resume();
    run.executing = false;
    // A stop requested during the step takes effect here, after the coroutine has suspended and
    // can be destroyed.
    if (run.state == CoroutineRun::State::Aborted || run.root.done()) {
        Finish(run);
    }
}

void CoroutineScheduler::Finish(CoroutineRun& run) {
    if (run.state == CoroutineRun::State::Finished) {
        return;
    }
    // Set before the frame is destroyed: a destructor in it that stops the same sequence again
    // then finds nothing to do.
    run.state = CoroutineRun::State::Finished;
    std::exception_ptr error;
    if (run.root) {
        // The error is stored in the promise, which goes with the frame, so it is copied out
        // first.
        error = run.root.promise().error;
        // Destroying the root destroys the nested steps too: each lives in its parent's frame.
        run.root.destroy();
        run.root = {};
        run.leaf = {};
    }
    if (run.owner != nullptr) {
        --run.owner->coroutineCount_;
        if (error) {
            Log::Error("Engine", "a step sequence of " + TypeName(typeid(*run.owner)) + " on \"" +
                                     run.owner->gameObject().name() +
                                     "\" ended with an error: " + DescribeError(error));
        }
    }
}

// Tells whether a wait is over; a condition wait calls its predicate here, at most once per call.
// A wait begun in frame 10 is first considered in frame 11, even for zero seconds.
bool CoroutineScheduler::IsDue(CoroutineRun& run) {
    const CoroutineWait& wait = run.wait;
    const int frame = Time::frameCount();
    if (frame <= wait.frame) {
        return false;  // every wait lasts into a later frame
    }
    switch (wait.kind) {
        case CoroutineWait::Kind::None:
        case CoroutineWait::Kind::NextFrame:
            return true;
        case CoroutineWait::Kind::EndOfFrame:
            return false;
        case CoroutineWait::Kind::GameSeconds:
            return Time::timeAsDouble() >= wait.until - kTimeSlack;
        // Real time ignores the time scale, so this wait also ends while the game stands still at
        // scale 0.
        case CoroutineWait::Kind::RealSeconds:
            return Time::unscaledTimeAsDouble() >= wait.until - kTimeSlack;
        case CoroutineWait::Kind::While:
        case CoroutineWait::Kind::Until: {
            bool holds = false;
            try {
                holds = wait.test(wait.predicate);
            } catch (...) {
                Log::Error("Engine", "a step sequence's wait condition failed: " +
                                         DescribeError(std::current_exception()));
                // A throwing condition ends its own sequence; the others still get their turn.
                Finish(run);
                return false;
            }
            return wait.kind == CoroutineWait::Kind::Until ? holds : !holds;
        }
    }
    return false;
}

void CoroutineScheduler::ResumeDue() {
    ++phaseDepth;
    const std::size_t count = runs.size();  // sequences started during the phase wait their turn
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineRun& run = *runs[i];
        if (run.state != CoroutineRun::State::Running || run.executing ||
            run.wait.kind == CoroutineWait::Kind::EndOfFrame || run.owner->IsDestroying()) {
            continue;
        }
        // The state is read again after IsDue, since a condition may have stopped its own sequence
        // or failed.
        if (IsDue(run) && run.state == CoroutineRun::State::Running) {
            Resume(run);
        }
    }
    --phaseDepth;
    Compact();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    // Raised first, so a wait recorded with ticket 4 passes when the ticket becomes 5. A sequence
    // that waits again during this phase records 5 and stays until the next one.
    ++endTicket;
    ++phaseDepth;
    const std::size_t count = runs.size();
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineRun& run = *runs[i];
        if (run.state == CoroutineRun::State::Running && !run.executing &&
            run.wait.kind == CoroutineWait::Kind::EndOfFrame && run.wait.ticket < endTicket &&
            !run.owner->IsDestroying()) {
            Resume(run);
        }
    }
    --phaseDepth;
    Compact();
}

// Removing records inside a phase would shift the indexes of the loop around it, so only the
// outermost phase gets past this check.
void CoroutineScheduler::Compact() {
    if (phaseDepth != 0) {
        return;
    }
    for (auto& run : runs) {
        if (run->state == CoroutineRun::State::Finished && !run->executing) {
            // Moving leaves a null pointer behind, which the erase below looks for; the remaining
            // sequences keep their order.
            spare.push_back(std::move(run));
        }
    }
    std::erase_if(runs, [](const std::unique_ptr<CoroutineRun>& run) { return !run; });
}
