#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"

// Walks its object along a route of points at a steady pace (game time), straight from point to
// point, turning to face the next stretch as it passes each point; what is left of a frame's
// step at a point carries on along the next stretch. A stopped or disabled follower leaves the
// object where it is, so anything else may move it meanwhile (a jump, a new parent); when it
// walks on it heads from there for the point it was making for. A point may have a pause: the
// follower stands there that long (game time) before it walks on. It stands still at the last
// point, which it has then reached.
class PathFollower final : public Component {
public:
    float speed = 1.5f;          // world units per game second
    bool isStopped = false;      // stands still, keeping its place along the route
    bool updateRotation = true;  // turns about the world's up axis to face its way

    // The route, as world positions; the walk heads for the first point. `pauses` are the
    // seconds to stand at each point once there, by the point's index (missing ones: none).
    void SetPath(std::vector<glm::vec3> points, std::vector<float> pauses = {});
    const std::vector<glm::vec3>& path() const { return points_; }
    // The index of the point being walked to (the size of the path once it is reached).
    int nextPointIndex() const { return next_; }
    // The last point was reached (false while there is no path).
    bool hasArrived() const {
        return !points_.empty() && next_ >= static_cast<int>(points_.size());
    }
    // Standing out a point's pause.
    bool isPausing() const { return pauseLeft_ > 0.0f; }
    // The last frame's motion, per second (zero when it did not move).
    const glm::vec3& velocity() const { return velocity_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Face(const glm::vec3& direction);

    std::vector<glm::vec3> points_;
    std::vector<float> pauses_;
    int next_ = 0;
    float pauseLeft_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};
