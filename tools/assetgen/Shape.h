#pragma once

#include <functional>
#include <vector>

#include "assetgen/Geometry.h"

namespace assetgen {

// A region of the drawing plane given by its signed distance (negative inside, in drawing
// units) and a box that holds every point with a distance below zero. Shapes combine by
// union, subtraction and intersection and can be grown, moved, turned and stretched.
class Shape {
public:
    using Sdf = std::function<float(Vec2)>;

    Shape() = default;
    Shape(Sdf sdf, Rect bounds) : distance(std::move(sdf)), box(bounds) {}

    float Distance(Vec2 p) const { return distance ? distance(p) : 1e9f; }
    const Rect& Bounds() const { return box; }
    bool Valid() const { return static_cast<bool>(distance); }

    static Shape Circle(Vec2 c, float r);
    static Shape Ellipse(Vec2 c, Vec2 radii);
    // A box centred on c with half extents `half` and corners rounded by `radius`.
    static Shape RoundedRect(Vec2 c, Vec2 half, float radius);
    // A line from a to b with round ends, `r` thick on either side.
    static Shape Capsule(Vec2 a, Vec2 b, float r);
    // A capsule whose ends have different radii (a limb, a horn, a carrot).
    static Shape Tapered(Vec2 a, Vec2 b, float ra, float rb);
    static Shape Polygon(std::vector<Vec2> points);
    // A stroked path through the points, `halfWidth` either side, with round joints.
    static Shape Polyline(std::vector<Vec2> points, float halfWidth);
    // A stroked quadratic curve from a to c pulled towards b.
    static Shape Curve(Vec2 a, Vec2 b, Vec2 c, float halfWidth, int segments = 16);
    // The points of a quadratic curve, for building polygons.
    static std::vector<Vec2> CurvePoints(Vec2 a, Vec2 b, Vec2 c, int segments);
    static Shape Star(Vec2 c, float outer, float inner, int points, float rotation = 0);
    static Shape Ring(Vec2 c, float r, float halfWidth);
    // The plane below a line through `p` with the given normal pointing out of the region.
    static Shape HalfPlane(Vec2 p, Vec2 normal, Rect bounds);
    static Shape Everything(Rect bounds);

    Shape Union(const Shape& o) const;
    static Shape Union(const std::vector<Shape>& shapes);
    // Union with a rounded seam `k` wide, for blobs that melt together.
    Shape SmoothUnion(const Shape& o, float k) const;
    Shape Subtract(const Shape& o) const;
    Shape Intersect(const Shape& o) const;
    // Grows (positive) or shrinks (negative) the region by `amount`.
    Shape Grow(float amount) const;
    // Only the rim of the region, `halfWidth` either side of its edge.
    Shape Outline(float halfWidth) const;
    Shape Translate(Vec2 t) const;
    Shape Rotate(Vec2 pivot, float radians) const;
    // Stretches about `pivot`; distances stay safe (never overestimated by more than the
    // stretch ratio), which is enough for edges a few pixels wide.
    Shape Scale(Vec2 pivot, Vec2 factor) const;

private:
    Sdf distance;
    Rect box;
};

}  // namespace assetgen
