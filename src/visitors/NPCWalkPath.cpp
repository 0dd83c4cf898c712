#include "visitors/NPCWalkPath.h"

#include "platform/engine/object/Transform.h"

std::vector<glm::vec3> NPCWalkPath::Positions() const {
    std::vector<glm::vec3> positions;
    positions.reserve(walkPoints.size());
    for (const Ref<Transform>& point : walkPoints) {
        if (point) {
            positions.push_back(point->position());
        }
    }
    return positions;
}

bool NPCWalkPath::OnFrontLeg(int nextPoint) const {
    for (int point : frontLegPoints) {
        if (point == nextPoint) {
            return true;
        }
    }
    return false;
}
