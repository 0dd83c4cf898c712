/*
 * Runs one looping scale tween, rebuilt from the scale captured in Awake() on each enabling, and
 * on each motion change unless Stop() has set stopped_.
 */
#include "world/TweenScaleUnit.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "world/ReduceMotion.h"

void TweenScaleUnit::Awake() {
    startScale_ = transform().localScale();
}

void TweenScaleUnit::OnEnable() {
    stopped_ = false;
    Pulse();
    motionListener_ = ReduceMotion::Listen(*this, &TweenScaleUnit::MotionChanged);
}

void TweenScaleUnit::MotionChanged() {
    // A pulse stopped by Stop() stays stopped; one that ran starts again (or rests).
    if (!stopped_) {
        Pulse();
    }
}

void TweenScaleUnit::Pulse() {
    tween_.Kill();
    // A killed pulse can leave the scale partway, so it is put back before the ReduceMotion check,
    // whose early return would otherwise keep that size.
    transform().SetLocalScale(startScale_);
    if (ReduceMotion::On()) {
        return;
    }
    tween_ = Tweens::Scale(transform(), scaleTarget, times)
                 .SetEase(ease)
                 .SetLoops(loopTimes, loopType)
                 .SetDelay(delayTime)
                 .SetUnscaledTime()
                 .SetAutoKill(false);
}

void TweenScaleUnit::OnDisable() {
    tween_.Pause();
    ReduceMotion::Unlisten(motionListener_);
}

void TweenScaleUnit::Stop() {
    stopped_ = true;
    tween_.Pause();
}
