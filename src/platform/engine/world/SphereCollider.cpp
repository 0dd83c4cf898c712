/*
 * Solves the ray against the sphere in world space as a quadratic in the distance along the unit
 * direction, and reports the nearer root, where the ray enters. hit stays untouched on a miss.
 */
#include "platform/engine/world/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    const float r = radius * std::max({s.x, s.y, s.z});
    const glm::vec3 c = t.TransformPoint(center);
    const glm::vec3 dir = glm::normalize(ray.direction);
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, dir);
    // Squared distance from the centre less the squared radius: positive only when the ray starts
    // outside.
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc > 0.0f && b > 0.0f) {
        return false;  // outside and pointing away
    }
    const float disc = b * b - cc;
    if (disc < 0.0f || cc <= 0.0f) {
        return false;  // a miss, or the ray starts inside (no hit from inside)
    }
    // Starting 5 from the centre of a radius 1 sphere and aiming at it: b = -5, cc = 24, disc = 1,
    // distance = 4.
    const float distance = -b - std::sqrt(disc);
    if (distance < 0.0f || distance > maxDistance) {
        return false;
    }
    hit.collider = const_cast<SphereCollider*>(this);
    hit.gameObject = &gameObject();
    hit.point = ray.origin + dir * distance;
    hit.normal = glm::normalize(hit.point - c);
    hit.distance = distance;
    return true;
}
