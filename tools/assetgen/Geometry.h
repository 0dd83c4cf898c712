/*
 * Header-only vector, angle and box arithmetic for code that draws in pixels. With y pointing
 * down, positive angles turn clockwise on screen.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

inline constexpr float kPi = 3.14159265358979f;

// A point or direction in a sprite's drawing space (x right, y down).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
};

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies clockwise from a on screen: right crossed with down gives 1.
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline Vec2 Abs(Vec2 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}
inline Vec2 Max(Vec2 v, float m) {
    return {std::max(v.x, m), std::max(v.y, m)};
}
// A quarter turn takes (1, 0) to (0, 1), which is from right to down.
inline Vec2 Rotated(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline Vec2 Polar(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Values of t outside 0..1 extrapolate past the ends.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// The edges must differ, because their difference is the divisor. Swapped edges give a falling
// curve: with 10 and 0, v = 0 returns 1 and v = 10 returns 0.
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// An axis-aligned box; empty when x0 >= x1 or y0 >= y1.
struct Rect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    static Rect Around(Vec2 c, Vec2 half) {
        return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    }
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    Rect Expanded(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    // Empty boxes are skipped; otherwise a default box would stretch the union to the origin.
    Rect United(const Rect& o) const {
        if (Empty()) {
            return o;
        }
        if (o.Empty()) {
            return *this;
        }
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // Boxes that do not meet give crossed corners, which Empty reports: 0..10 with 20..30 yields
    // x0 = 20 and x1 = 10.
    Rect Intersected(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

}  // namespace assetgen
