/*
 * Intersects a ray with a box by carrying the ray into the box's local space, where the faces line
 * up with the axes. Each axis narrows the interval [tNear, tFar] in which the ray is inside the
 * box, and an empty interval is a miss. The hit is written only on success.
 */
#include "platform/engine/world/BoxCollider.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Slab test in local space; distances are measured back in the world.
    const Transform& t = transform();
    const glm::mat4 toLocal = t.worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // The w of 0 leaves translation out. The direction is not normalized again, so under scale t
    // is no world distance; that is measured further down.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            // A ray parallel to this pair of faces either misses outright or is not limited by
            // them; dividing by a near-zero component is avoided.
            if (o[a] < lo[a] || o[a] > hi[a]) {
                return false;
            }
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a];
        float t2 = (hi[a] - o[a]) / d[a];
        // Entering by the low face gives a normal towards minus, by the high face towards plus.
        // For a unit box at the origin and a ray from z = -5 along +z, t1 is 4.5, t2 is 5.5 and
        // the normal is -z.
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = a;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    // The box lies wholly behind the origin.
    if (tFar < 0.0f) {
        return false;
    }
    // A ray that starts inside the box does not hit it (as in the tools our scenes come from).
    if (tNear < 0.0f) {
        return false;
    }
    const glm::vec3 worldPoint = glm::vec3(t.localToWorldMatrix() * glm::vec4(o + d * tNear, 1.0f));
    const float distance = glm::length(worldPoint - ray.origin);
    if (distance > maxDistance) {
        return false;
    }
    glm::vec3 localNormal{0.0f};
    if (nearAxis >= 0) {
        localNormal[nearAxis] = nearSign;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.gameObject = &gameObject();
    hit.point = worldPoint;
    hit.normal = glm::normalize(t.TransformDirection(localNormal));
    hit.distance = distance;
    return true;
}
