#include "world/AnimalUnit.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"
#include "world/AnimalInfo.h"
#include "world/Animator.h"

void AnimalUnit::Awake() {
    animator_ = GetComponent<Animator>();
    startPosition_ = transform().localPosition();
}

void AnimalUnit::Start() {
    // The hop always starts and ends where the animal stood at its first frame.
    startPosition_ = transform().localPosition();
}

AnimalInfo* AnimalUnit::animalInfo() {
    if (!infoLooked_) {
        info_ = GetComponent<AnimalInfo>();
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
    if (jumpTweener) {
        if (jumpTweener.IsPlaying()) {
            return;  // a hop is on its way: neither it nor the turn restarts
        }
        jumpTweener.Pause();
    }
    transform().SetLocalPosition(startPosition_);
    jumpTweener =
        Tweens::LocalMove(transform(), startPosition_ + glm::vec3(0.0f, kJumpHeight, 0.0f),
                          kJumpHalfSeconds)
            .SetEase(Ease::OutSine)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([self = Ref<AnimalUnit>(this)] {
                if (self) {
                    self->Land();
                }
            });
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (rotateTweener) {
        rotateTweener.Pause();
    }
    rotateTweener = Tweens::LocalRotate(transform(), glm::vec3(-360.0f, 0.0f, 0.0f), kTurnSeconds,
                                        RotateMode::FastBeyond360)
                        .SetEase(Ease::Linear)
                        .OnComplete([self = Ref<AnimalUnit>(this)] {
                            if (self) {
                                self->EndTurn();
                            }
                        });
}

void AnimalUnit::Land() {
    transform().SetLocalPosition(startPosition_);
}

void AnimalUnit::EndTurn() {
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

bool AnimalUnit::isJumping() const {
    return jumpTweener.IsPlaying();
}
