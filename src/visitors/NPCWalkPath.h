#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Transform;

// The visitors' walk through the farm: an ordered list of route points. The first is where a
// visitor appears, facing the way that point faces; the last lies outside the farm, where a
// visitor that walked the whole way leaves. At some points a visitor stops a while to look at
// the farm.
class NPCWalkPath : public Component {
public:
    std::vector<Ref<Transform>> walkPoints;
    // Seconds a visitor stands at each point, by the point's index (missing ones: none).
    std::vector<float> pauseSeconds;
    // The legs in front of the farm, clear of the fields' panes, where a walking visitor is easy
    // to tap: a visitor heading for one of these points is on one.
    std::vector<int> frontLegPoints;

    // The visitor heading for route point `nextPoint` walks in front of the farm.
    bool OnFrontLeg(int nextPoint) const;

    // The points' world positions in route order (points that are gone are left out).
    std::vector<glm::vec3> Positions() const;
    // Their pauses, in the same order.
    std::vector<float> Pauses() const;
};
