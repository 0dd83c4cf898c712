/*
 * Spends each frame a distance budget of speed times frame time along the route, taking as many
 * points as it covers. next_ is the only record of progress: the position is read afresh from the
 * transform each time, so moves made from outside are kept.
 */
#include "platform/engine/world/PathFollower.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

void PathFollower::SetPath(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    next_ = 0;
}

void PathFollower::OnDisable() {
    velocity_ = glm::vec3(0.0f);
}

void PathFollower::Face(const glm::vec3& direction) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    const float length = glm::length(flat);
    // Written as a negation so a length that is not a number also returns; a vertical stretch has
    // no yaw and keeps the old rotation.
    if (!updateRotation || !(length > 1e-5f)) {
        return;
    }
    // The yaw whose forward (+z) points along the stretch.
    const float yaw = std::atan2(flat.x, flat.z);
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void PathFollower::Update() {
    // Cleared before the early returns, so a frame without a walk reports no motion.
    velocity_ = glm::vec3(0.0f);
    const float dt = Time::deltaTime();
    if (isStopped || hasArrived() || points_.empty() || !(dt > 0.0f) || !(speed > 0.0f)) {
        return;
    }
    Transform& body = transform();
    const glm::vec3 start = body.position();
    glm::vec3 at = start;
    float step = speed * dt;
    const int count = static_cast<int>(points_.size());
    while (next_ < count) {
        const glm::vec3 to = points_[static_cast<std::size_t>(next_)] - at;
        const float distance = glm::length(to);
        // A step of 0.15 with the point 0.1 away takes the point and carries 0.05 on. step never
        // drops below zero, so the division sees a distance above zero.
        if (distance > step) {
            at += to * (step / distance);
            Face(to);
            break;
        }
        // The point is reached within this step: on to the next with what is left.
        at = points_[static_cast<std::size_t>(next_)];
        step -= distance;
        ++next_;
        if (next_ < count) {
            Face(points_[static_cast<std::size_t>(next_)] - at);
        }
    }
    body.SetPosition(at);
    // The net move over the frame: round a corner it comes out shorter than speed.
    velocity_ = (at - start) / dt;
}
