/*
 * Covers the screen around a scene reload: ReplayScene puts the cover up and hands over to a
 * coroutine that asks for the reload, while StartShow puts it up at once and takes it away after a
 * short delay.
 */
#include "ui/ChangeScenePane.h"

#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UIView.h"

void ChangeScenePane::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void ChangeScenePane::ReplayScene() {
    if (uiView != nullptr) {
        uiView->Show(false);
    } else {
        gameObject().SetActive(true);
    }
    if (Transform* t = art.Get()) {
        t->SetLocalScale(glm::vec3(kArtFromScale));
        // A pop still running from an earlier call would go on scaling the same transform.
        artPop_.Kill();
        artPop_ = Tweens::Scale(*t, 1.0f, kArtPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    StartCoroutine(ReloadWhenCovered());
}

Coroutine ChangeScenePane::ReloadWhenCovered() {
    // Waits for both animations; with neither running, the reload is requested without waiting a
    // frame.
    while (artPop_.IsPlaying() || (uiView != nullptr && uiView->IsShowAnimationRunning())) {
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
            if (self && self->uiView != nullptr) {
                self->uiView->Hide(true);
            }
        },
        kUncoverDelay);
}
