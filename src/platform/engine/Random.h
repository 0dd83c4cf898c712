#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The engine's one random source (a Mersenne twister with our own, portable mappings, so a
// seeded headless run repeats exactly on every machine). Unseeded, it starts from the device's
// entropy source.
class Random {
public:
    static void InitState(std::uint32_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    static glm::vec3 onUnitSphere();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static std::uint32_t NextUInt();
};
