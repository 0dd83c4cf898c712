/*
 * Turns each handle call into a fresh lookup: the current manager is fetched, the slot and
 * generation are resolved to a record, and the record is read or changed. When either step gives
 * null, queries return false or zero and the other calls do nothing. Settings and pausing write
 * the record's fields directly, while restarting, completing and killing go through the manager,
 * which also has to write values, run callbacks and free slots.
 */
#include "platform/engine/tween/TweenHandle.h"

#include <cmath>

#include "platform/engine/tween/TweenManager.h"

namespace {

// Asked for on every call and not stored, so a handle kept past the manager's lifetime reads as
// none.
TweenManager* Manager() {
    return TweenManager::Current();
}

}  // namespace

bool TweenHandle::IsValid() const {
    TweenManager* m = Manager();
    return m != nullptr && m->Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = Manager();
    const auto* r = m != nullptr ? m->Find(*this) : nullptr;
    return r != nullptr && r->playing && !r->complete;
}

bool TweenHandle::IsComplete() const {
    TweenManager* m = Manager();
    const auto* r = m != nullptr ? m->Find(*this) : nullptr;
    return r != nullptr && r->complete;
}

int TweenHandle::CompletedLoops() const {
    TweenManager* m = Manager();
    const auto* r = m != nullptr ? m->Find(*this) : nullptr;
    return r != nullptr ? r->completedLoops : 0;
}

float TweenHandle::Elapsed() const {
    TweenManager* m = Manager();
    const auto* r = m != nullptr ? m->Find(*this) : nullptr;
    return r != nullptr ? r->position : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            r->ease = ease;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // NaN, infinity and negative values all become no delay; an infinite delay would never
            // run out.
            r->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // Normalised so the manager can test for endless with a sign check: -5 becomes -1, 0
            // becomes 1, 3 stays 3.
            r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            r->loopType = type;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            r->unscaled = unscaled;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            r->autoKill = autoKill;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // Read once, when the driver's Begin runs; changing it after the tween has started has
            // no effect on the end value.
            r->relative = relative;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // There is one slot per record, so a second call replaces the earlier callback.
            r->onComplete = std::move(callback);
        }
    }
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            r->onStepComplete = std::move(callback);
        }
    }
    return *this;
}

void TweenHandle::Pause() {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // Only the flag changes; the position and the elapsed delay stay as they are.
            r->playing = false;
        }
    }
}

void TweenHandle::Play() {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this); r != nullptr && !r->complete) {
            r->playing = true;
        }
    }
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // The start value captured on the first play is reused, because Restart does not clear
            // the record's started flag.
            m->Restart(r->index, includeDelay, true);
        }
    }
}

void TweenHandle::Rewind() {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            // The delay is reset too, so a later Play waits it out again.
            m->Restart(r->index, true, false);
        }
    }
}

void TweenHandle::Complete() {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            m->CompleteRecord(r->index, r->autoKill);
        }
    }
}

void TweenHandle::Kill(bool complete) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Find(*this)) {
            if (complete) {
                m->CompleteRecord(r->index, true);
            }
            // Looked up again because completing normally kills the record already, and OnComplete
            // may kill it as well. It is still found if that callback restarted the tween, and
            // then it is killed here.
            if (auto* still = m->Find(*this)) {
                m->KillRecord(*still);
            }
        }
    }
}
