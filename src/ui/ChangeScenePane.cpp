/*
 * Covers the screen around a scene reload: ReplayScene covers with an animation and then asks for
 * the reload, StartShow covers at once and uncovers after a delay.
 */
#include "ui/ChangeScenePane.h"

#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/UIView.h"

void ChangeScenePane::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void ChangeScenePane::ReplayScene() {
    if (uiView != nullptr) {
        uiView->Show(true);
    }
    StartCoroutine(ReloadWhenCovered());
}

Coroutine ChangeScenePane::ReloadWhenCovered() {
    // Checked once a frame. Without a view there is nothing to wait for, and the reload is
    // requested straight away.
    while (uiView != nullptr && uiView->IsShowAnimationRunning()) {
        co_await EndOfFrame{};
    }
    scene().RequestReload();
}

void ChangeScenePane::StartShow() {
    if (uiView == nullptr) {
        return;
    }
    uiView->Show(false);
    // The delayed call belongs to the cover's object, which stays active while it is shown.
    Invoke(
        [self = Ref<ChangeScenePane>(this)] {
            // The cover may be gone when the delay ends, so the reference is tested first.
            if (self && self->uiView != nullptr) {
                self->uiView->Hide(true);
            }
        },
        kUncoverDelay);
}
