#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Camera;
class RectTransform;

// The root of a UI: its object's RectTransform is laid out at the reference resolution and
// scaled to the screen. The scale factor matches the screen's width, its height, or a blend of
// the two in log space (matchWidthOrHeight 0 = width, 1 = height), as phone games scale a
// portrait layout: at 540 x 960 the factor is 0.5 either way; at 1080 x 1080 matching width keeps
// 1 (the canvas becomes 1080 x 1080 units), matching height gives 0.5625 (1920 x 1920 units).
//
// Placement:
//   - ScreenSpaceOverlay: world units are screen pixels; the canvas's centre sits at the screen's
//     centre. No camera is involved (camera() is nullptr).
//   - ScreenSpaceCamera: the canvas stands `planeDistance` in front of `worldCamera`, facing it,
//     sized to fill its view; screen <-> canvas conversions go through that camera, and the
//     canvas is drawn only when the camera's culling mask has the canvas object's layer.
// A canvas below another canvas is a plain rectangle of its parent's layout and draws with its
// root. Root canvases draw in ascending sortingOrder (ties: creation order), so the popup canvas
// with the higher order is drawn over the game canvas and gets the pointer first.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Expand: the canvas grows beyond the reference resolution in one direction, never shrinks
    // below it (scale = the smaller of width and height ratios), so a layout made for the
    // reference keeps every element apart and on screen at any aspect; matchWidthOrHeight is
    // then not used.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // The camera that shows this canvas and converts its pointer positions (the root's), or
    // nullptr for an overlay canvas or a missing camera.
    Camera* camera() const;
    // Canvas units -> screen pixels.
    float scaleFactor() const;
    // The canvas's own size in canvas units (screen size / scale factor).
    glm::vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;
    // Creation order among canvases (draw-order tie break).
    int order() const { return order_; }

    // Places the root canvas for the current screen and runs the layout of its hierarchy
    // (RectTransforms and layout groups), top-down.
    void UpdateLayout();
    // Lays out every active root canvas.
    static void ForceUpdateCanvases();
    // Active, enabled root canvases, back to front (ascending sortingOrder).
    static void RootCanvases(std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* rect_ = nullptr;
    int order_ = 0;
    static inline std::vector<Canvas*> all_;
    static inline int nextOrder_ = 0;
};
