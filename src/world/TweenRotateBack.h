#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

// Swings its object between -rotateTarget and rotateTarget (degrees) from each enabling: a
// tree in the wind. With loopTimes above 0 it swings that many passes, settles back upright in
// half a pass, rests `delayTime` and swings again, in gusts; otherwise it swings endlessly.
// Game time. While the player keeps the farm still (ReduceMotion) it stands upright.
class TweenRotateBack : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    glm::vec3 rotateTarget{0.0f};

    // The swing, or the settling after it.
    const TweenHandle& swing() const { return swing_; }
    const TweenHandle& settle() const { return settle_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Swing();
    void Settle();
    void MotionChanged();

    TweenHandle swing_;
    TweenHandle settle_;
    std::uint32_t motionListener_ = 0;
};
