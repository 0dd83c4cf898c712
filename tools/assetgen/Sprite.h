#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/Image.h"

namespace assetgen {

// A named point on a sprite, in pixels from its top-left corner, where another sprite is
// attached (a visitor's hat on its head). `scale` is how large the attached part is drawn.
struct Anchor {
    std::string name;
    float x = 0;
    float y = 0;
    float scale = 1;
};

// One generated picture and what the game needs to place it.
struct Sprite {
    std::string name;   // file name without ".png"; the game's lookup key
    std::string group;  // animal, visitor, part, world, icon, effect, ui, screen
    Image image;
    // The point that stands on the sprite's world position, 0..1 of width and height.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    // Nine-slice insets in pixels (left, top, right, bottom) for stretchable frames.
    std::optional<std::array<int, 4>> border;
    std::vector<Anchor> anchors;
    // Overlay parts only: the figure anchor this part is attached at.
    std::string slot;
    // "both" for a tile that repeats in both directions, "x" for one that repeats sideways;
    // empty for a picture that lies wholly inside its canvas.
    std::string tiling;
};

}  // namespace assetgen
