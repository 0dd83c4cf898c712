#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Color.h"

// The debug overlay: solid boxes and spheres that development aids put into the world (the
// size of a tap area, a marker's place). Nothing is collected or drawn while the overlay is
// off, which it is unless switched on (the window toggles it with a key). Shapes are given
// anew every frame, after the frame's Input phase; the renderer reads the frame's list over
// everything else. Main thread only.
class DebugDraw {
public:
    struct Shape {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};  // a box's full size along the world axes
        float radius = 0.0f;   // a sphere's
        Color color;
    };

    static bool enabled() { return enabled_; }
    static void SetEnabled(bool value) { enabled_ = value; }
    static void Toggle() { enabled_ = !enabled_; }
    // The key that toggles the overlay in the window and in scripted runs.
    static constexpr const char* kToggleKey = "F3";

    // An axis-aligned box and a sphere in this frame's overlay (ignored while it is off).
    static void Box(const glm::vec3& center, const glm::vec3& size, const Color& color);
    static void Sphere(const glm::vec3& center, float radius, const Color& color);

    // The shapes given in the frame being run (empty while the overlay is off).
    static const std::vector<Shape>& Shapes();

private:
    static void Add(const Shape& shape);

    static inline bool enabled_ = false;
    // The engine and the frame the list was filled in.
    static inline std::uint64_t session_ = 0;
    static inline int frame_ = -1;
    static inline std::vector<Shape> shapes_;
};
