/*
 * Switches the coin template off on waking, if one is set.
 */
#include "ui/EffectPanel.h"

#include "platform/engine/object/GameObject.h"

void EffectPanel::Awake() {
    if (coinFly) {
        coinFly->SetActive(false);
    }
}
