#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/tween/TweenHandle.h"

class AnimalInfo;
class Animator;

// An animal standing on a field: sets its animation, plays one for half a real second and
// returns to idle, and hops with a full turn when the field's coins are collected.
class AnimalUnit : public Component {
public:
    // The value the animation controller's "animation" parameter receives.
    enum class AnimationType : std::int32_t {
        Idle = 0,
        Walk = 1,
        Run = 2,
        Jump = 3,
        Eat = 4,
        Reset = 5,
        Attack = 6,
        Damage = 7,
        Die = 8,
    };

    static constexpr float kOneTimeSeconds = 0.5f;  // real time
    static constexpr float kJumpHeight = 2.0f;
    static constexpr float kJumpHalfSeconds = 0.25f;  // game time, up and again down
    static constexpr float kTurnSeconds = 0.5f;

    AnimalInfo* animalInfo();
    void SetAnimation(AnimationType type);
    void DoAction(AnimationType type);
    void DoActionOneTime(AnimationType type);
    void DoJump();

    const glm::vec3& startPosition() const { return startPosition_; }
    Animator* animator() const { return animator_; }
    // The hop is under way (its rise or its fall).
    bool isJumping() const;

protected:
    void Awake() override;
    void Start() override;

private:
    Coroutine OneTimeAction(AnimationType type);

    Animator* animator_ = nullptr;  // same object
    CoroutineHandle animationIEnumerator;
    AnimalInfo* info_ = nullptr;  // same object, looked up on first use
    bool infoLooked_ = false;
    glm::vec3 startPosition_{0.0f};
    bool started_ = false;
    TweenHandle jumpTweener;
    TweenHandle rotateTweener;
};
