/*
 * Puts a message on the one shared box: the static Show finds the canvas's panel and hands over to
 * ToShow, which fills in the texts, stores the callback and starts the pop animation. CloseButton
 * later hides the box and uses up the callback.
 */
#include "ui/PopUpPanel.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "ui/PublicCanvas.h"

void PopUpPanel::Show(std::string_view content, std::function<void()> okAction,
                      std::string_view button) {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas == nullptr || !canvas->popUpPanel) {
        return;
    }
    canvas->popUpPanel->ToShow(content, button, std::move(okAction));
}

void PopUpPanel::ToShow(std::string_view content, std::string_view button,
                        std::function<void()> okAction) {
    gameObject().SetActive(true);
    if (showText) {
        showText->SetText(content);
    }
    if (buttonText) {
        buttonText->SetText(button);
    }
    action = std::move(okAction);
    if (Transform* box = pane.Get()) {
        // The running tween is killed before the scale is zeroed; a second message within the 0.5
        // s would otherwise leave two tweens writing one scale.
        pop_.Kill();
        box->SetLocalScale(glm::vec3(0.0f));
        pop_ = Tweens::Scale(*box, 1.0f, kPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void PopUpPanel::CloseButton() {
    gameObject().SetActive(false);
    // The box is gone before the callback runs (it may raise the next message itself).
    std::function<void()> callback = std::move(action);
    // A moved-from std::function has an unspecified state, hence the explicit reset; it comes
    // before the call so that an action stored by the callback survives.
    action = nullptr;
    if (callback) {
        callback();
    }
}
