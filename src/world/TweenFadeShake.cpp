#include "world/TweenFadeShake.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UITweens.h"

void TweenFadeShake::Start() {
    if (!image) {
        image = GetComponent<Image>();
    }
    BurstLater();
}

void TweenFadeShake::BurstLater() {
    Invoke(
        [self = Ref<TweenFadeShake>(this)] {
            if (self) {
                self->Burst();
            }
        },
        delayTime);
}

void TweenFadeShake::Burst() {
    if (!image) {
        return;
    }
    // Every burst is a new fade from the picture's alpha of the moment; the last one goes.
    tween_.Kill();
    tween_ = UITweens::Fade(*image, alpha, times)
                 .SetEase(ease)
                 .SetLoops(loopTimes, LoopType::Yoyo)
                 .SetAutoKill(false);
    if (loopTimes > 0) {
        tween_.OnComplete([self = Ref<TweenFadeShake>(this)] {
            if (self) {
                self->BurstLater();
            }
        });
    }
}
