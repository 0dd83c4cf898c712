#pragma once

#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/InvokeHandle.h"
#include "platform/engine/tween/TweenHandle.h"

class Image;
class Text;
class Transform;

// The tip strip: slides in from its resting place off screen in 0.3 s (real time), stays the
// given seconds of game time (a party halves the wait), slides out in 0.3 s and hides.
class TipPanel : public Component {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kDefaultDelay = 3.0f;  // every tip of the game

    Ref<Text> showText;
    Ref<Image> pane;
    Ref<Transform> hidePoint;
    Ref<Transform> showPoint;

    // Nothing without a shared canvas.
    static void Show(LocalText content, float delayTime = kDefaultDelay);

    void ToShow(LocalText content, float backDelay);
    void ToBack();

    // Sliding in, waiting or sliding out.
    bool IsShowing() const;

private:
    TweenHandle slide_;
    InvokeHandle back_;
};
