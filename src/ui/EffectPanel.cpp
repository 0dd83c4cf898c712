#include "ui/EffectPanel.h"

#include "platform/engine/GameObject.h"

void EffectPanel::Awake() {
    if (coinFly) {
        coinFly->SetActive(false);
    }
}
