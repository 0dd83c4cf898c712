/*
 * Drives an animal's controller parameter and its hop. A one-time animation is a coroutine that
 * sets the parameter, waits and sets idle again. The hop is a move tween and a turn tween started
 * together on the same transform, both measured from startPosition_ and zero rotation.
 */
#include "world/AnimalUnit.h"

#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/world/Animator.h"
#include "world/AnimalInfo.h"
#include "world/ReduceMotion.h"

void AnimalUnit::Awake() {
    animator_ = GetComponent<Animator>();
    // Gives a hop requested before Start a position to work from.
    startPosition_ = transform().localPosition();
}

void AnimalUnit::Start() {
    // The hop always starts and ends where the animal stood at its first frame.
    startPosition_ = transform().localPosition();
    started_ = true;
}

AnimalInfo* AnimalUnit::animalInfo() {
    if (!infoLooked_) {
        info_ = GetComponent<AnimalInfo>();
        // Remembered apart from the pointer, so an animal without the component is not searched
        // again.
        infoLooked_ = true;
    }
    return info_;
}

void AnimalUnit::SetAnimation(AnimationType type) {
    if (animator_ != nullptr) {
        animator_->SetInteger("animation", static_cast<int>(type));
    }
}

void AnimalUnit::DoAction(AnimationType type) {
    SetAnimation(type);
}

void AnimalUnit::DoActionOneTime(AnimationType type) {
    if (animationIEnumerator.IsRunning()) {
        // The earlier run's pending return to idle would cut the new animation short: started 0.3
        // s later, it would last only 0.2 s.
        StopCoroutine(animationIEnumerator);
    }
    animationIEnumerator = StartCoroutine(OneTimeAction(type));
}

Coroutine AnimalUnit::OneTimeAction(AnimationType type) {
    SetAnimation(type);
    co_await RealSeconds{kOneTimeSeconds};
    SetAnimation(AnimationType::Idle);
}

void AnimalUnit::DoJump() {
    if (ReduceMotion::On()) {
        return;  // no hop while the farm is kept still
    }
    if (jumpTweener.IsValid()) {
        if (jumpTweener.IsPlaying()) {
            return;  // a second collection while hopping: the hop and its turn go on
        }
        jumpTweener.Pause();
    }
    Transform& body = transform();
    // Undoes any height left by an earlier hop, so heights never add up.
    body.SetLocalPosition(startPosition_);
    const Ref<AnimalUnit> self(this);
    // Two yoyo loops of 0.25 s, up and back down, take 0.5 s, as long as the turn.
    jumpTweener = Tweens::LocalMove(body, startPosition_ + glm::vec3(0.0f, kJumpHeight, 0.0f),
                                    kJumpHalfSeconds)
                      .SetEase(Ease::OutSine)
                      .SetLoops(2, LoopType::Yoyo)
                      .OnComplete([self] {
                          if (self) {
                              self->transform().SetLocalPosition(self->startPosition_);
                          }
                      });

    body.SetLocalEulerAngles(glm::vec3(0.0f));
    if (rotateTweener.IsValid()) {
        rotateTweener.Pause();
    }
    // -360 degrees is the same pose as 0, so the rotate mode is what makes this a full turn.
    rotateTweener = Tweens::LocalRotate(body, glm::vec3(-360.0f, 0.0f, 0.0f), kTurnSeconds,
                                        RotateMode::FastBeyond360)
                        .SetEase(Ease::Linear)
                        .OnComplete([self] {
                            if (self) {
                                self->transform().SetLocalEulerAngles(glm::vec3(0.0f));
                            }
                        });
}

bool AnimalUnit::isJumping() const {
    return jumpTweener.IsPlaying();
}
