#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

class Component;
class CoroutineScheduler;
struct CoroutineRun;

// A step sequence: a C++20 coroutine started by a component (Component::StartCoroutine) and
// resumed by the frame loop. Inside it, co_await one of the waits below, or another Coroutine
// (which runs as a nested step and returns here when it ends):
//
//     Coroutine FieldUnit::Pulse() {
//         co_await Seconds{0.5f};                  // game time
//         co_await WaitUntil([this] { return ready; });
//         co_await Bounce();                       // a nested step sequence
//     }
//
// A step sequence belongs to the component that started it: it stops (its frame is destroyed,
// locals and all) when that component's object is deactivated or destroyed, or on StopCoroutine.
// Write them as member functions of the component; a lambda coroutine must not capture (its
// captures die with the lambda object), pass what it needs as parameters instead.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        CoroutineRun* run = nullptr;
        Handle parent;
        std::exception_ptr error;

        Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a nested step sequence.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// What a suspended step sequence waits for.
struct CoroutineWait {
    enum class Kind : std::uint8_t {
        None,
        NextFrame,
        EndOfFrame,
        GameSeconds,
        RealSeconds,
        While,
        Until
    };
    Kind kind = Kind::None;
    int frame = 0;             // the frame in which the wait began
    std::uint64_t ticket = 0;  // end-of-frame phase count when the wait began
    double until = 0.0;        // for the timed waits
    bool (*test)(void*) = nullptr;
    void* predicate = nullptr;  // lives in the suspended frame, inside the awaiter
};

// The scheduler's record of one started step sequence (with its nested steps).
struct CoroutineRun {
    enum class State : std::uint8_t { Running, Finished, Aborted };
    CoroutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost step, the one to resume
    CoroutineWait wait;
    std::uint64_t serial = 0;
    State state = State::Running;
    bool executing = false;
};

// Internal: the awaiters below record their wait on the run through these.
void SuspendCoroutine(Coroutine::Handle handle, CoroutineWait::Kind kind, double seconds = 0.0);
void SuspendCoroutineOn(Coroutine::Handle handle, CoroutineWait::Kind kind, bool (*test)(void*),
                        void* predicate);

// Resume in the next frame's coroutine phase (after Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        SuspendCoroutine(h, CoroutineWait::Kind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame (after LateUpdate), or of the next one when already there.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        SuspendCoroutine(h, CoroutineWait::Kind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time (scaled) have passed; at least one frame later.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        SuspendCoroutine(h, CoroutineWait::Kind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of real time (unscaled) have passed; at least one frame later.
struct RealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        SuspendCoroutine(h, CoroutineWait::Kind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Go on at once when the condition already holds; otherwise test it in every later frame's
// coroutine phase and resume when it holds.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Coroutine::Handle h) {
        SuspendCoroutineOn(h, CoroutineWait::Kind::Until, &Test, &predicate);
    }
    void await_resume() const noexcept {}
    static bool Test(void* p) { return static_cast<bool>((*static_cast<F*>(p))()); }
};

// Go on at once when the condition is already false; otherwise resume once it is false.
template <class F>
struct WaitWhile {
    F predicate;
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    bool await_ready() { return !static_cast<bool>(predicate()); }
    void await_suspend(Coroutine::Handle h) {
        SuspendCoroutineOn(h, CoroutineWait::Kind::While, &Test, &predicate);
    }
    void await_resume() const noexcept {}
    static bool Test(void* p) { return static_cast<bool>((*static_cast<F*>(p))()); }
};
