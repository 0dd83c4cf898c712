/*
 * Drives a panel's show and hide from one number, shown_, which the tween, Step and the immediate
 * paths all write through SetShown. Show and Hide set the state, then Animate starts a tween
 * towards 1 or 0, and Finish returns to Idle and deactivates the object after a hide. The state
 * must be set before SetShown or Animate, since both read it to choose the scale or duration.
 */
#include "platform/engine/ui/UIView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Easing.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"

CanvasGroup* UIView::Group() {
    if (!fade) {
        return nullptr;
    }
    if (CanvasGroup* g = group_.Get()) {
        return g;
    }
    // Reached when the cached reference yields nothing: an existing group is reused before a new
    // one is added, and the result is cached for the next step.
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (g == nullptr) {
        g = &gameObject().AddComponent<CanvasGroup>();
    }
    group_ = g;
    return g;
}

void UIView::Show(bool animated) {
    hidden_ = false;
    const bool animate = animated && (fade || scale) && showDuration > 0.0f;
    // The old tween has to stop first, or it would go on writing shown_ against the new animation.
    tween_.Kill();
    state_ = animate ? State::Showing : State::Idle;
    gameObject().SetActive(true);
    if (animate) {
        SetShown(0.0f);
        Animate(1.0f);
    } else {
        SetShown(1.0f);
    }
}

void UIView::Hide(bool animated) {
    const bool animate =
        animated && (fade || scale) && hideDuration > 0.0f && gameObject().activeInHierarchy();
    tween_.Kill();
    if (!animate) {
        // Idle is set before the deactivation so that OnDisable finds no animation to cancel.
        state_ = State::Idle;
        hidden_ = true;
        gameObject().SetActive(false);
        return;
    }
    // From where a running show or hide got to.
    const float from = state_ == State::Idle ? 1.0f : shown_;
    state_ = State::Hiding;
    // Set as the hide begins, so IsShown is already false while the object is still active and
    // animating.
    hidden_ = true;
    SetShown(from);
    Animate(0.0f);
}

bool UIView::IsShown() const {
    return gameObject().activeSelf() && !hidden_;
}

float UIView::progress() const {
    switch (state_) {
        case State::Showing:
            return shown_;
        case State::Hiding:
            return 1.0f - shown_;
        case State::Idle:
            break;
    }
    return 1.0f;
}

void UIView::Animate(float target) {
    const float full = state_ == State::Showing ? showDuration : hideDuration;
    // Scales the time by the distance left: hiding from 0.5 with a hideDuration of 0.2 takes 0.1
    // seconds.
    const float duration = full * std::fabs(target - shown_);
    // The tween is bound to this view: it dies with it, so its calls never outlive it.
    tween_ =
        Tweens::To(
            *this, [this] { return shown_; }, [this](float t) { SetShown(t); }, target, duration)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .OnComplete([this] { Finish(); });
    if (!tween_) {
        // No engine runs the tweens (a tool building a scene): show the end at once.
        SetShown(target);
        Finish();
    }
}

void UIView::SetShown(float t) {
    shown_ = std::clamp(t, 0.0f, 1.0f);
    const float look = Easing::Evaluate(Ease::OutQuad, shown_);
    if (CanvasGroup* g = Group()) {
        g->SetAlpha(look);
    }
    if (scale) {
        const float from = state_ == State::Hiding ? hideScaleTo : showScaleFrom;
        // At shown_ 0.5 OutQuad gives 0.75, so a start scale of 0.8 yields 0.8 + 0.2 * 0.75 =
        // 0.95. At full look the result is 1 whichever start scale was picked.
        transform().SetLocalScale(glm::vec3{from + (1.0f - from) * look});
    }
}

void UIView::Step(float realSeconds) {
    if (state_ == State::Idle) {
        return;
    }
    const bool showing = state_ == State::Showing;
    const float target = showing ? 1.0f : 0.0f;
    const float full = showing ? showDuration : hideDuration;
    // A duration of zero or less counts as a whole step, which ends the animation in this call.
    const float delta = full > 0.0f ? realSeconds / full : 1.0f;
    tween_.Kill();
    SetShown(showing ? shown_ + delta : shown_ - delta);
    // Exact comparison works because SetShown clamps to exactly 0 or 1 once the step reaches or
    // passes the end.
    if (shown_ == target) {
        Finish();
    } else {
        Animate(target);
    }
}

void UIView::Finish() {
    // Kept because the state is reset before the deactivation below, which would otherwise make
    // OnDisable treat this as an interrupted animation.
    const State ended = state_;
    state_ = State::Idle;
    tween_ = {};
    if (ended == State::Hiding) {
        SetShown(1.0f);  // leaves the panel looking shown for its next Show
        gameObject().SetActive(false);
    }
}

void UIView::OnDisable() {
    // Deactivated from outside while animating: the animation is over.
    if (state_ != State::Idle) {
        tween_.Kill();
        state_ = State::Idle;
        SetShown(1.0f);
    }
}
