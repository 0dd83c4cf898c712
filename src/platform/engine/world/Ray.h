#pragma once

#include <glm/vec3.hpp>

// A half line in the world: from `origin` along `direction` (unit length when made by a camera).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
