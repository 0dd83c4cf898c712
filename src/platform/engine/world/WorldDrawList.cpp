#include "platform/engine/world/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace {

// The picture's corners for a camera whose right and up are given (hoisted out of the loop).
std::array<glm::vec3, 4> CornersFacing(const SpriteRenderer& r, const glm::vec3& camRight,
                                       const glm::vec3& camUp) {
    const Transform& t = r.transform();
    const glm::vec2 lo = -r.pivot * r.size + r.offset;
    const glm::vec2 hi = lo + r.size;
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    std::array<glm::vec3, 4> world{};
    if (r.mode == SpriteRenderer::Mode::Billboard) {
        const glm::vec3 pos = t.position();
        const glm::vec3 s = t.lossyScale();
        glm::vec3 right = camRight;
        glm::vec3 up = camUp;
        if (r.leanWithObject) {
            // The object's up as the camera sees it, and the screen's right turned with it.
            const glm::vec3 objectUp = t.up();
            const float x = glm::dot(objectUp, camRight);
            const float y = glm::dot(objectUp, camUp);
            const float length = std::sqrt(x * x + y * y);
            if (length > 1e-4f) {
                up = (camRight * x + camUp * y) / length;
                right = (camRight * y - camUp * x) / length;
            }
        }
        for (int i = 0; i < 4; ++i) {
            world[i] = pos + right * (corners[i].x * s.x) + up * (corners[i].y * s.y);
        }
    } else {
        // The picture's up is the object's forward (+z) on the ground.
        for (int i = 0; i < 4; ++i) {
            world[i] = t.TransformPoint({corners[i].x, 0.0f, corners[i].y});
        }
    }
    return world;
}

}  // namespace

std::array<glm::vec3, 4> WorldDrawList::Corners(const Camera& camera,
                                                const SpriteRenderer& renderer) {
    const Transform& ct = camera.transform();
    return CornersFacing(renderer, ct.right(), ct.up());
}

void WorldDrawList::Build(const Camera& camera, std::vector<WorldDrawItem>& out) {
    out.clear();
    const Transform& ct = camera.transform();
    const glm::vec3 camRight = ct.right();
    const glm::vec3 camUp = ct.up();
    for (const SpriteRenderer* r : SpriteRenderer::all_) {
        if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer())) {
            continue;
        }
        const Transform& t = r->transform();
        const glm::vec3 pos = t.position();
        const float depth = camera.WorldToScreenPoint(pos).z;
        // Also leaves out a sprite at a position that is not a number (no order to sort it in).
        if (!(depth >= camera.nearClipPlane && depth <= camera.farClipPlane)) {
            continue;
        }
        WorldDrawItem item;
        item.renderer = r;
        item.depth = depth;
        item.color = r->color;
        item.sprite = r->sprite;
        item.flipX = r->flipX;
        item.world = CornersFacing(*r, camRight, camUp);
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = camera.WorldToScreenPoint(item.world[i]);
            item.screen[i] = {p.x, p.y};
        }
        out.push_back(item);
    }
    // Creation order is unique, so the order is total and a plain sort (which, unlike a stable
    // one, needs no scratch buffer every frame) gives the same list.
    std::sort(out.begin(), out.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.renderer->order() < b.renderer->order();
    });
}
