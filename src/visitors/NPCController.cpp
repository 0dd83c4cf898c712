/*
 * Runs a visitor from its walk along the route to its removal at the end, or to its seat on a
 * post. SetState is the one place that ties the state to the path follower, so the state should be
 * changed through it and not by writing currentState. Update draws for talk bubbles and removes
 * visitors that have arrived, while JumpToBuff takes a visitor off the route for good. The screen
 * methods answer taps: AtScreenPoint compares the rectangles that ScreenBounds gives for the
 * listed visitors.
 */
#include "visitors/NPCController.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCWalkPath.h"
#include "world/EffectManager.h"
#include "world/SoundManager.h"

void NPCController::Awake() {
    ListedComponent::Awake();
    exteriorController = GetComponent<NPCExteriorController>();
    navMesh = GetComponent<PathFollower>();
    // Applies the state again now that navMesh is known: a SetState before this point could only
    // store the value.
    SetState(currentState);
}

void NPCController::Start() {
    // The route comes from the spawner before the first frame; a guest on a post has it too
    // but never walks it.
    const NPCManager* manager = NPCManager::Instance();
    if (navMesh && manager != nullptr && manager->walkPath) {
        navMesh->SetPath(manager->walkPath->Positions(), manager->walkPath->Pauses());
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
        // The odds are per frame: at 60 frames a second a bubble comes about every 17 seconds, on
        // a post about every 167. On a post the second draw replaces the first.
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
        // Only in Walk, so a visitor stopped to talk at the very end is not removed in
        // mid-conversation.
        scene().Destroy(gameObject());
    }
}

void NPCController::ShowTalkBubble() {
    GameObject* bubble = EffectManager::CreateEffect(EffectManager::EffectType::Talk,
                                                     transform().position(), kBubbleSeconds);
    if (bubble == nullptr) {
        return;
    }
    // On the visitor's feet: its picture rises from there over the head as the camera sees the
    // figure, whatever the camera's slant (a lift in the world would shrink on a steep view and
    // sit on the face).
    bubble->transform().SetParent(&transform(), false);
    bubble->transform().SetLocalPosition(glm::vec3(0.0f));
}

void NPCController::JumpToBuff(NPCBuffPointUnit& post) {
    SetState(NPCState::Buff);
    buffUnit = post;
    // Keeps the world position, so the jump starts where the visitor stands; Restore passes false
    // because it places the figure directly.
    transform().SetParent(&post.transform(), true);
    // Ends an earlier jump first, or two tweens would move the same transform.
    jumpTweener.Kill();
    jumpTweener =
        Tweens::Jump(transform(), post.transform().position(), kJumpPower, 1, kJumpSeconds)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .OnComplete([] { SoundManager::PlayOneShot("跳桩完成"); });
    // Not made a child of the visitor, unlike the talk bubble, so the smoke does not fly along
    // with the jump.
    EffectManager::CreateEffect(EffectManager::EffectType::WhiteSmokeBomb, transform().position(),
                                kSmokeSeconds);
    SoundManager::PlayOneShot("跳桩");
}

bool NPCController::ScreenBounds(const Camera& camera, glm::vec2& min, glm::vec2& max) const {
    const SpriteRenderer* figure = GetComponent<SpriteRenderer>();
    if (figure == nullptr || !figure->isActiveAndEnabled()) {
        return false;
    }
    // Starts with the extremes swapped, so the first corner sets both bounds.
    min = glm::vec2(std::numeric_limits<float>::max());
    max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : WorldDrawList::Corners(camera, *figure)) {
        const glm::vec3 screen = camera.WorldToScreenPoint(corner);
        // One corner at or behind the camera rejects the whole figure, as its projection would be
        // meaningless. The negated test also catches NaN. min and max may be half filled by then
        // and must not be used after false.
        if (!(screen.z > 0.0f)) {
            return false;
        }
        min = glm::min(min, glm::vec2(screen));
        max = glm::max(max, glm::vec2(screen));
    }
    return true;
}

NPCController* NPCController::AtScreenPoint(const Camera& camera, glm::vec2 screen, float minSide,
                                            bool* onFigure) {
    NPCController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    float bestDepth = std::numeric_limits<float>::max();
    for (NPCController* visitor : All()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        // A visitor marked for destruction can still be in the list, so it is passed over here.
        if (!visitor->isActiveAndEnabled() || visitor->IsDestroying() ||
            !visitor->ScreenBounds(camera, min, max)) {
            continue;
        }
        const glm::vec2 middle = (min + max) * 0.5f;
        // With minSide 80, a figure spanning (100,100) to (200,140) gets half sizes 70 and 40
        // around (150,120). A tap at (215,130) is inside, at distance 15 from the figure. A 20 by
        // 20 figure would get 30 each way and is raised to 40.
        const glm::vec2 half =
            glm::max((max - min) * 0.5f + minSide * 0.25f, glm::vec2(minSide * 0.5f));
        if (glm::any(glm::greaterThan(glm::abs(screen - middle), half))) {
            continue;
        }
        // How far the point is from the figure itself: 0 on it.
        const float distance = glm::length(glm::max(glm::max(min - screen, screen - max), 0.0f));
        const float depth = camera.WorldToScreenPoint(visitor->transform().position()).z;
        // Every figure that contains the point has distance exactly 0, so among overlapping
        // figures the depth decides.
        if (distance < bestDistance || (distance == bestDistance && depth < bestDepth)) {
            best = visitor;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    if (onFigure != nullptr) {
        *onFigure = best != nullptr && bestDistance == 0.0f;
    }
    return best;
}
