#pragma once

#include <glm/vec3.hpp>

class Collider;
class GameObject;

// Where a ray met a collider. Valid for the frame it was made in (the collider may be destroyed
// later: keep a Ref if it must last).
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};
