#include "ui/ConfirmPopup.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "ui/PublicCanvas.h"

void ConfirmPopup::Show(std::string_view content, std::string_view confirm, std::string_view cancel,
                        std::function<void()> onConfirm) {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas == nullptr || !canvas->confirmPopup) {
        return;
    }
    canvas->confirmPopup->ToShow(content, confirm, cancel, std::move(onConfirm));
}

void ConfirmPopup::ToShow(std::string_view content, std::string_view confirm,
                          std::string_view cancel, std::function<void()> onConfirm) {
    gameObject().SetActive(true);
    if (showText) {
        showText->SetText(content);
    }
    if (confirmText) {
        confirmText->SetText(confirm);
    }
    if (cancelText) {
        cancelText->SetText(cancel);
    }
    onConfirm_ = std::move(onConfirm);
    if (Transform* box = pane.Get()) {
        pop_.Kill();
        box->SetLocalScale(glm::vec3(0.0f));
        pop_ = Tweens::Scale(*box, 1.0f, kPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void ConfirmPopup::ConfirmButton() {
    gameObject().SetActive(false);
    // Gone before the callback runs, which may raise a message or reload the scene.
    std::function<void()> callback = std::move(onConfirm_);
    onConfirm_ = nullptr;
    if (callback) {
        callback();
    }
}

void ConfirmPopup::CancelButton() {
    gameObject().SetActive(false);
    onConfirm_ = nullptr;
}
