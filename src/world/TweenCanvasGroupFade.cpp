/*
 * Builds one yoyo fade in Start; without a canvas group the handle keeps its default state.
 */
#include "world/TweenCanvasGroupFade.h"

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/UITweens.h"

void TweenCanvasGroupFade::Start() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    // Without auto-kill the finished tween is kept for tween().
    tween_ = UITweens::Fade(*group, alpha, times)
                 .SetEase(ease)
                 .SetLoops(loopTimes, LoopType::Yoyo)
                 .SetDelay(delayTime)
                 .SetAutoKill(false);
}
