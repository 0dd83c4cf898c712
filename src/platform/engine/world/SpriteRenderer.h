#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/object/Component.h"

// A picture in the world: a billboard that always faces the camera (upright, turned with the
// camera's view) or a quad lying in the object's own x-z plane (a ground decal, turned and
// scaled with the object). `size` is in world units before the object's scale; `pivot` is the
// fraction of the quad at the object's position ((0.5, 0) stands a billboard on its feet).
// `offset` shifts the picture within its own plane (world units before scale: along the
// camera's right and up for a billboard), leaving its depth at the object's position: a part
// laid over another billboard (a hat on a visitor) stays where it belongs from every view and
// sorts with it.
// Within a camera's view, lower sortingOrder draws first, then farther before nearer.
class SpriteRenderer final : public Component {
public:
    enum class Mode { Billboard, GroundQuad };

    std::string sprite;  // resource name; empty: a plain colour quad
    Mode mode = Mode::Billboard;
    Color color = Color::White();
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    bool flipX = false;
    int sortingOrder = 0;
    // Billboards only: lean as the object's up axis leans on screen (a tree swaying about its
    // foot); off, the picture stays upright whatever the object's rotation.
    bool leanWithObject = false;

    // Creation order (the draw-order tie break).
    int order() const { return order_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class WorldDrawList;
    int order_ = 0;
    static inline std::vector<SpriteRenderer*> all_;
    static inline int nextOrder_ = 0;
};
