/*
 * Counters only the direct parent's scale, not that of ancestors further up.
 */
#include "world/IgnorParentScale.h"

#include "platform/engine/object/Transform.h"

void IgnorParentScale::Update() {
    const Transform* parent = transform().parent();
    if (parent == nullptr) {
        return;
    }
    const glm::vec3& of = parent->localScale();
    glm::vec3 scale = transform().localScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (of[axis] != 0.0f) {
            // A parent scale of 1.25 gives 0.8, and 1.25 * 0.8 = 1.
            scale[axis] = 1.0f / of[axis];
        }
    }
    if (scale != transform().localScale()) {
        transform().SetLocalScale(scale);
    }
}
