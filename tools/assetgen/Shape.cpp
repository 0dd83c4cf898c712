/*
 * Describes shapes as functions from a point to a signed distance, negative inside, zero on the
 * edge and positive outside, each paired with a box around the shape. The factories build basic
 * figures, and the member operations wrap existing distance functions in new ones without changing
 * the originals. Joining, cutting and growing thus become simple arithmetic on distances. The box
 * has to enclose the shape, because a painter looks no further than the box and its margin. Some
 * results are estimates away from the edge.
 */
#include "assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace assetgen {

namespace {

Rect BoundsOf(const std::vector<Vec2>& pts, float margin) {
    // Starts inside out, so that the first point sets all four sides. Without points the box stays
    // inverted.
    Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec2& p : pts) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r.Expanded(margin);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = Dot(ba, ba);
    // Position of the nearest point along the segment, held to its ends. From (0, 0) to (10, 0),
    // the point (13, 4) gives 1.3, clamped to 1, and so a distance of 5 from the end. A segment of
    // zero length counts as a point.
    const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h);
}

}  // namespace

Shape Shape::Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return Length(p - c) - r; }, Rect::Around(c, {r, r}));
}

Shape Shape::Ellipse(Vec2 c, Vec2 radii) {
    if (std::fabs(radii.x - radii.y) < 1e-4f) {
        return Circle(c, radii.x);
    }
    return Shape(
        [c, radii](Vec2 p) {
            // An estimate: k0 is 1 on the edge, and k1 measures how fast it changes there. With
            // radii (20, 10) and q = (30, 0), k0 is 1.5 and k1 is 0.075, which gives 10. At the
            // centre k1 goes to 0, so the smaller radius is returned instead of dividing.
            const Vec2 q = p - c;
            const float k0 = Length(q / radii);
            const float k1 = Length(q / (radii * radii));
            if (k1 < 1e-6f) {
                return -std::min(radii.x, radii.y);
            }
            return k0 * (k0 - 1.0f) / k1;
        },
        Rect::Around(c, radii));
}

Shape Shape::RoundedRect(Vec2 c, Vec2 half, float radius) {
    // A larger radius than the shorter half side would turn the inner rectangle inside out.
    radius = std::min({radius, half.x, half.y});
    return Shape(
        [c, half, radius](Vec2 p) {
            // Measures from the rectangle left after taking the radius off each side. With half
            // (20, 10) and radius 5, an offset of (18, 9) gives q = (3, 4), length 5, and so 0: on
            // the rounded corner. The min term supplies the depth when q is negative on both axes.
            const Vec2 q = Abs(p - c) - half + Vec2{radius, radius};
            return Length(Max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        Rect::Around(c, half));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float r) {
    return Shape([a, b, r](Vec2 p) { return SegmentDistance(p, a, b) - r; }, BoundsOf({a, b}, r));
}

Shape Shape::Tapered(Vec2 a, Vec2 b, float ra, float rb) {
    // Exact distance to the hull of two circles.
    return Shape(
        [a, b, ra, rb](Vec2 p) {
            // Works with squares multiplied by l2 twice, and il2 scales the root back. The first
            // test finds points nearest to the cap at b, the second those nearest to the cap at a,
            // and the rest belong to the slanted side. With equal radii this comes down to a
            // capsule. The two centres must differ, since l2 is a divisor.
            const Vec2 ba = b - a;
            const float l2 = Dot(ba, ba);
            const float rr = ra - rb;
            const float a2 = l2 - rr * rr;
            const float il2 = 1.0f / l2;
            const Vec2 pa = p - a;
            const float y = Dot(pa, ba);
            const float z = y - l2;
            const Vec2 xv = pa * l2 - ba * y;
            const float x2 = Dot(xv, xv);
            const float y2 = y * y * l2;
            const float z2 = z * z * l2;
            const float k = (rr >= 0 ? 1.0f : -1.0f) * rr * rr * x2;
            if ((z >= 0 ? 1.0f : -1.0f) * a2 * z2 > k) {
                return std::sqrt(x2 + z2) * il2 - rb;
            }
            if ((y >= 0 ? 1.0f : -1.0f) * a2 * y2 < k) {
                return std::sqrt(x2 + y2) * il2 - ra;
            }
            return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
        },
        BoundsOf({a, b}, std::max(ra, rb)));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    // The box has to be taken before the points are moved away. Copies of the shape then share one
    // list of points.
    const Rect bounds = BoundsOf(points, 0);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            const size_t n = v.size();
            // Fewer than three points enclose nothing, so each place counts as far outside.
            if (n < 3) {
                return 1e9f;
            }
            float d = Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // Walks the edges from v[j] to v[i], starting with the one that closes the figure.
            // Neighbouring points must differ, because an edge's squared length is a divisor.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
                d = std::min(d, Dot(b, b));
                // Flips the sign for each edge crossed on one side of p, so an odd count means
                // inside, whichever way the points run. Using >= for one end and < for the other
                // counts a corner level with p for one of two edges passing through that height,
                // not both.
                const bool c1 = p.y >= v[i].y;
                const bool c2 = p.y < v[j].y;
                const bool c3 = e.x * w.y > e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                    s = -s;
                }
            }
            return s * std::sqrt(d);
        },
        bounds);
}

