#include "platform/engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/object/EngineObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Easing.h"

namespace {

// What the exception being handled says (inside a catch block).
std::string CurrentError() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// A frame can end at most this many passes of one tween; the rest of a huge frame (a debugger
// stop on real time) is dropped instead of looping for ever over tiny passes.
constexpr int kMaxPassesPerStep = 1000;

}  // namespace

TweenManager::TweenManager() {
    if (current_ == nullptr) {
        current_ = this;
    }
}

TweenManager::~TweenManager() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

TweenManager* TweenManager::Current() {
    return current_;
}

TweenHandle TweenManager::Create(EngineObject& target, std::unique_ptr<TweenDriver> driver,
                                 float duration) {
    if (!driver) {
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    Record& r = *records_[index];
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.index = index;
    r.alive = true;
    r.target = target.id();
    r.driver = std::move(driver);
    r.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    r.bornInStep = stepping_ ? step_ : 0;
    ++alive_;
    return HandleOf(index);
}

TweenHandle TweenManager::HandleOf(std::uint32_t index) const {
    return TweenHandle(index + 1, records_[index]->generation);
}

TweenManager::Record* TweenManager::Find(TweenHandle handle) {
    const std::uint32_t slot = handle.slot();
    if (slot == 0 || slot > records_.size()) {
        return nullptr;
    }
    Record& r = *records_[slot - 1];
    return r.alive && r.generation == handle.generation() ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(TweenHandle handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

bool TweenManager::StillThere(std::uint32_t index, std::uint32_t generation) const {
    const Record& r = *records_[index];
    return r.alive && r.generation == generation;
}

EngineObject* TweenManager::TargetOf(const Record& record) const {
    return EngineObject::Find(record.target);
}

void TweenManager::Step() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::Step(float gameDelta, float realDelta) {
    ++step_;
    struct SteppingScope {  // also when a getter or setter throws out of the loop
        TweenManager& manager;
        explicit SteppingScope(TweenManager& m) : manager(m) { manager.stepping_ = true; }
        ~SteppingScope() { manager.stepping_ = false; }
    };
    {
        SteppingScope scope(*this);
        // Tweens made by callbacks during this loop are appended or take free slots; bornInStep
        // keeps them for the next step.
        for (std::uint32_t i = 0; i < records_.size(); ++i) {
            Record& r = *records_[i];
            if (!r.alive || r.bornInStep == step_) {
                continue;
            }
            EngineObject* target = TargetOf(r);
            if (target == nullptr) {
                KillRecord(r);  // the target is gone: die without touching anything
                continue;
            }
            if (!r.playing || r.complete) {
                continue;
            }
            const float dt = r.unscaled ? realDelta : gameDelta;
            // A getter or setter that throws kills its own tween only: let out of here, the
            // exception would leave the frame loop inside this frame for good.
            const std::uint32_t generation = r.generation;
            try {
                Advance(i, *target, std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f);
            } catch (...) {
                Log::Error("Tweens", "a tween failed and was killed: " + CurrentError());
                if (StillThere(i, generation)) {
                    KillRecord(*records_[i]);
                }
            }
        }
    }
    CollectIfSafe();
}

void TweenManager::RunCallback(const std::function<void()>& callback) {
    ++callbackDepth_;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Tweens", std::string("a tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tweens", "a tween callback failed with an unknown exception");
    }
    --callbackDepth_;
}

void TweenManager::Begin(Record& record, EngineObject& target) {
    if (!record.started) {
        record.started = true;
        record.driver->Begin(target, record.relative);
    }
}

void TweenManager::ApplyPass(Record& r, EngineObject& target) {
    const float local = r.duration > 0.0f ? r.position / r.duration : 1.0f;
    const bool backward = r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1;
    r.driver->Apply(target, Easing::Evaluate(r.ease, backward ? 1.0f - local : local));
}

void TweenManager::Advance(std::uint32_t index, EngineObject& target, float dt) {
    Record* r = records_[index].get();
    const std::uint32_t generation = r->generation;
    if (r->delayElapsed < r->delay) {
        r->delayElapsed += dt;
        if (r->delayElapsed < r->delay) {
            return;
        }
        dt = r->delayElapsed - r->delay;
        r->delayElapsed = r->delay;
    }
    Begin(*r, target);
    for (int passes = 0; passes < kMaxPassesPerStep; ++passes) {
        r->position += dt;
        if (r->position < r->duration) {
            ApplyPass(*r, target);
            return;
        }
        dt = r->position - r->duration;
        r->position = r->duration;
        ApplyPass(*r, target);  // the pass's exact end value
        ++r->completedLoops;
        const bool last = r->loops >= 0 && r->completedLoops >= r->loops;
        if (r->onStepComplete) {
            RunCallback(r->onStepComplete);
            if (!StillThere(index, generation) || EngineObject::Find(r->target) == nullptr) {
                return;
            }
        }
        if (last) {
            CompleteRecord(index, r->autoKill);
            return;
        }
        if (!r->playing) {
            return;  // paused (or rewound) by its own callback
        }
        r->position = 0.0f;
        if (dt <= 0.0f && r->duration > 0.0f) {
            return;
        }
        if (r->duration <= 0.0f && r->loops < 0) {
            return;  // an endless zero-length tween: one pass per frame
        }
    }
}

void TweenManager::CompleteRecord(std::uint32_t index, bool killAfter) {
    Record& r = *records_[index];
    const std::uint32_t generation = r.generation;
    EngineObject* target = TargetOf(r);
    if (target == nullptr) {
        KillRecord(r);
        return;
    }
    if (!r.complete) {
        Begin(r, *target);
        if (r.loops >= 0) {
            r.completedLoops = std::max(r.completedLoops, r.loops);
        }
        // The final value: a yoyo with an even number of passes is back at its start.
        const bool atStart = r.loopType == LoopType::Yoyo && r.loops >= 0 && r.loops % 2 == 0;
        r.driver->Apply(*target, Easing::Evaluate(r.ease, atStart ? 0.0f : 1.0f));
        r.position = r.duration;
        r.delayElapsed = r.delay;
        r.complete = true;
        r.playing = false;
        if (r.onComplete) {
            // The callback may kill or restart this very tween: its record (and the running
            // function) is freed only after the call, see CollectIfSafe.
            RunCallback(r.onComplete);
            if (!StillThere(index, generation)) {
                CollectIfSafe();
                return;
            }
        }
    }
    if (killAfter && r.complete) {
        KillRecord(r);
    }
}

void TweenManager::Restart(std::uint32_t index, bool includeDelay, bool play) {
    Record& r = *records_[index];
    r.delayElapsed = includeDelay ? 0.0f : r.delay;
    r.position = 0.0f;
    r.completedLoops = 0;
    r.complete = false;
    r.playing = play;
    if (r.started) {
        if (EngineObject* target = TargetOf(r)) {
            r.driver->Apply(*target, Easing::Evaluate(r.ease, 0.0f));
        }
    }
}

void TweenManager::KillRecord(Record& r) {
    if (!r.alive) {
        return;
    }
    r.alive = false;
    ++r.generation;  // every handle to it reads as none from now on
    if (r.generation == 0) {
        r.generation = 1;
    }
    --alive_;
    killed_.push_back(r.index);
    CollectIfSafe();
}

void TweenManager::CollectIfSafe() {
    // Drivers and callbacks are freed only when none of them can be running: not during a
    // step, not inside a callback run by Complete/Kill from outside a step.
    if (stepping_ || callbackDepth_ > 0) {
        return;
    }
    for (std::uint32_t index : killed_) {
        Record& r = *records_[index];
        r.driver.reset();
        r.onComplete = nullptr;
        r.onStepComplete = nullptr;
        free_.push_back(index);
    }
    killed_.clear();
}

int TweenManager::KillTweensOf(const EngineObject& target, bool complete) {
    int count = 0;
    const ObjectId id = target.id();
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.alive && r.target == id) {
            ++count;
            const std::uint32_t generation = r.generation;
            if (complete) {
                CompleteRecord(i, true);
            }
            if (StillThere(i, generation)) {
                KillRecord(r);
            }
        }
    }
    return count;
}

void TweenManager::KillAll() {
    for (auto& r : records_) {
        KillRecord(*r);
    }
}

int TweenManager::ActiveCount() const {
    return alive_;
}

int TweenManager::PlayingCount() const {
    int count = 0;
    for (const auto& r : records_) {
        if (r->alive && r->playing && !r->complete) {
            ++count;
        }
    }
    return count;
}
