/*
 * Counts game time towards the next hop and plays the hop as a coroutine of two tweens, up and
 * then down with a bounce. A flag set when the coroutine starts and cleared at its end keeps hops
 * from overlapping. Pointer entry collects the field's coins independently of the hop, and a
 * second flag holds back further collection until the pointer leaves or the mark is enabled again.
 */
#include "ui/FieldCoinMark.h"

#include "economy/FieldData.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/FieldPaneUnit.h"
#include "world/CoinFlyEffectUnit.h"
#include "world/ReduceMotion.h"

void FieldCoinMark::Awake() {
    if (!fieldPaneUnit) {
        fieldPaneUnit = GetComponentInParent<FieldPaneUnit>(true);
    }
}

// A flag left set when the mark was switched off in mid-hop or under the finger would block the
// next hop or collection.
void FieldCoinMark::OnEnable() {
    isJump = false;
    isEnter = false;
}

void FieldCoinMark::Start() {
    if (!fieldPaneUnit || !fieldPaneUnit->fieldUnit) {
        return;
    }
    startPos = transform().localPosition();
    if (getCoinGuidePane) {
        getCoinGuidePane->SetActive(false);
        const FieldData* data = fieldPaneUnit->fieldUnit->fieldData;
        if (!PlayerDataManager::HaveCoinOrSeed() && data != nullptr && data->ID == 0) {
            getCoinGuidePane->SetActive(true);
        }
    }
}

void FieldCoinMark::Update() {
    jumpTime += Time::deltaTime();
    if (jumpTime > kJumpEvery) {
        ToJump();
    }
}

void FieldCoinMark::ToJump() {
    if (isJump) {
        return;
    }
    if (ReduceMotion::On()) {
        // Starts the wait afresh, so the setting is asked again after kJumpEvery and not on every
        // frame.
        jumpTime = 0.0f;  // the mark waits where it is
        return;
    }
    if (jumpIEnumerator) {
        StopCoroutine(jumpIEnumerator);
    }
    jumpIEnumerator = StartCoroutine(JumpSequence());
    // The wait restarts as the hop begins: at normal game speed a hop of 0.6 s leaves about 1.4 s
    // of rest.
    jumpTime = 0.0f;
    isJump = true;
}

Coroutine FieldCoinMark::JumpSequence() {
    Transform& t = transform();
    t.SetLocalPosition(startPos);
    jumpMove_ = Tweens::LocalMoveY(t, startPos.y + kJumpHeight, kJumpHalf)
                    .SetEase(Ease::OutSine)
                    .SetUnscaledTime();
    // The way down starts only once the way up has ended, or both tweens would drive the same y.
    while (jumpMove_ && jumpMove_.IsPlaying()) {
        co_await EndOfFrame{};
    }
    jumpMove_ =
        Tweens::LocalMoveY(t, startPos.y, kJumpHalf).SetEase(Ease::OutBounce).SetUnscaledTime();
    while (jumpMove_ && jumpMove_.IsPlaying()) {
        co_await EndOfFrame{};
    }
    isJump = false;
}

void FieldCoinMark::OnPointerEnter(const PointerEventData&) {
    if (!isEnter) {
        GetCoinAction();
        isEnter = true;
    }
}

void FieldCoinMark::OnPointerExit(const PointerEventData&) {
    isEnter = false;
}

void FieldCoinMark::GetCoinAction() {
    CoinFlyEffectUnit::Create(transform().position());
    if (fieldPaneUnit && fieldPaneUnit->fieldUnit) {
        fieldPaneUnit->fieldUnit->GetCoin();
    }
    if (getCoinGuidePane) {
        getCoinGuidePane->SetActive(false);
    }
}
