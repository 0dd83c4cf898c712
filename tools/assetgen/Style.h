#pragma once

#include "assetgen/Color.h"
#include "assetgen/Painter.h"

namespace assetgen {

// The house style shared by every drawing: one warm dark ink for outlines and features,
// light from the top left, soft ground shadows.
struct Style {
    static constexpr Color kInk = Color::Hex(0x3B2632);
    static constexpr float kOutline = 5.0f;  // outline width in drawing units (256 per figure)
    static constexpr Color kWhite = Color::Hex(0xFFFFFF);
    static constexpr Color kCheek = Color::Hex(0xFF7A95, 0.45f);
    static constexpr Color kShadow = Color::Hex(0x2A1A22, 0.22f);

    // A body part: ink rim, base colour, a shade crescent at the lower right and a soft
    // highlight at the upper left.
    static void Part(Painter& p, const Shape& s, Color base, float shade = 0.14f,
                     Vec2 shadeOffset = {-6, -9});
    static void Part(Painter& p, const Shape& s, const Paint& base, Color shadeColour,
                     Vec2 shadeOffset = {-6, -9});
    // A soft oval shadow on the ground under a figure.
    static void GroundShadow(Painter& p, Vec2 centre, Vec2 radii, float strength = 1.0f);
    // A glossy spot of light.
    static void Gloss(Painter& p, Vec2 centre, Vec2 radii, float alpha = 0.55f,
                      float angle = -0.5f);
};

}  // namespace assetgen
