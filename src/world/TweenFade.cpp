/*
 * Start settles which picture to use and builds one fade on it, whose completion callback may hide
 * the object.
 */
#include "world/TweenFade.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UITweens.h"

void TweenFade::Start() {
    if (!image) {
        image = GetComponent<Image>();
    }
    if (!image) {
        return;
    }
    tween_ = UITweens::Fade(*image, alpha, times)
                 .SetEase(ease)
                 .SetLoops(loopTimes, loopType)
                 .SetDelay(delayTime)
                 .SetAutoKill(false)
                 .OnComplete([self = Ref<TweenFade>(this)] {
                     // The Ref is tested because the component may be gone by then. loopTimes and
                     // endHide are read at completion, not at Start.
                     if (self && self->loopTimes > 0 && self->endHide) {
                         self->gameObject().SetActive(false);
                     }
                 });
}
