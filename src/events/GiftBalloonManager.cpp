/*
 * Flies the balloon between its resting place and a point above it, and runs the party clock that
 * joins the two flights. StartGiftParty sets the clock and sends the balloon out; Update counts
 * the clock down and calls EndGiftParty on the frame it runs out, which brings the balloon back.
 * Both flights share one tween handle, killed before it is reused, and both aim by the startPos_
 * that Awake records, so Awake has to come first. Time scale and music are global, so what the
 * start changes the end has to put back.
 */
#include "events/GiftBalloonManager.h"

#include "economy/FieldGroupManager.h"
#include "economy/TimeManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/world/BoxCollider.h"
#include "world/AnimalUnit.h"
#include "world/EffectManager.h"
#include "world/ReduceMotion.h"
#include "world/SoundManager.h"
#include "world/TweenMove.h"
#include "world/TweenScaleUnit.h"

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void GiftBalloonManager::Awake() {
    SingletonComponent::Awake();
    if (ballon) {
        // The scene places the balloon where it rests; it starts out of sight above.
        startPos_ = ballon->position();
        ballon->SetPosition(startPos_ + kUp * kOutHeight);
    }
}

void GiftBalloonManager::Start() {
    if (requirement.canShow()) {
        BallonIn(kInSecondsAtStart);
    }
}

void GiftBalloonManager::BallonIn(float time) {
    // The flight it replaces ends where it is (a paused one would stay with the tween library).
    ballonTweener_.Kill();
    if (ballMove) {
        ballMove->SetEnabled(false);
    }
    if (giftCollider) {
        giftCollider->SetEnabled(true);
    }
    if (!ballon) {
        return;
    }
    ballonTweener_ = Tweens::Move(*ballon, startPos_, time)
                         .SetEase(Ease::OutSine)
                         .OnComplete([self = Ref<GiftBalloonManager>(this)] {
                             if (self) {
                                 self->Landed();
                             }
                         });
}

void GiftBalloonManager::Landed() {
    if (ballMove) {
        // Centred before it is enabled, so the bobbing does not begin from an offset left when a
        // flight cut it short.
        ballMove->transform().SetLocalPosition(glm::vec3(0.0f));
        ballMove->SetEnabled(true);
    }
    if (boxScale) {
        // Enabled again from off, so a pulse that a flight out stopped starts afresh.
        boxScale->SetEnabled(false);
        boxScale->SetEnabled(true);
    }
}

void GiftBalloonManager::BallonOut() {
    ballonTweener_.Kill();
    if (giftCollider) {
        giftCollider->SetEnabled(false);
    }
    if (ballMove) {
        ballMove->SetEnabled(false);
        // Only the child's scale is put back here; its offset stays until Landed clears it.
        ballMove->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (boxScale) {
        boxScale->Stop();
    }
    if (!ballon) {
        return;
    }
    ballonTweener_ =
        Tweens::Move(*ballon, startPos_ + kUp * kOutHeight, kOutSeconds).SetEase(Ease::InSine);
}

void GiftBalloonManager::StartGiftParty() {
    // Set, not added to: a start with 5 seconds left gives 20 again, not 25.
    partyTime = kPartySeconds;
    BallonOut();
    TimeManager::SetTimeScale(kPartyTimeScale);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayPartyBGM();
    }
}

void GiftBalloonManager::EndGiftParty() {
    // These are 30 game seconds, and real ones too once the scale is back at 1; at party speed
    // they would pass in 15.
    BallonIn(kBackSeconds);
    TimeManager::SetTimeScale(1.0f);
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->AnimalDoAction(AnimalUnit::AnimationType::Idle);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->BackBGM();
    }
}

void GiftBalloonManager::Update() {
    if (partyTime <= 0.0f) {
        return;
    }
    // Unscaled, as the doubled time scale would otherwise end the party after 10 real seconds.
    const float frame = Time::unscaledDeltaTime();
    if (frame < kSkippedFrameSeconds) {
        partyTime -= frame;
    }
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        // Asked for before the clock is tested, so on the last frame the Idle from EndGiftParty
        // comes after this Jump.
        group->AnimalDoAction(AnimalUnit::AnimationType::Jump);
    }
    if (partyTime <= 0.0f) {
        // Cleared before the call, so IsParty is already false for whatever EndGiftParty sets off.
        partyTime = 0.0f;
        EndGiftParty();
    }
    // The rainbows burst only while the farm may move; the draw is made either way, so a
    // party takes the same random numbers.
    if (Random::Range(0, kRainbowDraws) == 0 && !ReduceMotion::On()) {
        glm::vec3 away = Random::onUnitSphere() * kRainbowRadius;
        away.y *= kRainbowHeightShare;
        EffectManager::CreateEffect(EffectManager::EffectType::RainBowBomb, startPos_ + away,
                                    kRainbowSeconds);
    }
}
