/*
 * Shows or hides a tutorial element through its CanvasGroup alone; nothing here deactivates the
 * object.
 */
#include "events/GuideUIUnitController.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

void GuideUIUnitController::Awake() {
    group_ = gameObject().GetComponent<CanvasGroup>();
    if (group_ == nullptr) {
        group_ = &gameObject().AddComponent<CanvasGroup>();
    }
    // Read before Update first overwrites it, so an element made to ignore taps still does when
    // shown.
    blocksRaycasts_ = group_->blocksRaycasts;
}

void GuideUIUnitController::Update() {
    if (requirement.canShow() || (hintWhen && hintWhen())) {
        group_->SetAlpha(1.0f);
        group_->blocksRaycasts = blocksRaycasts_;
    } else {
        group_->SetAlpha(0.0f);
        group_->blocksRaycasts = false;
    }
}
