/*
 * Awake records the scale, OnEnable builds a fresh pulse from it, and both OnDisable and Stop
 * pause the tween.
 */
#include "world/TweenScaleUnit.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"

void TweenScaleUnit::Awake() {
    startScale_ = transform().localScale();
}

void TweenScaleUnit::OnEnable() {
    tween_.Kill();
    // Without this reset, a pulse paused midway would hand its half-grown scale to the new tween.
    transform().SetLocalScale(startScale_);
    tween_ = Tweens::Scale(transform(), scaleTarget, times)
                 .SetEase(ease)
                 .SetLoops(loopTimes, loopType)
                 .SetDelay(delayTime)
                 .SetUnscaledTime()
                 .SetAutoKill(false);
}

void TweenScaleUnit::OnDisable() {
    tween_.Pause();
}

void TweenScaleUnit::Stop() {
    tween_.Pause();
}
