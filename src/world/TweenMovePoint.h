#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

class Transform;

// Moves `moveObject` (its own object unless set) to and fro between where it is and `point`
// (the point's local position with `isLocal`, else its world position). Each enabling first
// puts its own object back where it was made and starts again. Game time. While the player
// keeps the farm still (ReduceMotion) it rests there.
class TweenMovePoint : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    int loopTimes = -1;
    Ease ease = Ease::InOutSine;
    Ref<Transform> moveObject;
    Ref<Transform> point;
    bool isLocal = false;

    const TweenHandle& tween() const { return tween_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();  // the motion afresh from where the object was made

    TweenHandle tween_;
    glm::vec3 startLocalPosition_{0.0f};
    std::uint32_t motionListener_ = 0;
};
