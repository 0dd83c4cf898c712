#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/tween/TweenHandle.h"

class Transform;
class UIView;

// The full-screen cover that hides the scene's reload when a new farm cycle begins.
class ChangeScenePane : public Component {
public:
    UIView* uiView = nullptr;
    // The cover's title and picture, popped in as the cover comes up.
    Ref<Transform> art;

    // Covers the screen whole at once (the farm under it has just been reset: none of it may
    // show through), pops its title in, then reloads the scene once that is over.
    void ReplayScene();
    // Covers at once, uncovers with the animation 0.1 s (game time) later.
    void StartShow();

    static constexpr float kUncoverDelay = 0.1f;
    static constexpr float kArtPopSeconds = 0.35f;  // real time
    static constexpr float kArtFromScale = 0.6f;

protected:
    void Awake() override;

private:
    Coroutine ReloadWhenCovered();

    TweenHandle artPop_;
};