Shape Shape::Polyline(std::vector<Vec2> points, float halfWidth) {
    const Rect bounds = BoundsOf(points, halfWidth);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts, halfWidth](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            // Starting from the first point lets a single point give a round dot; an empty list
            // stays far from everything.
            float d = v.empty() ? 1e9f : Length(p - v[0]);
            for (size_t i = 1; i < v.size(); ++i) {
                d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
            }
            return d - halfWidth;
        },
        bounds);
}

std::vector<Vec2> Shape::CurvePoints(Vec2 a, Vec2 b, Vec2 c, int segments) {
    std::vector<Vec2> pts;
    segments = std::max(1, segments);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        // Weights of a quadratic curve, which starts at a, ends at c and is pulled towards b. At t
        // = 0.5 they are 0.25, 0.5 and 0.25, so (0, 0), (10, 20), (20, 0) gives (10, 10).
        pts.push_back(a * (u * u) + b * (2 * u * t) + c * (t * t));
    }
    return pts;
}

Shape Shape::Curve(Vec2 a, Vec2 b, Vec2 c, float halfWidth, int segments) {
    return Polyline(CurvePoints(a, b, c, segments), halfWidth);
}

Shape Shape::Star(Vec2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> pts;
    // Outer and inner corners alternate: five points make ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float ang =
            rotation - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back(c + Polar(i % 2 == 0 ? outer : inner, ang));
    }
    return Polygon(std::move(pts));
}

Shape Shape::Ring(Vec2 c, float r, float halfWidth) {
    return Shape([c, r, halfWidth](Vec2 p) { return std::fabs(Length(p - c) - r) - halfWidth; },
                 Rect::Around(c, {r + halfWidth, r + halfWidth}));
}

Shape Shape::HalfPlane(Vec2 p, Vec2 normal, Rect bounds) {
    // The normal points to the outside. Bringing it to length 1 makes the dot product a true
    // distance, so it must not be zero.
    const Vec2 n = normal / Length(normal);
    return Shape([p, n](Vec2 q) { return Dot(q - p, n); }, bounds);
}

Shape Shape::Everything(Rect bounds) {
    // Each point counts as deep inside, so the box alone limits what is painted.
    return Shape([](Vec2) { return -1e9f; }, bounds);
}

Shape Shape::Union(const Shape& o) const {
    if (!Valid()) {
        return o;
    }
    Sdf a = distance;
    Sdf b = o.distance;
    return Shape([a, b](Vec2 p) { return std::min(a(p), b(p)); }, box.United(o.box));
}

