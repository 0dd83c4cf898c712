/*
 * Decides once, in Start; setting androidHide later hides nothing here.
 */
#include "world/SystemHide.h"

#include "platform/engine/object/GameObject.h"

void SystemHide::Start() {
    if (androidHide) {
        gameObject().SetActive(false);
    }
}
