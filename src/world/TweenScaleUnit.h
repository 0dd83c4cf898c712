#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

// Pulses its object's scale between the scale it was made with and `scaleTarget` (the gift
// box, a hint hand's press). Each enabling starts from that first scale again; disabling or
// Stop() pauses it. Real time: a party does not speed it up. While the player keeps the farm
// still (ReduceMotion) it keeps its first scale.
class TweenScaleUnit : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    LoopType loopType = LoopType::Yoyo;
    glm::vec3 scaleTarget{1.0f};

    // Pauses the pulse where it is.
    void Stop();

    const TweenHandle& tween() const { return tween_; }
    const glm::vec3& startScale() const { return startScale_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
    void MotionChanged();

    TweenHandle tween_;
    glm::vec3 startScale_{1.0f};
    std::uint32_t motionListener_ = 0;
    bool stopped_ = false;  // by Stop(), until the next enabling
};
