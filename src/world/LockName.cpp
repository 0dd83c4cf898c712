/*
 * Renames in Awake, and an empty showName changes nothing.
 */
#include "world/LockName.h"

#include "platform/engine/object/GameObject.h"

void LockName::Awake() {
    if (!showName.empty()) {
        gameObject().SetName(showName);
    }
}
