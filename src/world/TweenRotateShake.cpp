/*
 * Each enabling kills the last shake before it builds a new one.
 */
#include "world/TweenRotateShake.h"

#include "platform/engine/tween/Tweens.h"

void TweenRotateShake::OnEnable() {
    tween_.Kill();
    tween_ = Tweens::ShakeRotation(transform(), times, strength, vibrato, randomness, fadeOut)
                 .SetDelay(delayTime)
                 .SetAutoKill(false);
}
