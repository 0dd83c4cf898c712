#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"

class RectTransform;

// Lets a finger slide a row of offers that is wider than the screen: the row follows the
// finger, glides on a little when let go, and stops at either end. It sits on the row's
// viewport, so a drag that starts on an offer or its button scrolls instead of buying (once a
// drag has begun there is no click).
class ShopLineScroller : public Component, public PointerHandler {
public:
    // The sliding row, a child of this object's rectangle, pivoted at its left edge.
    Ref<RectTransform> content;
    // Share of the glide's speed left after one second (a small value: the row soon stops).
    float decelerationRate = 0.02f;

    std::uint32_t pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // Where the row stands: 0 at its left end, down to minOffset() at its right end.
    float offset() const;
    float minOffset() const;
    void SetOffset(float x);
    // Slides the row (at once, its glide stopped) just so far that the part of it from `left`
    // to `right` (along the row, from its left end) is on screen, with a little room beside it.
    void ScrollIntoView(float left, float right);
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // A finger has slid the row since it was last shown.
    bool slidSinceShown() const { return slid_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The pointer in this rectangle's local units; false when it cannot be placed.
    bool Local(const glm::vec2& screen, const Camera* camera, float& x) const;

    Ref<RectTransform> viewport_;  // this object's rectangle
    bool dragging_ = false;
    bool slid_ = false;
    float pressLocal_ = 0.0f;
    float startOffset_ = 0.0f;
    float lastOffset_ = 0.0f;
    float velocity_ = 0.0f;
    int lastMoveFrame_ = -1;
};
