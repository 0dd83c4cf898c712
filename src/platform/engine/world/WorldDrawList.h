#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Color.h"

class Camera;
class SpriteRenderer;

// One world sprite as one camera sees it: the quad's corners in screen pixels (bottom left, top
// left, top right, bottom right of the picture; a ground quad seen at a slant is a trapezium) and
// in the world, its depth (distance in front of the camera of the sprite's position), colour and
// picture.
struct WorldDrawItem {
    const SpriteRenderer* renderer = nullptr;
    std::array<glm::vec2, 4> screen{};
    std::array<glm::vec3, 4> world{};
    float depth = 0.0f;
    Color color;
    std::string_view sprite;
    bool flipX = false;
};

// The sprites a camera draws, back to front: enabled renderers on active objects whose layer is
// in the camera's culling mask, with their position between the near and far planes; ordered by
// sortingOrder, then farther first, then creation order. The list is reused between frames.
class WorldDrawList {
public:
    static void Build(const Camera& camera, std::vector<WorldDrawItem>& out);
    // The world corners of one renderer's picture as `camera` sees it (a billboard faces it),
    // in the order of WorldDrawItem::world.
    static std::array<glm::vec3, 4> Corners(const Camera& camera, const SpriteRenderer& renderer);
};
