#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/tween/TweenTypes.h"

// A weak handle to one running tween (what Tweens::Move and friends return). It reads as none
// (false) once the tween is killed: by Kill, by finishing with auto-kill on (the default), or
// because its target was destroyed. Every operation on a handle that reads as none does nothing
// (queries give false / 0), so a kept handle never needs more than `if (tween)`.
//
// Settings are chained right after creation, before the tween's first frame:
//
//     coinMarkTweener = Tweens::Scale(icon, 1.2f, 0.1f)
//                           .SetEase(Ease::InOutSine)
//                           .SetLoops(2, LoopType::Yoyo)
//                           .SetUnscaledTime();
//
// Defaults: ease OutQuad, no delay, one pass, game time, auto-kill on completion, not relative.
class TweenHandle {
public:
    TweenHandle() = default;

    // The tween exists (not killed). A kept tween (SetAutoKill(false)) stays valid after it ends.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    // Same as IsValid: the tween lives in the manager.
    bool IsActive() const { return IsValid(); }
    // Valid, not paused and not complete (true while waiting out its delay).
    bool IsPlaying() const;
    // All its passes are done (only observable on a kept tween).
    bool IsComplete() const;
    // Passes finished so far.
    int CompletedLoops() const;
    // Seconds into the current pass (the delay not counted).
    float Elapsed() const;

    // Settings.
    TweenHandle& SetEase(Ease ease);
    // Seconds to wait before the first pass (once, not before every loop).
    TweenHandle& SetDelay(float seconds);
    // Number of passes; -1 (or any negative) plays endlessly, 0 is taken as 1.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Steps by Time::unscaledDeltaTime() (real time, unaffected by the time scale) instead of
    // Time::deltaTime().
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Killed when it completes (default) or kept, so it can be restarted or rewound.
    TweenHandle& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value read when the tween begins.
    TweenHandle& SetRelative(bool relative = true);
    // Runs once when the last pass ends, in the frame it ends (before the tween is auto-killed).
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs at the end of every pass (before OnComplete on the last one).
    TweenHandle& OnStepComplete(std::function<void()> callback);

    // Control.
    void Pause();
    // Resumes a paused tween (does nothing on a complete one: use Restart).
    void Play();
    // Back to the start value and playing again from the first pass (with its delay unless
    // includeDelay is false). Works on a kept tween after it completed.
    void Restart(bool includeDelay = true);
    // Back to the start value, paused.
    void Rewind();
    // Jumps to the final value (after all passes; an endless tween to the end of a forward
    // pass), runs OnComplete, and is killed if auto-kill is on.
    void Complete();
    // Ends the tween now; with complete, first as Complete does (OnComplete runs).
    void Kill(bool complete = false);

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    friend bool operator==(TweenHandle a, TweenHandle b) = default;

private:
    friend class TweenManager;
    TweenHandle(std::uint32_t slot, std::uint32_t generation)
        : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;  // slot index + 1; 0 = none
    std::uint32_t generation_ = 0;
};
