/*
 * Draws its values from one shared generator, so a seed fixes the whole sequence and each draw
 * moves it on for all callers. The other draws build on NextUInt: integers by scaling its 32 bits,
 * floats through value(), and points from several floats.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

std::uint32_t Random::NextUInt() {
    return static_cast<std::uint32_t>(Engine()());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: uniform over the span without modulo bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // For a span of 6 the threshold is 4: redrawing when low is 0 to 3 leaves 4294967292
        // products, 715827882 for each result.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
    // The top 24 bits, 0 to 16777215, fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec3 Random::onUnitSphere() {
    const float z = 2.0f * value() - 1.0f;
    const float angle = 2.0f * std::numbers::pi_v<float> * value();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // becomes radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

glm::vec2 Random::insideUnitCircle() {
    const float angle = 2.0f * std::numbers::pi_v<float> * value();
    // Area grows with the square of the radius, so here 0.25 becomes radius 0.5.
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}
