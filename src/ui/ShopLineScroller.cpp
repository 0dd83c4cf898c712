#include "ui/ShopLineScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// Below this speed (canvas units a second) a glide is over.
constexpr float kRestSpeed = 1.0f;

}  // namespace

void ShopLineScroller::Awake() {
    viewport_ = GetComponent<RectTransform>();
}

bool ShopLineScroller::Local(const glm::vec2& screen, const Camera* camera, float& x) const {
    glm::vec2 local{0.0f};
    if (!viewport_ || !viewport_->ScreenPointToLocalPoint(screen, camera, local)) {
        return false;
    }
    x = local.x;
    return true;
}

float ShopLineScroller::offset() const {
    return content ? content->anchoredPosition().x : 0.0f;
}

float ShopLineScroller::minOffset() const {
    if (!content || !viewport_) {
        return 0.0f;
    }
    return std::min(0.0f, viewport_->rect().width() - content->rect().width());
}

void ShopLineScroller::SetOffset(float x) {
    if (!content) {
        return;
    }
    if (!std::isfinite(x)) {
        x = 0.0f;
    }
    const glm::vec2 at = content->anchoredPosition();
    content->SetAnchoredPosition({std::clamp(x, minOffset(), 0.0f), at.y});
}

void ShopLineScroller::ScrollIntoView(float left, float right) {
    if (!viewport_ || !content) {
        return;
    }
    constexpr float kRoom = 24.0f;
    const float seen = viewport_->rect().width();
    float at = offset();
    if (right + at > seen - kRoom) {
        at = seen - kRoom - right;
    }
    if (left + at < kRoom) {
        at = kRoom - left;
    }
    velocity_ = 0.0f;
    SetOffset(at);
}

void ShopLineScroller::OnEnable() {
    // The shop opens with nothing gliding.
    velocity_ = 0.0f;
    dragging_ = false;
    slid_ = false;
}

void ShopLineScroller::OnBeginDrag(const PointerEventData& data) {
    // From where the finger went down, so the row keeps under it through the drag threshold.
    if (!Local(data.pressPosition, data.pressEventCamera, pressLocal_)) {
        return;
    }
    dragging_ = true;
    slid_ = true;
    startOffset_ = offset();
    lastOffset_ = startOffset_;
    velocity_ = 0.0f;
    OnDrag(data);
}

void ShopLineScroller::OnDrag(const PointerEventData& data) {
    float now = 0.0f;
    if (!dragging_ || !Local(data.position, data.pressEventCamera, now)) {
        return;
    }
    SetOffset(startOffset_ + (now - pressLocal_));
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        // Smoothed, so one uneven frame does not fling the row.
        const float speed = (offset() - lastOffset_) / dt;
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    lastOffset_ = offset();
    lastMoveFrame_ = Time::frameCount();
}

void ShopLineScroller::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ShopLineScroller::Update() {
    if (dragging_) {
        // A finger held still lets the speed die down, so lifting it does not glide.
        if (lastMoveFrame_ != Time::frameCount()) {
            velocity_ *= std::pow(decelerationRate, Time::unscaledDeltaTime() * 4.0f);
        }
        return;
    }
    if (std::fabs(velocity_) < kRestSpeed) {
        velocity_ = 0.0f;
        if (offset() < minOffset()) {
            SetOffset(offset());  // the screen grew wider: the row's end comes back to its edge
        }
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const float before = offset();
    SetOffset(before + velocity_ * dt);
    if (offset() == minOffset() || offset() == 0.0f) {
        velocity_ = 0.0f;  // an end stops the glide
        return;
    }
    velocity_ *= std::pow(decelerationRate, dt);
}
