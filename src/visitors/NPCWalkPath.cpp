/*
 * Turns the configured route into matching lists of positions and pauses, both skipping the same
 * dead points so that one index fits both.
 */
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

std::vector<float> NPCWalkPath::Pauses() const {
    std::vector<float> pauses;
    pauses.reserve(walkPoints.size());
    for (std::size_t i = 0; i < walkPoints.size(); ++i) {
        if (walkPoints[i]) {
            // Looked up by the index in the full route: with the second of three points gone,
            // pauses 1, 2, 3 give 1, 3.
            pauses.push_back(i < pauseSeconds.size() ? pauseSeconds[i] : 0.0f);
        }
    }
    return pauses;
}

bool NPCWalkPath::OnFrontLeg(int nextPoint) const {
    for (int point : frontLegPoints) {
        if (point == nextPoint) {
            return true;
        }
    }
    return false;
}
