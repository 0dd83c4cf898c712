/*
 * Checks once at Start and hides for every language but Chinese, not just English.
 */
#include "world/EnglishHide.h"

#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"

void EnglishHide::Start() {
    if (Localization::CurrentLanguage() != Localization::kChinese) {
        gameObject().SetActive(false);
    }
}
