#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

// Moves its object to and fro by `move` from wherever it is when enabled (a bobbing balloon, a
// drifting cloud). Disabling pauses the motion; each enabling starts it afresh from where the
// object stands then. Game time: a party speeds it up. While the player keeps the farm still
// (ReduceMotion) it rests where it started.
class TweenMove : public Component {
public:
    float times = 0.5f;      // one pass, seconds
    float delayTime = 0.0f;  // before the first pass
    int loopTimes = -1;      // passes; -1 endless
    Ease ease = Ease::InOutSine;
    glm::vec3 move{0.0f};  // local offset of the far end

    // The running motion (kept after it ends).
    const TweenHandle& tween() const { return tween_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move();
    void MotionChanged();

    TweenHandle tween_;
    glm::vec3 rest_{0.0f};  // where the motion of this enabling started
    std::uint32_t motionListener_ = 0;
};
