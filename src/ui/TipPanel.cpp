/*
 * Runs the tip strip as a chain in which the end of one step starts the next: slide in, timed
 * wait, slide out, deactivate. slide_ holds the running tween and back_ the pending wait, so that
 * a new tip can stop either and begin the chain again from the hidden position.
 */
#include "ui/TipPanel.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/PublicCanvas.h"
#include "world/AutoLocalization.h"

void TipPanel::Show(LocalText content, float delayTime) {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas == nullptr || !canvas->tipPanel) {
        return;
    }
    canvas->tipPanel->ToShow(std::move(content), delayTime);
}

void TipPanel::ToShow(LocalText content, float backDelay) {
    gameObject().SetActive(true);
    if (showText) {
        AutoLocalization::Show(*showText, std::move(content));
    }
    // A new tip replaces the one on screen: its pending return must not cut this one short.
    CancelInvoke(back_);
    // Stopped before the strip is put back at hidePoint, or the old tween would go on moving it.
    slide_.Kill();
    if (!pane || !hidePoint || !showPoint) {
        return;
    }
    Transform& strip = pane->transform();
    strip.SetLocalPosition(hidePoint->localPosition());
    const Ref<TipPanel> self(this);
    slide_ = Tweens::LocalMove(strip, showPoint->localPosition(), kSlideSeconds)
                 .SetEase(Ease::Linear)
                 .SetUnscaledTime()
                 .OnComplete([self, backDelay] {
                     if (self) {
                         // The wait begins only once the strip has arrived: with the default delay
                         // a tip takes 0.3 + 3 + 0.3 = 3.6 seconds at normal game speed.
                         self->back_ = self->Invoke(
                             [self] {
                                 if (self) {
                                     self->ToBack();
                                 }
                             },
                             backDelay);
                     }
                 });
}

// Slides out from wherever the strip stands; without a pane or hidePoint the object is switched
// off at once.
void TipPanel::ToBack() {
    slide_.Kill();
    if (!pane || !hidePoint) {
        gameObject().SetActive(false);
        return;
    }
    const Ref<TipPanel> self(this);
    slide_ = Tweens::LocalMove(pane->transform(), hidePoint->localPosition(), kSlideSeconds)
                 .SetEase(Ease::Linear)
                 .SetUnscaledTime()
                 .OnComplete([self] {
                     if (self) {
                         self->gameObject().SetActive(false);
                     }
                 });
}

bool TipPanel::IsShowing() const {
    return gameObject().activeSelf();
}
