#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

// Fades the canvas group on its object to `alpha` and back, from its first frame (a glowing
// hint). Nothing happens without a canvas group. Game time.
class TweenCanvasGroupFade : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    float alpha = 0.0f;

    const TweenHandle& tween() const { return tween_; }

protected:
    void Start() override;

private:
    TweenHandle tween_;
};
