#pragma once

#include <functional>

#include "assetgen/Color.h"
#include "assetgen/Image.h"
#include "assetgen/Shape.h"

namespace assetgen {

// The colour of a filled shape at each point (drawing units): solid, or a gradient.
using Paint = std::function<Color(Vec2)>;

// Draws shapes onto an image with smooth (anti-aliased) edges. Shapes are given in drawing
// units; `scale` maps them to pixels and `origin` is where drawing point (0, 0) lands, so one
// drawing can be rendered at any size or placed anywhere on a larger picture.
class Painter {
public:
    explicit Painter(Image& target, float scale = 1.0f, Vec2 origin = {});

    static Paint Solid(Color c);
    static Paint Linear(Vec2 p0, Color c0, Vec2 p1, Color c1);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

    void Fill(const Shape& s, const Paint& paint);
    void Fill(const Shape& s, Color c) { Fill(s, Solid(c)); }
    // The shape with an ink rim `width` wide around it: the cartoon look of every part.
    void Outlined(const Shape& s, const Paint& paint, Color ink, float width);
    void Outlined(const Shape& s, Color c, Color ink, float width) {
        Outlined(s, Solid(c), ink, width);
    }
    // A line along the shape's edge, centred on it.
    void Stroke(const Shape& s, Color c, float width);
    // The shape with edges feathered over `blur` units either side: shadows and glows.
    void Soft(const Shape& s, Color c, float blur);
    // The part of the shape that its copy moved by `offset` does not cover: a crescent of
    // shade (or light) along the opposite side, clipped to the shape.
    void Shade(const Shape& s, Vec2 offset, Color c);

    float Scale() const { return scale; }

private:
    // Paints every pixel near or inside `s`; `coverage` maps a distance (drawing units) to
    // 0..1, which is 0 beyond `blurOut` outside the edge and 1 beyond `blurIn` inside it.
    template <typename Coverage>
    void Cover(const Shape& s, float blurOut, float blurIn, const Coverage& coverage,
               const Paint& paint);

    Image& image;
    float scale;
    Vec2 origin;
};

}  // namespace assetgen
