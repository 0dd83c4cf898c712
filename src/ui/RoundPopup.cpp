/*
 * Shows and hides the waiting ring through the shared canvas; while it is up, Update turns the
 * ring and a delayed call waits to hide it.
 */
#include "ui/RoundPopup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "ui/PublicCanvas.h"

void RoundPopup::Show() {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas != nullptr && canvas->roundPopup) {
        canvas->roundPopup->ToShow();
    }
}

void RoundPopup::Hide() {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas != nullptr && canvas->roundPopup) {
        canvas->roundPopup->ToHide();
    }
}

void RoundPopup::ToShow() {
    gameObject().SetActive(true);
    CancelInvoke(hide_);  // shown again: the 30 s count from now
    // The delayed call checks a Ref instead of using a bare this, since the panel may be destroyed
    // within the 30 s.
    const Ref<RoundPopup> self(this);
    hide_ = Invoke(
        [self] {
            if (self) {
                self->ToHide();
            }
        },
        kLongestSeconds);
}

// The delayed call stays scheduled; the next ToShow cancels it, so it cannot cut a later wait
// short.
void RoundPopup::ToHide() {
    gameObject().SetActive(false);
}

void RoundPopup::Update() {
    if (Transform* turning = ring.Get()) {
        turning->Rotate({0.0f, 0.0f, -kTurnDegreesPerSecond * Time::unscaledDeltaTime()});
    }
}
