/*
 * Begin both starts the motion on enabling and answers a ReduceMotion change, so each takes the
 * same path from the position stored in Awake.
 */
#include "world/TweenMovePoint.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "world/ReduceMotion.h"

void TweenMovePoint::Awake() {
    startLocalPosition_ = transform().localPosition();
}

void TweenMovePoint::OnEnable() {
    Begin();
    motionListener_ = ReduceMotion::Listen(*this, &TweenMovePoint::Begin);
}

void TweenMovePoint::OnDisable() {
    ReduceMotion::Unlisten(motionListener_);
}

void TweenMovePoint::Begin() {
    tween_.Kill();
    // Comes before the test below, so the object returns to its start even when no new motion
    // follows.
    transform().SetLocalPosition(startLocalPosition_);
    if (!point || ReduceMotion::On()) {
        return;
    }
    Transform& moved = moveObject ? *moveObject : transform();
    tween_ = isLocal ? Tweens::LocalMove(moved, point->localPosition(), times)
                     : Tweens::Move(moved, point->position(), times);
    tween_.SetEase(ease).SetLoops(loopTimes, LoopType::Yoyo).SetDelay(delayTime).SetAutoKill(false);
}
