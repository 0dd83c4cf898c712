/*
 * Swings the object between two opposite angles, settles it to zero and swings again. Swing and
 * Settle call each other through timed Invokes, and a ReduceMotion change breaks that chain and
 * starts it over.
 */
#include "world/TweenRotateBack.h"

#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "world/ReduceMotion.h"

void TweenRotateBack::OnEnable() {
    MotionChanged();
    motionListener_ = ReduceMotion::Listen(*this, &TweenRotateBack::MotionChanged);
}

void TweenRotateBack::OnDisable() {
    ReduceMotion::Unlisten(motionListener_);
}

void TweenRotateBack::MotionChanged() {
    // The cycle starts afresh: no gust of the last one is left waiting.
    CancelInvoke();
    settle_.Kill();
    swing_.Kill();
    if (ReduceMotion::On()) {
        transform().SetLocalEulerAngles(glm::vec3(0.0f));
        return;
    }
    Swing();
}

void TweenRotateBack::Swing() {
    // Each gust's tweens replace the last ones, which would otherwise stay kept for good.
    swing_.Kill();
    settle_.Kill();
    transform().SetLocalEulerAngles(-rotateTarget);
    swing_ = Tweens::Rotate(transform(), rotateTarget, times, RotateMode::Fast)
                 .SetEase(ease)
                 .SetLoops(loopTimes, LoopType::Yoyo)
                 .SetAutoKill(false);
    // Endless swinging (-1) never settles. With times 0.5 and 4 passes, Settle comes after 2.05 s,
    // just past the last pass.
    if (loopTimes > 0) {
        Invoke(
            [self = Ref<TweenRotateBack>(this)] {
                if (self) {
                    self->Settle();
                }
            },
            times * static_cast<float>(loopTimes) + 0.05f);
    }
}

void TweenRotateBack::Settle() {
    settle_.Kill();
    settle_ = Tweens::Rotate(transform(), glm::vec3(0.0f), times * 0.5f, RotateMode::Fast)
                  .SetEase(ease)
                  .SetAutoKill(false);
    // The wait counts from the start of settling, not its end: with times 0.5 and a delay of 1,
    // settling takes 0.25 s and 0.75 s of rest remain.
    Invoke(
        [self = Ref<TweenRotateBack>(this)] {
            if (self) {
                self->Swing();
            }
        },
        delayTime);
}
