/*
 * Turns a shape's signed distance, negative inside and positive outside, into pixel coverage and
 * blends a paint by it. Each drawing method ends in Cover, directly or through Fill, and differs
 * in the shape it derives or in its curve from distance to coverage. Painting changes the image at
 * once, so later calls lie over earlier ones. The painter holds a reference to its image, which
 * has to outlive it.
 */
#include "assetgen/Painter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Painter::Painter(Image& target, float s, Vec2 o) : image(target), scale(s), origin(o) {}

Paint Painter::Solid(Color c) {
    return [c](Vec2) { return c; };
}

// Projects the point onto the line from p0 to p1 and holds the end colours beyond it. From (0, 0)
// to (0, 600), y = 150 gives 90000 / 360000 = 0.25. The floor on len2 avoids dividing by zero when
// both ends coincide.
Paint Painter::Linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
    const Vec2 d = p1 - p0;
    const float len2 = std::max(Dot(d, d), 1e-6f);
    return [p0, d, len2, c0, c1](Vec2 p) {
        return Color::Mix(c0, c1, Clamp01(Dot(p - p0, d) / len2));
    };
}

Paint Painter::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return [centre, radius, inner, outer](Vec2 p) {
        return Color::Mix(inner, outer, Clamp01(Length(p - centre) / radius));
    };
}

template <typename Coverage>
void Painter::Cover(const Shape& s, float blurOut, float blurIn, const Coverage& coverage,
                    const Paint& paint) {
    const Rect bounds = s.Bounds().Expanded(blurOut);
    if (bounds.Empty()) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 * scale + origin.x)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 * scale + origin.y)) - 2);
    const int x1 =
        std::min(image.Width(), static_cast<int>(std::ceil(bounds.x1 * scale + origin.x)) + 2);
    const int y1 =
        std::min(image.Height(), static_cast<int>(std::ceil(bounds.y1 * scale + origin.y)) + 2);
    auto toDrawing = [this](float px, float py) { return (Vec2{px, py} - origin) / scale; };
    // Blocks of pixels far from the edge are wholly outside (skipped) or wholly inside
    // (covered without asking the shape per pixel). The margin allows for distances that
    // are estimates rather than exact.
    constexpr int kBlock = 8;
    // Half the diagonal of an 8-pixel block, about 5.66 pixels, enlarged by half and turned into
    // drawing units; at scale 1 that is about 8.5.
    const float reach = 1.5f * (kBlock * 0.7072f) / scale;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const int ey = std::min(by + kBlock, y1);
            const float cx = 0.5f * static_cast<float>(bx + ex);
            const float cy = 0.5f * static_cast<float>(by + ey);
            const float dc = s.Distance(toDrawing(cx, cy));
            if (dc > blurOut + reach + 1.0f / scale) {
                continue;
            }
            const bool solid = dc < -(blurIn + reach + 1.0f / scale);
            for (int py = by; py < ey; ++py) {
                for (int px = bx; px < ex; ++px) {
                    const Vec2 p =
                        toDrawing(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                    const float cov = solid ? 1.0f : coverage(s.Distance(p));
                    if (cov > 0) {
                        image.Blend(px, py, paint(p), cov);
                    }
                }
            }
        }
    }
}

void Painter::Fill(const Shape& s, const Paint& paint) {
    const float k = scale;
    const float half = 0.5f / scale;
    // Coverage falls linearly across one pixel: 1 at half a pixel inside, 0.5 on the edge, 0 at
    // half a pixel outside.
    Cover(
        s, half, half, [k](float d) { return Clamp01(0.5f - d * k); }, paint);
}

void Painter::Outlined(const Shape& s, const Paint& paint, Color ink, float width) {
    // Ink goes first so that the paint covers its middle and leaves the rim; the paint's soft edge
    // then blends with ink, not with the background.
    Fill(s.Grow(width), ink);
    Fill(s, paint);
}

void Painter::Stroke(const Shape& s, Color c, float width) {
    Fill(s.Outline(width * 0.5f), c);
}

void Painter::Soft(const Shape& s, Color c, float blur) {
    // At least half a pixel either side, so that the ramp has a width even for a blur of 0.
    blur = std::max(blur, 0.5f / scale);
    Cover(
        s, blur, blur, [blur](float d) { return 1.0f - Smoothstep(-blur, blur, d); }, Solid(c));
}

void Painter::Shade(const Shape& s, Vec2 offset, Color c) {
    // Pixel rows run downwards, so an offset of (0, -8) moves the copy up and leaves a strip along
    // the lower side.
    Fill(s.Subtract(s.Translate(offset)), c);
}

}  // namespace assetgen
