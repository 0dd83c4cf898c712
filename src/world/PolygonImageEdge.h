#pragma once

#include <vector>

#include "platform/engine/object/Component.h"

// The weights of a polygon-shaped picture's edges, one per edge, as the scene gives them.
class PolygonImageEdge : public Component {
public:
    std::vector<float> Weights;

    // The number of edges: one per weight, 0 without weights.
    int EdgeCount() const { return static_cast<int>(Weights.size()); }
};