Shape Shape::Union(const std::vector<Shape>& shapes) {
    Rect bounds;
    for (const Shape& s : shapes) {
        bounds = bounds.United(s.box);
    }
    auto list = std::make_shared<const std::vector<Shape>>(shapes);
    return Shape(
        [list](Vec2 p) {
            float d = 1e9f;
            for (const Shape& s : *list) {
                const Rect& b = s.box;
                // A point far outside a part's box cannot be nearer to it than the box.
                const float bx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
                const float by = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
                if (std::max(bx, by) >= d) {
                    continue;
                }
                d = std::min(d, s.Distance(p));
            }
            return d;
        },
        bounds);
}

Shape Shape::SmoothUnion(const Shape& o, float k) const {
    Sdf a = distance;
    Sdf b = o.distance;
    return Shape(
        [a, b, k](Vec2 p) {
            const float d1 = a(p);
            const float d2 = b(p);
            // Once the distances differ by k or more, h is 0 or 1 and the nearer shape stands
            // alone. Where they are equal, k / 4 is taken off: with k = 8 and both at 1 the result
            // is -1, which fills the crease. The box grows by the same k / 4.
            const float h = Clamp01(0.5f + 0.5f * (d2 - d1) / k);
            return Lerp(d2, d1, h) - k * h * (1 - h);
        },
        box.United(o.box).Expanded(k * 0.25f));
}

Shape Shape::Subtract(const Shape& o) const {
    Sdf a = distance;
    Sdf b = o.distance;
    // Inside means inside this shape and outside the other. Cutting cannot enlarge the shape, so
    // its box still holds.
    return Shape([a, b](Vec2 p) { return std::max(a(p), -b(p)); }, box);
}

Shape Shape::Intersect(const Shape& o) const {
    Sdf a = distance;
    Sdf b = o.distance;
    return Shape([a, b](Vec2 p) { return std::max(a(p), b(p)); }, box.Intersected(o.box));
}

Shape Shape::Grow(float amount) const {
    Sdf a = distance;
    // A negative amount shrinks the shape; the box then stays as it was, which still encloses it.
    return Shape([a, amount](Vec2 p) { return a(p) - amount; },
                 box.Expanded(std::max(0.0f, amount)));
}

Shape Shape::Outline(float halfWidth) const {
    Sdf a = distance;
    // Dropping the sign makes both sides of the edge alike, so the band reaches halfWidth inwards
    // and outwards.
    return Shape([a, halfWidth](Vec2 p) { return std::fabs(a(p)) - halfWidth; },
                 box.Expanded(halfWidth));
}

Shape Shape::Translate(Vec2 t) const {
    Sdf a = distance;
    // The query point moves back while the box moves forward: after a shift of (5, 0), a query at
    // x = 12 asks the original about x = 7.
    return Shape([a, t](Vec2 p) { return a(p - t); },
                 {box.x0 + t.x, box.y0 + t.y, box.x1 + t.x, box.y1 + t.y});
}

Shape Shape::Rotate(Vec2 pivot, float radians) const {
    Sdf a = distance;
    std::vector<Vec2> corners = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    for (Vec2& c : corners) {
        c = pivot + Rotated(c - pivot, radians);
    }
    // The point is turned back by the angle by which the corners were turned forward. The new box
    // surrounds the turned old one, so it can be loose: a 10 x 10 box turned by 45 degrees becomes
    // about 14.1 wide.
    return Shape([a, pivot, radians](Vec2 p) { return a(pivot + Rotated(p - pivot, -radians)); },
                 BoundsOf(corners, 0));
}

Shape Shape::Scale(Vec2 pivot, Vec2 factor) const {
    Sdf a = distance;
    // The smaller factor keeps distances from being overstated when the axes differ. With (2, 1),
    // a point 4 units beyond the edge along x maps back to 2 and is reported as 2. Both factors
    // must be positive.
    const float k = std::min(factor.x, factor.y);
    const Vec2 c0 = pivot + (Vec2{box.x0, box.y0} - pivot) * factor;
    const Vec2 c1 = pivot + (Vec2{box.x1, box.y1} - pivot) * factor;
    return Shape([a, pivot, factor, k](Vec2 p) { return a(pivot + (p - pivot) / factor) * k; },
                 BoundsOf({c0, c1}, 0));
}

}  // namespace assetgen
