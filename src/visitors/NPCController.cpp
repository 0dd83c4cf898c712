/*
 * Rolls each frame for a talk bubble and removes a walking visitor once its follower reports
 * arrival. Awake finds the sibling components and applies the state, then Start gives the follower
 * its points. SetState changes the state and the follower's stop flag together, so a direct write
 * to currentState would leave the two out of step.
 */
#include "visitors/NPCController.h"

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/world/PathFollower.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCWalkPath.h"
#include "world/EffectManager.h"
#include "world/SoundManager.h"

void NPCController::Awake() {
    exteriorController = GetComponent<NPCExteriorController>();
    navMesh = GetComponent<PathFollower>();
    // Must follow the lookup of navMesh: SetState skips a missing follower, and its stop flag
    // would not match the starting state.
    SetState(currentState);
}

void NPCController::Start() {
    // The route comes from the spawner before the first frame; a guest on a post has it too
    // but never walks it.
    const NPCManager* manager = NPCManager::Instance();
    if (navMesh && manager != nullptr && manager->walkPath) {
        navMesh->SetPath(manager->walkPath->Positions());
    }
}

void NPCController::SetState(NPCState state) {
    currentState = state;
    if (navMesh) {
        navMesh->isStopped = state != NPCState::Walk;
    }
}

void NPCController::Update() {
    if (!NPCManager::TalkPanelOpen()) {
        // One draw per frame, so the rate follows the frame rate: at 60 frames a second, 1 in 1000
        // comes about every 17 seconds and 1 in 10000 about every 167.
        int draw = Random::Range(0, kBubbleDraw);
        if (currentState == NPCState::Buff) {
            draw = Random::Range(0, kBuffBubbleDraw);
        }
        if (draw == 0) {
            ShowTalkBubble();
        }
    }
    // At the end of the route the visitor is out of the farm: gone.
    if (currentState == NPCState::Walk && navMesh && navMesh->hasArrived()) {
        scene().Destroy(gameObject());
    }
}

void NPCController::ShowTalkBubble() {
    GameObject* bubble = EffectManager::CreateEffect(EffectManager::EffectType::Talk,
                                                     transform().position(), kBubbleSeconds);
    if (bubble == nullptr) {
        return;
    }
    // As a child the bubble moves along with the visitor; the offset is set after parenting
    // because it is relative to the new parent.
    bubble->transform().SetParent(&transform(), false);
    bubble->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
}

void NPCController::JumpToBuff(NPCBuffPointUnit& post) {
    // Stops the follower first, so that walking and the jump do not both move the visitor.
    SetState(NPCState::Buff);
    buffUnit = post;
    transform().SetParent(&post.transform(), true);
    jumpTweener.Kill();
    // The completion callback captures nothing, so it does not depend on the visitor still
    // existing.
    jumpTweener =
        Tweens::Jump(transform(), post.transform().position(), kJumpPower, 1, kJumpSeconds)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .OnComplete([] { SoundManager::PlayOneShot("跳桩完成"); });
    EffectManager::CreateEffect(EffectManager::EffectType::WhiteSmokeBomb, transform().position(),
                                kSmokeSeconds);
    SoundManager::PlayOneShot("跳桩");
}
