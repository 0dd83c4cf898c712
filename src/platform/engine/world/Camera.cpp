/*
 * Converts between world, viewport and screen coordinates, and keeps the list of cameras that main
 * and AllCameras search. The conversions share pixelRect for the viewport's place on screen and
 * HalfExtents for the size of the view, so both directions agree. Rays are built from two
 * unprojected points.
 */
#include "platform/engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

void Camera::Awake() {
    all_.push_back(this);
}

void Camera::OnDestroy() {
    // Removal keeps the order of the rest, which decides main and ties in depth.
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) {
        return aspectOverride_;
    }
    const glm::vec4 px = pixelRect();
    // The rectangle's z and w hold width and height; with no height the aspect falls back to 1
    // instead of dividing by zero.
    return px.w > 0.0f ? px.z / px.w : 1.0f;
}

glm::vec4 Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().z));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().w));
}

glm::vec2 Camera::HalfExtents() const {
    if (orthographic) {
        return {orthographicSize * aspect(), orthographicSize};
    }
    // A 60 degree field gives tan(30) = 0.577 as the half height at distance 1.
    const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfH * aspect(), halfH};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // Uses only rotation and position, so the object's scale does not affect the projection.
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const glm::vec2 half = HalfExtents();
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / half.x, local.y / half.y};
    } else {
        // Behind the camera the division flips the point, as a projection does; z tells.
        const float z = local.z != 0.0f ? local.z : 1e-6f;
        ndc = {local.x / (z * half.x), local.y / (z * half.y)};
    }
    // Maps -1..1 to 0..1, so the view's centre lands on 0.5; z stays the unscaled depth.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 px = pixelRect();
    // With a viewport starting at pixel 500 and 500 wide, a viewport x of 0.5 becomes 750.
    return {px.x + v.x * px.z, px.y + v.y * px.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 px = pixelRect();
    // An empty pixel rectangle yields the centre of the view instead of a division by zero.
    const float ndcX = px.z > 0.0f ? (screen.x - px.x) / px.z * 2.0f - 1.0f : 0.0f;
    const float ndcY = px.w > 0.0f ? (screen.y - px.y) / px.w * 2.0f - 1.0f : 0.0f;
    const glm::vec2 half = HalfExtents();
    glm::vec3 local;
    if (orthographic) {
        local = {ndcX * half.x, ndcY * half.y, screen.z};
    } else {
        // Multiplying by the depth undoes the perspective division, so a screen.z of 0 gives the
        // camera's own position.
        local = {ndcX * half.x * screen.z, ndcY * half.y * screen.z, screen.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        return {nearPoint, transform().forward()};
    }
    // A second point one unit deeper lies on the same line of sight, so the difference gives the
    // direction.
    const glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Camera* Camera::main() {
    for (Camera* c : all_) {
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : all_) {
        if (c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    // A stable sort, so cameras of equal depth stay in list order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}
