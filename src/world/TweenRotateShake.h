#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/tween/TweenHandle.h"

// Shakes its object's rotation once, each time it is enabled (a wobble that draws the eye).
// Game time.
class TweenRotateShake : public Component {
public:
    float times = 0.5f;
    float delayTime = 0.0f;
    glm::vec3 strength{0.0f, 0.0f, 30.0f};  // degrees per axis
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;

    const TweenHandle& tween() const { return tween_; }

protected:
    void OnEnable() override;

private:
    TweenHandle tween_;
};
