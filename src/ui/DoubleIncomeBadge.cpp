/*
 * Polls the buff posts every frame, switches the badge by whether a guest is there, and rewrites
 * the countdown only when the whole second differs from the one last written.
 */
#include "ui/DoubleIncomeBadge.h"

#include <cstdio>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "visitors/NPCBuffGroupManager.h"

void DoubleIncomeBadge::Update() {
    NPCBuffGroupManager* posts = NPCBuffGroupManager::Instance();
    const bool doubled = posts != nullptr && posts->npcCount > 0;
    if (badge && badge->activeSelf() != doubled) {
        badge->SetActive(doubled);
    }
    if (!doubled || !timeText) {
        // Forgets the written second, so the next stay writes its first value even if it equals
        // the last one shown.
        shownSeconds_ = -1;
        return;
    }
    const std::int64_t seconds = posts->LeftSeconds();
    if (seconds == shownSeconds_) {
        return;  // rewritten once a second
    }
    shownSeconds_ = seconds;
    const long long hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int rest = static_cast<int>(seconds % 60);
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    }
    timeText->SetText(text);
}
