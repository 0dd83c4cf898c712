/*
 * Opens and closes a panel with an optional fade and scale. Show and Hide set the state and the
 * elapsed time, then Update feeds real time to Step, which applies the look and calls Finish at
 * the end. A Hide marks the panel hidden at once, so IsShown is false while the closing animation
 * still runs on an active object.
 */
#include "platform/engine/UIView.h"

#include <algorithm>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// Fast at first, then slowing: 0.5 gives 0.75.
float EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

CanvasGroup* UIView::Group() {
    if (!fade) {
        return nullptr;
    }
    CanvasGroup* g = GetComponent<CanvasGroup>();
    return g != nullptr ? g : &gameObject().AddComponent<CanvasGroup>();
}

void UIView::Show(bool animated) {
    hidden_ = false;
    const bool animate = animated && (fade || scale) && showDuration > 0.0f;
    state_ = animate ? State::Showing : State::Idle;
    elapsed_ = 0.0f;
    gameObject().SetActive(true);
    if (animate) {
        ApplyAt(0.0f);
    } else {
        ApplyAt(1.0f);
    }
}

void UIView::Hide(bool animated) {
    // A zero duration is kept out because progress() divides by it. An object inactive in the
    // hierarchy gets no Update to finish the animation, so it hides at once.
    const bool animate =
        animated && (fade || scale) && hideDuration > 0.0f && gameObject().activeInHierarchy();
    if (!animate) {
        state_ = State::Idle;
        hidden_ = true;
        gameObject().SetActive(false);
        return;
    }
    // A hide during the show starts from where the show got to.
    const float from = state_ == State::Showing ? progress() : 1.0f;
    state_ = State::Hiding;
    // Hiding runs the look backwards, as 1 - progress. A show at 0.3 with a hideDuration of 0.2
    // starts at 0.14 elapsed, which is progress 0.7 and so look 0.3 again.
    elapsed_ = (1.0f - from) * hideDuration;
    hidden_ = true;
    ApplyAt(from);
}

bool UIView::IsShown() const {
    return gameObject().activeSelf() && !hidden_;
}

float UIView::progress() const {
    switch (state_) {
        case State::Showing:
            return std::clamp(elapsed_ / showDuration, 0.0f, 1.0f);
        case State::Hiding:
            return std::clamp(elapsed_ / hideDuration, 0.0f, 1.0f);
        case State::Idle:
            break;
    }
    return 1.0f;
}

void UIView::ApplyAt(float t) {
    // t: 0 = hidden look, 1 = shown look.
    const float e = EaseOutQuad(std::clamp(t, 0.0f, 1.0f));
    if (CanvasGroup* g = Group()) {
        g->SetAlpha(e);
    }
    if (scale) {
        // Reads state_, so callers set the state first. From 0.8 with e at 0.75 the scale is 0.95;
        // at e = 1 it is 1 from either start.
        const float from = state_ == State::Hiding ? hideScaleTo : showScaleFrom;
        transform().SetLocalScale(glm::vec3{from + (1.0f - from) * e});
    }
}

void UIView::Step(float realSeconds) {
    if (state_ == State::Idle) {
        return;
    }
    elapsed_ += realSeconds;
    const float p = progress();
    ApplyAt(state_ == State::Showing ? p : 1.0f - p);
    if (p >= 1.0f) {
        Finish();
    }
}

void UIView::Finish() {
    const State ended = state_;
    // Goes idle before SetActive(false), so the OnDisable that follows finds no animation to end.
    state_ = State::Idle;
    if (ended == State::Hiding) {
        ApplyAt(1.0f);  // leaves the panel looking shown for its next Show
        gameObject().SetActive(false);
    }
}

void UIView::Update() {
    Step(Time::unscaledDeltaTime());
}

void UIView::OnDisable() {
    // Deactivated from outside while animating: the animation is over.
    if (state_ == State::Showing) {
        state_ = State::Idle;
        ApplyAt(1.0f);
    } else if (state_ == State::Hiding) {
        state_ = State::Idle;
        ApplyAt(1.0f);
    }
}
