/*
 * Draws in LateUpdate, so the sphere follows movement made in the frame's Update.
 */
#include "world/DrawSphere.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/world/DebugDraw.h"

void DrawSphere::LateUpdate() {
    if (DebugDraw::enabled()) {
        DebugDraw::Sphere(transform().position(), radius, color);
    }
}
