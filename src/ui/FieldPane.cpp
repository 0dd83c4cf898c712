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
#include "ui/GameCanvas.h"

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
    lastTapTag_.clear();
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
        // TODO(dialogues): NPCTalkPanel::Show with the visitor's controller.
    } else if (hitObject->CompareTag("GiftBox") &&
               hitObject->GetComponentInParent<GiftBalloonManager>(true) != nullptr) {
        lastTapTag_ = "GiftBox";
        // TODO(dialogues): BallonGiftPanel::Show. Until the gift panel comes, the tap is noted.
        Log::Info("farm", "the gift box was tapped");
    }
}
