#pragma once

#include <functional>

#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class Text;
class Transform;

// The question with two answers, for an act that cannot be taken back lightly: pops up like the
// message box (scale 0 to 1 on real time) with a text and the captions of its two buttons.
// The confirm button closes it and then runs the callback; the cancel button, the back key and
// a second question close it without running anything. PopupLayout builds it on the shared
// canvas.
class ConfirmPopup : public Component {
public:
    static constexpr float kPopSeconds = 0.5f;

    Ref<Text> showText;
    Ref<Text> confirmText;
    Ref<Text> cancelText;
    Ref<Transform> pane;

    // Nothing without a shared canvas.
    static void Show(LocalText content, LocalText confirm, LocalText cancel,
                     std::function<void()> onConfirm);

    void ToShow(LocalText content, LocalText confirm, LocalText cancel,
                std::function<void()> onConfirm);
    void ConfirmButton();
    void CancelButton();

private:
    std::function<void()> onConfirm_;
    TweenHandle pop_;
};
