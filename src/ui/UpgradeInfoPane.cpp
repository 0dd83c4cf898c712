/*
 * Eases the strip each frame towards x = 0 in upgrade mode, and towards minus its own width
 * otherwise.
 */
#include "ui/UpgradeInfoPane.h"

#include <algorithm>

#include "economy/FieldGroupManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RectTransform.h"

void UpgradeInfoPane::Start() {
    rect = GetComponent<RectTransform>();
}

void UpgradeInfoPane::Update() {
    if (rect == nullptr) {
        return;
    }
    FieldGroupManager* group = FieldGroupManager::Instance();
    const bool mode = group != nullptr && group->isUpdateMode;
    const float target = mode ? 0.0f : -rect->rect().width();
    glm::vec2 pos = rect->anchoredPosition();
    // A 0.02 s frame covers 6% of the remaining way; the cap at 1 keeps a frame longer than a
    // third of a second from overshooting.
    pos.x += (target - pos.x) * std::min(1.0f, 3.0f * Time::deltaTime());
    rect->SetAnchoredPosition(pos);
}
