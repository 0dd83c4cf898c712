#include "world/TweenRotateShake.h"

#include "platform/engine/tween/Tweens.h"
#include "world/ReduceMotion.h"

void TweenRotateShake::OnEnable() {
    tween_.Kill();
    if (ReduceMotion::On()) {
        return;  // no shake while the farm is kept still
    }
    tween_ = Tweens::ShakeRotation(transform(), times, strength, vibrato, randomness, fadeOut)
                 .SetDelay(delayTime)
                 .SetAutoKill(false);
}
