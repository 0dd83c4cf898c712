/*
 * Finds the nearest hit by asking the colliders one by one, narrowing the range to the best
 * distance so far. The caller's hit is written only on success.
 */
#include "platform/engine/world/Physics.h"

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/Collider.h"

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.0f)) {
        return false;
    }
    // Unit length makes distances world units, comparable with maxDistance whatever the length of
    // the given direction.
    const Ray unit{ray.origin, ray.direction / len};
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (const Collider* c : Collider::All()) {
        if (!c->isActiveAndEnabled() || c->IsDestroying()) {
            continue;
        }
        const int layer = c->gameObject().layer();
        if (((layerMask >> layer) & 1u) == 0) {
            continue;
        }
        RaycastHit h;
        // The first hit counts even at exactly maxDistance; between equal distances the earlier
        // collider stays.
        if (c->Raycast(unit, best.distance, h) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}
