/*
 * Passes control between nested step sequences and records what a suspended one waits for.
 * Awaiting a Coroutine makes it the run's leaf, and its end makes the parent the leaf again. A
 * Coroutine destroys the frame it holds unless Release has given the handle away.
 */
#include "platform/engine/time/Coroutine.h"

#include "platform/engine/time/CoroutineScheduler.h"
#include "platform/engine/time/Time.h"

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.run = parent.promise().run;
    child.run->leaf = handle_;
    return handle_;  // start the nested step at once
}

void Coroutine::await_resume() {
    // The nested step's exception was kept in its promise; rethrowing it here lets it travel up
    // through each awaiting step.
    if (handle_ && handle_.promise().error) {
        std::rethrow_exception(handle_.promise().error);
    }
}

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(Handle done) noexcept {
    promise_type& p = done.promise();
    if (p.parent) {
        p.run->leaf = p.parent;
        return p.parent;  // back to the step sequence that awaited this one
    }
    // An outermost sequence has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

void SuspendCoroutine(Coroutine::Handle handle, CoroutineWait::Kind kind, double seconds) {
    CoroutineRun& run = *handle.promise().run;
    CoroutineWait& wait = run.wait;
    // Clears the previous wait, so no old test or predicate pointer survives.
    wait = {};
    wait.kind = kind;
    wait.frame = Time::frameCount();
    wait.ticket = run.scheduler->EndOfFrameTicket();
    if (kind == CoroutineWait::Kind::GameSeconds) {
        wait.until = Time::timeAsDouble() + seconds;
    } else if (kind == CoroutineWait::Kind::RealSeconds) {
        wait.until = Time::unscaledTimeAsDouble() + seconds;
    }
}

void SuspendCoroutineOn(Coroutine::Handle handle, CoroutineWait::Kind kind, bool (*test)(void*),
                        void* predicate) {
    // Must run first, since it resets the whole wait, including the two fields set below.
    SuspendCoroutine(handle, kind);
    CoroutineWait& wait = handle.promise().run->wait;
    wait.test = test;
    wait.predicate = predicate;
}
