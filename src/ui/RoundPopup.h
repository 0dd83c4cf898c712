#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/InvokeHandle.h"

class Transform;

// The waiting indicator: a turning ring over a dimmed screen, hidden again after 30 s of game
// time at the latest.
class RoundPopup : public Component {
public:
    static constexpr float kLongestSeconds = 30.0f;
    static constexpr float kTurnDegreesPerSecond = 300.0f;  // real time

    Ref<Transform> ring;  // turned while shown

    // Nothing without a shared canvas.
    static void Show();
    static void Hide();

    void ToShow();
    void ToHide();

protected:
    void Update() override;

private:
    InvokeHandle hide_;
};
