#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

class Image;

// Flickers a picture (`image`, else the one on its object) to `alpha` and back in bursts: the
// first `delayTime` after its first frame, and with a number of passes, again `delayTime`
// after each burst has played them all. Nothing happens without a picture. Game time.
class TweenFadeShake : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    Ref<Image> image;
    float alpha = 0.0f;

    const TweenHandle& tween() const { return tween_; }

protected:
    void Start() override;

private:
    void Burst();
    void BurstLater();

    TweenHandle tween_;
};
