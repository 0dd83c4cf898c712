/*
 * Collects debug shapes for the current frame: Box and Sphere fill in a Shape and pass it to Add,
 * and Shapes hands out the list. Clearing happens lazily in Add, so Shapes has to check the list's
 * frame and session itself.
 */
#include "platform/engine/world/DebugDraw.h"

#include "platform/engine/Engine.h"
#include "platform/engine/time/Time.h"

void DebugDraw::Box(const glm::vec3& center, const glm::vec3& size, const Color& color) {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = center;
    shape.size = size;
    shape.color = color;
    Add(shape);
}

void DebugDraw::Sphere(const glm::vec3& center, float radius, const Color& color) {
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    shape.color = color;
    Add(shape);
}

void DebugDraw::Add(const Shape& shape) {
    if (!enabled_) {
        return;
    }
    // The first shape of a frame drops the last frame's: the list keeps its capacity.
    if (frame_ != Time::frameCount() || session_ != Engine::Session()) {
        shapes_.clear();
        frame_ = Time::frameCount();
        session_ = Engine::Session();
    }
    shapes_.push_back(shape);
}

const std::vector<DebugDraw::Shape>& DebugDraw::Shapes() {
    // A lasting empty list, so the returned reference stays valid.
    static const std::vector<Shape> none;
    // If nothing was added this frame, shapes_ still holds an older frame's shapes; the stamps
    // keep them from being returned.
    if (!enabled_ || frame_ != Time::frameCount() || session_ != Engine::Session()) {
        return none;
    }
    return shapes_;
}
