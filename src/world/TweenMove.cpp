/*
 * Runs a relative yoyo tween while enabled and rebuilds it when the ReduceMotion choice changes.
 */
#include "world/TweenMove.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "world/ReduceMotion.h"

void TweenMove::OnEnable() {
    // The paused motion of the last enabling is replaced, not resumed.
    tween_.Kill();
    // Taken anew each time: with a move of 2, an object paused at 1 next swings between 1 and 3.
    rest_ = transform().localPosition();
    Move();
    motionListener_ = ReduceMotion::Listen(*this, &TweenMove::MotionChanged);
}

void TweenMove::MotionChanged() {
    tween_.Kill();
    // The move is relative, so starting from mid-swing would shift both ends.
    transform().SetLocalPosition(rest_);
    Move();
}

void TweenMove::Move() {
    if (ReduceMotion::On()) {
        return;
    }
    tween_ = Tweens::LocalMove(transform(), move, times)
                 .SetRelative()
                 .SetEase(ease)
                 .SetLoops(loopTimes, LoopType::Yoyo)
                 .SetDelay(delayTime)
                 .SetAutoKill(false);
}

void TweenMove::OnDisable() {
    tween_.Pause();
    ReduceMotion::Unlisten(motionListener_);
}
