#pragma once

#include <functional>
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class Text;
class Transform;

// The message box with one button: pops up (scale 0 to 1 on real time, so also during a party)
// with a text and a caption; its button closes it and then runs the callback, if one was given.
// A second message replaces the first, callback included.
class PopUpPanel : public Component {
public:
    static constexpr float kPopSeconds = 0.5f;

    Ref<Text> showText;
    Ref<Text> buttonText;  // optional
    std::function<void()> action;
    Ref<Transform> pane;

    // Nothing without a shared canvas.
    static void Show(LocalText content, std::function<void()> okAction = {}, LocalText button = {});

    void ToShow(LocalText content, LocalText button, std::function<void()> okAction);
    void CloseButton();

private:
    TweenHandle pop_;
};
