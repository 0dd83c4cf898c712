/*
 * Measures the axis-aligned world bounds of the object's box collider every frame and draws them,
 * doing no work while the debug overlay is off.
 */
#include "world/DrawBox.h"

#include <glm/glm.hpp>

#include "platform/engine/object/Transform.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/DebugDraw.h"

void DrawBox::LateUpdate() {
    if (!DebugDraw::enabled()) {
        return;
    }
    const BoxCollider* box = GetComponent<BoxCollider>();
    if (box == nullptr) {
        return;
    }
    // The collider's world bounds: the box of its eight corners as the object places them.
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    // The bounds start inside out, so the first corner replaces both.
    glm::vec3 lo(1e30f);
    glm::vec3 hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 (binary 101) is +x, -y, +z. Transforming
        // all eight corners keeps the bounds right under rotation.
        const glm::vec3 local = box->center + box->size * glm::vec3((i & 1) != 0 ? 0.5f : -0.5f,
                                                                    (i & 2) != 0 ? 0.5f : -0.5f,
                                                                    (i & 4) != 0 ? 0.5f : -0.5f);
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    DebugDraw::Box(transform().position(), hi - lo, color);
}
