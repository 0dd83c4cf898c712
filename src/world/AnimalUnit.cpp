#include "world/AnimalUnit.h"

#include "platform/engine/Transform.h"
#include "world/AnimalInfo.h"
#include "world/Animator.h"

void AnimalUnit::Awake() {
    animator_ = GetComponent<Animator>();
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

void AnimalUnit::DoJump() {}

bool AnimalUnit::isJumping() const {
    return false;
}
