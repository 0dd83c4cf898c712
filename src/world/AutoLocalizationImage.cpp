/*
 * Picks the sprite once in Start, so a later language change leaves the picture as it is.
 */
#include "world/AutoLocalizationImage.h"

#include "platform/engine/l10n/Localization.h"
#include "platform/engine/ui/Image.h"

void AutoLocalizationImage::Start() {
    if (Image* image = GetComponent<Image>()) {
        image->sprite =
            Localization::CurrentLanguage() == Localization::kEnglish ? enSprite : cnSprite;
    }
}
