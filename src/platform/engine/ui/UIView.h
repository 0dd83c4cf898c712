#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class CanvasGroup;

// Shows and hides a panel: at once, or with its animation (a fade of the panel's CanvasGroup, a
// scale up from showScaleFrom, or both; either can be off). The panel's object is active exactly
// while it is shown: Show activates it before the show animation, Hide deactivates it when the
// hide animation ends (at once when not animated). IsShowAnimationRunning tells whether the show
// animation still plays, which panels wait for before they type their lines. A view with no
// animation (both off, or a zero duration) finishes in the call. The animation is a value tween
// of the tween library (stepped in the Tweens phase), on real time, so it keeps its pace while
// the game runs faster.
//
// The tween moves how far the panel is shown, 0 (hidden look) to 1 (shown look), linearly in
// time; the look is OutQuad of it. A hide during the show goes back from where the show got to,
// taking the part of hideDuration that is left.
class UIView final : public Component {
public:
    bool fade = true;
    bool scale = true;
    float showDuration = 0.25f;
    float hideDuration = 0.2f;
    float showScaleFrom = 0.8f;  // local scale at the start of the show animation
    float hideScaleTo = 0.8f;    // local scale at the end of the hide animation

    void Show(bool animated = true);
    void Hide(bool animated = true);
    bool IsShown() const;  // shown or being shown (its object active and not hiding)
    bool IsShowAnimationRunning() const { return state_ == State::Showing; }
    bool IsHideAnimationRunning() const { return state_ == State::Hiding; }
    // 0 to 1 through the running animation (1 when none runs).
    float progress() const;

    // Advances the running animation by that much real time at once (its tween goes on from
    // there); the tween steps it every frame without this.
    void Step(float realSeconds);

protected:
    void OnDisable() override;

private:
    enum class State { Idle, Showing, Hiding };

    CanvasGroup* Group();
    // Runs the animation from the current point to `target` (1 shown, 0 hidden).
    void Animate(float target);
    void SetShown(float t);
    void Finish();

    State state_ = State::Idle;
    float shown_ = 1.0f;  // how far the look is shown, 0..1 (linear in time)
    bool hidden_ = false;
    Ref<CanvasGroup> group_;
    TweenHandle tween_;
};
