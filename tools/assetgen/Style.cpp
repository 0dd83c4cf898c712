/*
 * Builds the shared look out of Painter calls, with the shape drawn first and its shading laid
 * over it.
 */
#include "assetgen/Style.h"

namespace assetgen {

void Style::Part(Painter& p, const Shape& s, Color base, float shade, Vec2 shadeOffset) {
    p.Outlined(s, base, kInk, kOutline);
    // A shade of zero or less leaves the part flat.
    if (shade > 0) {
        p.Shade(s, shadeOffset, base.Darker(shade));
    }
}

void Style::Part(Painter& p, const Shape& s, const Paint& base, Color shadeColour,
                 Vec2 shadeOffset) {
    p.Outlined(s, base, kInk, kOutline);
    p.Shade(s, shadeOffset, shadeColour);
}

void Style::GroundShadow(Painter& p, Vec2 centre, Vec2 radii, float strength) {
    // Softness follows the oval's height: a vertical radius of 10 gives 6.
    p.Soft(Shape::Ellipse(centre, radii), kShadow.WithAlpha(kShadow.a * strength), radii.y * 0.6f);
}

void Style::Gloss(Painter& p, Vec2 centre, Vec2 radii, float alpha, float angle) {
    p.Soft(Shape::Ellipse(centre, radii).Rotate(centre, angle), kWhite.WithAlpha(alpha), 2.0f);
}

}  // namespace assetgen
