/*
 * Flashes the full-screen picture by running two things side by side: a tween that fades the alpha
 * from 0.5 to 0, and a delayed Hide of the same length. Each flash restarts both.
 */
#include "ui/LightShakePopup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "ui/PublicCanvas.h"
#include "world/ReduceMotion.h"

void LightShakePopup::Show() {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas != nullptr && canvas->lightShakePopup) {
        canvas->lightShakePopup->ToShow();
    }
}

void LightShakePopup::ToShow() {
    if (ReduceMotion::On()) {
        return;  // no flash while the farm is kept still
    }
    gameObject().SetActive(true);
    Image* flash = lightShake.Get();
    if (flash == nullptr) {
        return;
    }
    // The new tween reads the picture's alpha through its getter, so setting it first makes a
    // repeated flash begin at 0.5 and not at what the last fade had reached.
    flash->SetColor(flash->color().WithAlpha(0.5f));
    fade_.Kill();
    const Ref<Image> image(flash);
    fade_ = Tweens::To(
                *flash, [image] { return image ? image->color().a : 0.0f; },
                [image](float alpha) {
                    if (image) {
                        image->SetColor(image->color().WithAlpha(alpha));
                    }
                },
                0.0f, kFadeSeconds)
                .SetEase(Ease::InQuad)
                .SetAutoKill(false);
    // A Hide still waiting from an earlier flash would cut this one short: 0.5 s after the first,
    // it would last only 0.3 s.
    CancelInvoke();
    Invoke(
        [self = Ref<LightShakePopup>(this)] {
            if (self) {
                self->Hide();
            }
        },
        kFadeSeconds);
}

void LightShakePopup::Hide() {
    gameObject().SetActive(false);
}
