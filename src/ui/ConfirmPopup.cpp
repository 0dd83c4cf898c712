/*
 * Asks a yes-or-no question in the one popup that the public canvas holds. The static Show
 * forwards to that popup's ToShow, which sets the texts and keeps the callback until one of the
 * two buttons closes the popup and clears it.
 */
#include "ui/ConfirmPopup.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "ui/PublicCanvas.h"
#include "world/AutoLocalization.h"

void ConfirmPopup::Show(LocalText content, LocalText confirm, LocalText cancel,
                        std::function<void()> onConfirm) {
    PublicCanvas* canvas = PublicCanvas::Instance();
    // Without a canvas or popup the question is dropped, and onConfirm is not called.
    if (canvas == nullptr || !canvas->confirmPopup) {
        return;
    }
    canvas->confirmPopup->ToShow(std::move(content), std::move(confirm), std::move(cancel),
                                 std::move(onConfirm));
}

void ConfirmPopup::ToShow(LocalText content, LocalText confirm, LocalText cancel,
                          std::function<void()> onConfirm) {
    gameObject().SetActive(true);
    // In the player's language, and again after a switch.
    if (showText) {
        AutoLocalization::Show(*showText, std::move(content));
    }
    if (confirmText) {
        AutoLocalization::Show(*confirmText, std::move(confirm));
    }
    if (cancelText) {
        AutoLocalization::Show(*cancelText, std::move(cancel));
    }
    // Replaces the callback of a question still open, which then goes unanswered.
    onConfirm_ = std::move(onConfirm);
    if (Transform* box = pane.Get()) {
        // Stopped before the scale is reset, so that an earlier pop cannot overwrite the zero.
        pop_.Kill();
        box->SetLocalScale(glm::vec3(0.0f));
        pop_ = Tweens::Scale(*box, 1.0f, kPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void ConfirmPopup::ConfirmButton() {
    gameObject().SetActive(false);
    // Gone before the callback runs, which may raise a message or reload the scene.
    std::function<void()> callback = std::move(onConfirm_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    onConfirm_ = nullptr;
    if (callback) {
        callback();
    }
}

void ConfirmPopup::CancelButton() {
    gameObject().SetActive(false);
    onConfirm_ = nullptr;
}
