#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"

// Turns its object about its own axes at `rotateSpeedMax` degrees a second (x, y, z), in real
// time: a party does not speed it up. Still while the player keeps the farm still.
class RotateSelf : public Component {
public:
    glm::vec3 rotateSpeedMax{0.0f};

protected:
    void Update() override;
};
