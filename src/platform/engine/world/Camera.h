#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/world/Ray.h"

// A camera: looks along its object's forward (+z), up is the object's up. Perspective (vertical
// field of view) or orthographic (half the view's height in world units). Screen points are pixels
// with the origin at the bottom left, y up, over the camera's pixel rectangle (its viewport part
// of the screen). A camera draws the objects whose rendering layer is in its culling mask; cameras
// draw in ascending `depth`.
//
// The conversions read the camera's transform now, so they can be used in the frame the camera
// moved. A point behind a perspective camera projects with a negative z.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units
    // The viewport as fractions of the screen: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n = layer n is drawn
    float depth = 0.0f;

    // Width over height: the pixel rectangle's unless set with SetAspect (0 goes back to that).
    float aspect() const;
    void SetAspect(float value) { aspectOverride_ = value; }
    // The viewport in screen pixels: x, y, width, height.
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World point -> screen pixels; z is the distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Screen pixels with z = distance in front of the camera -> world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a screen point (unit direction).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // World point -> viewport fractions (0..1 across the pixel rectangle), z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }
    void SetCullingMaskToLayer(int layer) {
        cullingMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    }

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects, in ascending depth (ties: creation order).
    static void AllCameras(std::vector<Camera*>& out);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    glm::vec2 HalfExtents() const;

    float aspectOverride_ = 0.0f;
    static inline std::vector<Camera*> all_;
};
