#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/time/Coroutine.h"

class UIView;

// The full-screen cover that hides the scene's reload when a new farm cycle begins.
class ChangeScenePane : public Component {
public:
    UIView* uiView = nullptr;

    // Covers the screen, then reloads the scene once the cover's show animation is over.
    void ReplayScene();
    // Covers at once, uncovers with the animation 0.1 s (game time) later.
    void StartShow();

    static constexpr float kUncoverDelay = 0.1f;

protected:
    void Awake() override;

private:
    Coroutine ReloadWhenCovered();
};
