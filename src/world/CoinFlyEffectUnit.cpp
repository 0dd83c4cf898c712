/*
 * Spawns a coin on the effect layer and flies it to the HUD's coin mark with two tweens, one for
 * scale and one for the jump. Create places and activates the copy before Fly reads its position.
 * The jump's completion callback pulses the HUD mark and destroys the coin, so each flight cleans
 * up after itself. Both tweens ignore time scaling.
 */
#include "world/CoinFlyEffectUnit.h"

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/UIFeedback.h"

GameObject* CoinFlyEffectUnit::Create(const glm::vec3& position) {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !canvas->effectPanel || !canvas->effectPanel->coinFly) {
        return nullptr;
    }
    EffectPanel& layer = *canvas->effectPanel;
    GameObject* coin = layer.scene().Instantiate(*layer.coinFly, &layer.transform());
    if (coin == nullptr) {
        return nullptr;
    }
    // Position and scale are set before Fly, since the jump starts from this position and the
    // growth to 1.2 from this scale.
    coin->transform().SetPosition(position);
    coin->transform().SetLocalScale(glm::vec3(1.0f));
    coin->SetActive(true);
    if (CoinFlyEffectUnit* unit = coin->GetComponent<CoinFlyEffectUnit>()) {
        unit->Fly();
    }
    UIFeedback::PlaySound("金币");
    return coin;
}

void CoinFlyEffectUnit::Fly() {
    Transform& t = transform();
    Tweens::Scale(t, 1.2f, 0.1f).SetEase(Ease::InSine).SetUnscaledTime();

    // Without a HUD coin mark the target stays the coin's own position: it hops in place and is
    // still destroyed at the end.
    glm::vec3 target = t.position();
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->gamePanel && canvas->gamePanel->hudPane &&
        canvas->gamePanel->hudPane->coinMark) {
        target = canvas->gamePanel->hudPane->coinMark->transform().position();
    }
    // The effect layer is drawn in screen pixels: the arc is scaled to the canvas.
    const float scale =
        canvas != nullptr && canvas->canvas != nullptr ? canvas->canvas->scaleFactor() : 1.0f;
    // A draw of 0.5 at canvas scale 2 gives 0.5 * 300 * 2 = 300 pixels; a negative draw bends the
    // arc the other way.
    const float height = Random::Range(-1.0f, 1.0f) * kArcPixels * scale;
    const float duration = Random::Range(0.8f, 1.0f);
    Tweens::Jump(t, target, height, 1, duration)
        .SetEase(Ease::InSine)
        .SetUnscaledTime()
        .OnComplete([self = Ref<CoinFlyEffectUnit>(this)] {
            if (!self) {
                return;
            }
            // The canvas is looked up again on landing, because the HUD may have gone during the
            // flight.
            GameCanvas* c = GameCanvas::Instance();
            if (c != nullptr && c->gamePanel && c->gamePanel->hudPane) {
                c->gamePanel->hudPane->CoinMarkScaleAction();
            }
            self->scene().Destroy(self->gameObject());
        });
}
