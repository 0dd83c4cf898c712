#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class Image;

// The screen flash: the full-screen picture shows at half alpha and fades out in 0.8 s of game
// time, then the flash hides.
class LightShakePopup : public Component {
public:
    static constexpr float kFadeSeconds = 0.8f;

    Ref<Image> lightShake;

    // Nothing without a shared canvas.
    static void Show();

    void ToShow();
    void Hide();

private:
    TweenHandle fade_;
};
