#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/world/Collider.h"

// A sphere in the object's local space; its world radius is scaled by the largest axis of the
// object's scale.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};
