/*
 * Switches its object off by build flag; the flag's first read may throw.
 */
#include "services/UnBusinessHide.h"

#include "platform/engine/object/GameObject.h"
#include "services/VelmoraConfig.h"

void UnBusinessHide::Awake() {
    if (!VelmoraConfig::isBusiness()) {
        gameObject().SetActive(false);
    }
}
