/*
 * Carries an object along a list of points by spending each frame's time as distance. Update turns
 * the frame's time into a step, uses it up point by point, and moves the transform once at the
 * end. SetPath resets the progress that Update advances, and Face handles the turning.
 */
#include "platform/engine/world/PathFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

void PathFollower::SetPath(std::vector<glm::vec3> points, std::vector<float> pauses) {
    points_ = std::move(points);
    pauses_ = std::move(pauses);
    next_ = 0;
    pauseLeft_ = 0.0f;
}

void PathFollower::OnDisable() {
    velocity_ = glm::vec3(0.0f);
}

void PathFollower::Face(const glm::vec3& direction) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    const float length = glm::length(flat);
    // A stretch straight up or down has no heading, so the old rotation stays; the negated test
    // also catches a length that is not a number.
    if (!updateRotation || !(length > 1e-5f)) {
        return;
    }
    // The yaw whose forward (+z) points along the stretch.
    const float yaw = std::atan2(flat.x, flat.z);
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void PathFollower::Update() {
    velocity_ = glm::vec3(0.0f);
    const float dt = Time::deltaTime();
    // Returning here also holds a running pause, and it guarantees non-zero divisors for `step /
    // speed` and the velocity below.
    if (isStopped || hasArrived() || points_.empty() || !(dt > 0.0f) || !(speed > 0.0f)) {
        return;
    }
    // A pause takes the frame's time first; what is left of it walks.
    float walkTime = dt;
    if (pauseLeft_ > 0.0f) {
        const float stood = std::min(pauseLeft_, walkTime);
        pauseLeft_ -= stood;
        walkTime -= stood;
        if (!(walkTime > 0.0f)) {
            return;
        }
    }
    Transform& body = transform();
    const glm::vec3 start = body.position();
    glm::vec3 at = start;
    float step = speed * walkTime;
    const int count = static_cast<int>(points_.size());
    while (next_ < count) {
        const glm::vec3 to = points_[static_cast<std::size_t>(next_)] - at;
        const float distance = glm::length(to);
        // A point exactly one step away counts as reached, and a repeated point (distance 0) is
        // passed without a division by zero.
        if (distance > step) {
            at += to * (step / distance);
            Face(to);
            break;
        }
        // The point is reached within this step: on to the next with what is left, once its
        // pause (if any) is stood out.
        at = points_[static_cast<std::size_t>(next_)];
        step -= distance;
        const auto reached = static_cast<std::size_t>(next_);
        ++next_;
        if (next_ < count) {
            Face(points_[static_cast<std::size_t>(next_)] - at);
        }
        if (reached < pauses_.size() && pauses_[reached] > 0.0f) {
            // The pause is paid out of the remaining step. With speed 2, 0.6 units left and a 0.2
            // s pause, min(0.2, 0.3) is stood out, costing 0.4 units, and 0.2 units are still
            // walked this frame.
            const float stood = std::min(pauses_[reached], step / speed);
            pauseLeft_ = pauses_[reached] - stood;
            step -= stood * speed;
            if (pauseLeft_ > 0.0f) {
                break;
            }
        }
    }
    body.SetPosition(at);
    velocity_ = (at - start) / dt;
}
