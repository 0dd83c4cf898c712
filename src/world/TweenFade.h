#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

class Image;

// Fades a picture (`image`, else the one on its object) to `alpha` and on, from its first
// frame. With a number of passes and `endHide`, the object is switched off once they are all
// done. Nothing happens without a picture. Game time.
class TweenFade : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    LoopType loopType = LoopType::Yoyo;
    Ref<Image> image;
    float alpha = 0.0f;
    bool endHide = false;

    const TweenHandle& tween() const { return tween_; }

protected:
    void Start() override;

private:
    TweenHandle tween_;
};
