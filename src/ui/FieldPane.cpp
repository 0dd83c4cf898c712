/*
 * Turns drags into a trail that follows the finger, and a click into at most one opened panel. A
 * click first forgets the previous result, then stops if there is no world camera or the canvas is
 * faded out. Otherwise it looks for a visitor by screen position and for a collider by ray, and
 * weighs the two: a gift box wins unless a visitor's figure is drawn nearer. The outcome stays
 * readable through the accessors until the next click.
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
    // When the point cannot be converted to the canvas's own space, the trail stays where it was.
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
    // Cleared before the early returns, so a tap that is ignored or finds nothing does not leave
    // the previous tap's result standing.
    lastTapTag_.clear();
    lastTappedNPC_.Reset();
    Camera* camera = GameCanvas::WorldCamera();
    if (camera == nullptr) {
        return;
    }
    GameCanvas* canvas = GameCanvas::Instance();
    // While a dialogue has the screen (the farm's screens faded out for a visitor's talk or the
    // gift's offer) a touch belongs to it: it shows the line whole, and opens nothing else.
    if (canvas != nullptr && canvas->fadedOut()) {
        return;
    }
    // The tap side is given in reference pixels and the search works in screen pixels: at a scale
    // factor of 1.5 the 120 become 180.
    const float scale =
        canvas != nullptr && canvas->canvas != nullptr ? canvas->canvas->scaleFactor() : 1.0f;
    bool onFigure = false;
    NPCController* visitor =
        NPCController::AtScreenPoint(*camera, data.position, kVisitorTapSide * scale, &onFigure);
    RaycastHit hit;
    GameObject* hitObject = nullptr;
    if (Physics::Raycast(camera->ScreenPointToRay(data.position), hit) && hit.collider != nullptr) {
        hitObject = &hit.collider->gameObject();
    }
    // The gift box where it is hit, unless a visitor stands drawn over it there; a visitor's
    // widened area never takes the box's taps.
    if (hitObject != nullptr && hitObject->CompareTag("GiftBox") &&
        hitObject->GetComponentInParent<GiftBalloonManager>(true) != nullptr) {
        // The z of a screen point is its distance in front of the camera, so the smaller one is
        // nearer. A visitor at 8 beats a box hit at 10, but only if the tap is on the figure
        // itself.
        const bool visitorInFront = visitor != nullptr && onFigure &&
                                    camera->WorldToScreenPoint(visitor->transform().position()).z <
                                        camera->WorldToScreenPoint(hit.point).z;
        if (!visitorInFront) {
            lastTapTag_ = "GiftBox";
            if (canvas != nullptr && canvas->ballonGiftPanel) {
                canvas->ballonGiftPanel->Show();
            }
            return;
        }
    }
    // The collider is consulted only when the screen search found nobody; a tagged object without
    // the controller still leaves the visitor null.
    if (visitor == nullptr && hitObject != nullptr && hitObject->CompareTag("NPC")) {
        visitor = hitObject->GetComponent<NPCController>();
    }
    if (visitor != nullptr) {
        TapVisitor(*visitor);
    }
}

void FieldPane::TapVisitor(NPCController& visitor) {
    lastTapTag_ = "NPC";
    lastTappedNPC_ = visitor;
    static constexpr const char* kStates[] = {"walking", "talking", "on a buff post"};
    // As an unsigned index, a state outside the table, even a negative one, fails the check below
    // and is logged as "?".
    const auto state = static_cast<std::size_t>(visitor.currentState);
    const NPCExteriorController* looks = visitor.exteriorController.Get();
    Log::Info("visitors", "tapped " + (looks != nullptr ? looks->info.showName : "") + " (" +
                              (state < 3 ? kStates[state] : "?") + ")");
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->npcTalkPanel) {
        canvas->npcTalkPanel->Show(visitor);
    }
}
