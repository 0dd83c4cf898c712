#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/world/Ray.h"
#include "platform/engine/world/RaycastHit.h"

// Ray casts against the scene's colliders.
class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    // The nearest hit of an enabled collider on an active object whose layer is in layerMask,
    // within maxDistance. A ray with a zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers);
};
