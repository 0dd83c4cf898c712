#include "world/TweenMove.h"

#include "platform/engine/tween/Tweens.h"

void TweenMove::OnEnable() {
    // The paused motion of the last enabling is replaced, not resumed.
    tween_.Kill();
    tween_ = Tweens::LocalMove(transform(), move, times)
                 .SetRelative()
                 .SetEase(ease)
                 .SetLoops(loopTimes, LoopType::Yoyo)
                 .SetDelay(delayTime)
                 .SetAutoKill(false);
}

void TweenMove::OnDisable() {
    tween_.Pause();
}
