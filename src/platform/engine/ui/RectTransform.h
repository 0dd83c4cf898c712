#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"

class Camera;
class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle. The anchors (min, max) are
// fractions of the parent's rectangle; the pivot is a fraction of this rectangle; the anchored
// position is the pivot's offset from the anchor reference point (the anchors' pivot-weighted
// point); the size delta is what the rectangle is larger than the anchors' span. With both anchors
// equal, the size delta is simply the size.
//
// It sits beside the object's Transform: the layout writes the pivot's place into the Transform's
// local x and y (z is left alone), and the Transform's local scale and rotation turn and scale the
// rectangle about its pivot. Moving the Transform's local position directly (a tween does) moves
// the anchored position with it. Children of an element are drawn after it, in sibling order.
//
// Units are canvas units; a root canvas maps them to the screen (see Canvas).
class RectTransform final : public Component {
public:
    struct Rect {
        glm::vec2 min{0.0f};  // bottom left, relative to the pivot
        glm::vec2 size{0.0f};
        glm::vec2 max() const { return min + size; }
        glm::vec2 center() const { return min + size * 0.5f; }
        float width() const { return size.x; }
        float height() const { return size.y; }
        bool Contains(const glm::vec2& p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const;
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const glm::vec2& value);
    void SetAnchorMax(const glm::vec2& value);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    // Changes the pivot without moving the anchored position (the rectangle moves).
    void SetPivot(const glm::vec2& value);
    void SetAnchoredPosition(const glm::vec2& value);
    void SetSizeDelta(const glm::vec2& value);
    // Sets the size along one axis (0 = width, 1 = height) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the parent: anchors 0..1, no size delta, anchored position zero.
    void StretchToParent();

    // The rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec3, 4> GetLocalCorners() const;

    // The parent object's RectTransform, if any.
    RectTransform* parentRect() const;
    // The nearest Canvas on this object or above it (nullptr outside a canvas).
    Canvas* canvas() const;

    // A screen point (pixels, bottom-left origin) -> this rectangle's local point, through the
    // camera that shows the canvas (nullptr for a canvas drawn straight onto the screen).
    // False when the screen ray misses the rectangle's plane.
    bool ScreenPointToLocalPoint(const glm::vec2& screen, const Camera* camera,
                                 glm::vec2& local) const;
    // Whether a screen point falls inside this rectangle.
    bool ContainsScreenPoint(const glm::vec2& screen, const Camera* camera) const;
    // A world point -> screen pixels through the canvas's camera (or straight for none).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);

    // Writes the pivot's place into the Transform from the current parent rectangle (the
    // canvas's layout pass calls it top-down each frame; setters call it themselves).
    void Apply();

    // The rectangle worked out afresh from the parents up, as rect() was before it was kept:
    // for checks that the kept one is never stale.
    Rect RectWorkedOut() const;

    ~RectTransform() override;

    // Something a rectangle's size depends on changed (a size, anchors or pivot, a root
    // canvas's size, a rectangle gone): every kept rectangle is worked out again when asked.
    // Setters call it when they change something; the hierarchy's changes reach it through the
    // UI registry.
    static void SizesChanged() { ++sizesVersion_; }

private:
    friend class Canvas;

    glm::vec2 AnchorReference() const;
    // The kept parent and rectangle, worked out again after anything they depend on changed.
    void Refresh() const;

    struct Kept {
        std::uint64_t sizes = 0;
        std::uint64_t hierarchy = 0;
        RectTransform* parent = nullptr;
        Rect rect;
    };
    mutable Kept kept_;
    static inline std::uint64_t sizesVersion_ = 1;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // What the last Apply wrote and the reference it used, to notice direct Transform moves.
    glm::vec2 lastLocal_{0.0f};
    glm::vec2 lastReference_{0.0f};
    bool drivenByCanvas_ = false;  // a root canvas places itself
};
