#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object/ObjectId.h"
#include "platform/engine/tween/TweenDriver.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

class EngineObject;

// Owns every tween and steps them once per frame in the frame loop's Tweens phase (the engine
// owns one: Engine::tweens()). Each tween holds its target by id and dies, untouched, the first
// time it finds the target gone. Game code makes tweens through Tweens and keeps TweenHandles.
//
// Within one step a tween carries leftover time: a frame that ends the delay starts the first
// pass with what remains, and a frame that ends a pass starts the next one with the rest
// (several short passes can end in one frame; each runs its OnStepComplete). A tween made
// before the Tweens phase is stepped in that same frame; one made during the phase (from a
// callback) or after it first steps in the next frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager (the first one made that still lives), or nullptr.
    static TweenManager* Current();

    // A new tween of `driver` on `target`, playing, with the default settings.
    TweenHandle Create(EngineObject& target, std::unique_ptr<TweenDriver> driver, float duration);

    // Advances every tween by the frame's game or real time (Time::deltaTime /
    // unscaledDeltaTime) and frees the killed ones. Called by the frame loop.
    void Step();
    // The same with explicit times (for the frame loop's caller and for tests).
    void Step(float gameDelta, float realDelta);

    // Kills every tween whose target is `target` (optionally completing them first); how many.
    int KillTweensOf(const EngineObject& target, bool complete = false);
    void KillAll();
    // Tweens alive (kept complete ones included) and playing.
    int ActiveCount() const;
    int PlayingCount() const;

private:
    friend class TweenHandle;

    struct Record {
        std::uint32_t generation = 1;
        std::uint32_t index = 0;  // own slot
        bool alive = false;
        ObjectId target;
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onComplete;
        std::function<void()> onStepComplete;
        float duration = 0.0f;
        float delay = 0.0f;
        float delayElapsed = 0.0f;
        float position = 0.0f;  // seconds into the current pass
        int loops = 1;          // -1 endless
        int completedLoops = 0;
        std::uint64_t bornInStep = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        bool autoKill = true;
        bool relative = false;
        bool started = false;  // Begin has run
        bool playing = true;
        bool complete = false;
    };

    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    TweenHandle HandleOf(std::uint32_t index) const;
    EngineObject* TargetOf(const Record& record) const;
    void Advance(std::uint32_t index, EngineObject& target, float dt);
    void ApplyPass(Record& record, EngineObject& target);
    void Begin(Record& record, EngineObject& target);
    void CompleteRecord(std::uint32_t index, bool killAfter);
    void Restart(std::uint32_t index, bool includeDelay, bool play);
    void KillRecord(Record& record);
    void CollectIfSafe();
    // A callback that throws is logged; the other tweens go on.
    void RunCallback(const std::function<void()>& callback);
    bool StillThere(std::uint32_t index, std::uint32_t generation) const;

    std::vector<std::unique_ptr<Record>> records_;  // stable: callbacks may add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> killed_;
    std::uint64_t step_ = 0;  // steps begun; tweens made during step n skip it
    bool stepping_ = false;
    int callbackDepth_ = 0;
    int alive_ = 0;
    static inline TweenManager* current_ = nullptr;
};
