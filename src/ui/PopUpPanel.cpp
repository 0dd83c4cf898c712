/*
 * Shows one message at a time in a shared box. The static Show finds the box through the canvas,
 * ToShow fills it, keeps the callback and starts the pop, and CloseButton hides it and uses the
 * callback up.
 */
#include "ui/PopUpPanel.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "ui/PublicCanvas.h"
#include "world/AutoLocalization.h"

void PopUpPanel::Show(LocalText content, std::function<void()> okAction, LocalText button) {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas == nullptr || !canvas->popUpPanel) {
        return;
    }
    canvas->popUpPanel->ToShow(std::move(content), std::move(button), std::move(okAction));
}

void PopUpPanel::ToShow(LocalText content, LocalText button, std::function<void()> okAction) {
    gameObject().SetActive(true);
    if (showText) {
        AutoLocalization::Show(*showText, std::move(content));
    }
    if (buttonText) {
        AutoLocalization::Show(*buttonText, std::move(button));
    }
    // Assigned even when empty, so the callback of a replaced message cannot run from this one's
    // button.
    action = std::move(okAction);
    if (Transform* box = pane.Get()) {
        // A message arriving within the 0.5 s pop would otherwise leave two tweens scaling the
        // same box.
        pop_.Kill();
        box->SetLocalScale(glm::vec3(0.0f));
        pop_ = Tweens::Scale(*box, 1.0f, kPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void PopUpPanel::CloseButton() {
    gameObject().SetActive(false);
    // The box is gone before the callback runs (it may raise the next message itself).
    std::function<void()> callback = std::move(action);
    // A moved-from std::function has an unspecified value, so it is emptied by hand, and before
    // the call, since the callback may store a new action.
    action = nullptr;
    if (callback) {
        callback();
    }
}
