/*
 * Turns touches on the game view into a finger trail and world taps. While a drag lasts, the trail
 * is moved to the finger in canvas coordinates, and it is hidden when the drag ends. A click casts
 * a ray from the world camera; the hit object's tag decides whether a visitor's talk panel or the
 * gift panel opens. The tag and the visitor found are kept for later queries until the next click
 * clears them.
 */
#include "ui/FieldPane.h"

#include "events/GiftBalloonManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/Collider.h"
#include "platform/engine/world/Physics.h"
#include "platform/engine/world/RaycastHit.h"
#include "ui/BallonGiftPanel.h"
#include "ui/GameCanvas.h"
#include "ui/NPCTalkPanel.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"

NPCController* FieldPane::lastTappedNPC() const {
    return lastTappedNPC_.Get();
}

// Empty because OnDrag turns the trail on itself, after checking that the trail and a canvas
// exist.
void FieldPane::OnBeginDrag(const PointerEventData&) {}

void FieldPane::OnDrag(const PointerEventData& data) {
    GameCanvas* canvas = GameCanvas::Instance();
    if (!trail || canvas == nullptr || canvas->canvas == nullptr) {
        return;
    }
    if (!trail->gameObject().activeSelf()) {
        trail->gameObject().SetActive(true);
    }
    glm::vec2 local{0.0f};
    // When the conversion fails, the trail keeps its last position.
    if (canvas->canvas->rectTransform().ScreenPointToLocalPoint(data.position,
                                                                data.enterEventCamera, local)) {
        trail->SetAnchoredPosition(local);
    }
}

void FieldPane::OnEndDrag(const PointerEventData&) {
    if (trail) {
        trail->gameObject().SetActive(false);
    }
}

void FieldPane::OnPointerClick(const PointerEventData& data) {
    // Cleared before the early returns, so a tap that hits nothing does not leave the previous
    // result behind.
    lastTapTag_.clear();
    lastTappedNPC_.Reset();
    Camera* camera = GameCanvas::WorldCamera();
    if (camera == nullptr) {
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(data.position), hit)) {
        return;
    }
    GameObject* hitObject = hit.collider != nullptr ? &hit.collider->gameObject() : nullptr;
    if (hitObject == nullptr) {
        return;
    }
    if (hitObject->CompareTag("NPC")) {
        lastTapTag_ = "NPC";
        // The tag alone sets lastTapTag_; an object without the component leaves the visitor
        // empty, and no panel opens.
        lastTappedNPC_ = hitObject->GetComponent<NPCController>();
        if (NPCController* visitor = lastTappedNPC_.Get()) {
            static constexpr const char* kStates[] = {"walking", "talking", "on a buff post"};
            const auto state = static_cast<std::size_t>(visitor->currentState);
            const NPCExteriorController* looks = visitor->exteriorController.Get();
            Log::Info("visitors", "tapped " + (looks != nullptr ? looks->info.showName : "") +
                                      " (" + (state < 3 ? kStates[state] : "?") + ")");
        }
        GameCanvas* canvas = GameCanvas::Instance();
        if (NPCController* visitor = lastTappedNPC_.Get();
            visitor != nullptr && canvas != nullptr && canvas->npcTalkPanel) {
            canvas->npcTalkPanel->Show(*visitor);
        }
    } else if (hitObject->CompareTag("GiftBox") &&
               hitObject->GetComponentInParent<GiftBalloonManager>(true) != nullptr) {
        lastTapTag_ = "GiftBox";
        GameCanvas* canvas = GameCanvas::Instance();
        if (canvas != nullptr && canvas->ballonGiftPanel) {
            canvas->ballonGiftPanel->Show();
        }
    }
}
