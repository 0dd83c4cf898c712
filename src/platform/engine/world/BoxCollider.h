#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/world/Collider.h"

// A box in the object's local space: centre and full size.
class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};
