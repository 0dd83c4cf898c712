/*
 * Polls GuideHintManager every frame and mirrors it on screen: the card is active while there is a
 * line, and the hand while there is a visitor to point at. The last typed key and language are
 * kept even while the card is hidden, which is how Update tells a new line from a returning one.
 */
#include "ui/GuideHintPane.h"

#include "events/GuideHintManager.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITweens.h"
#include "ui/GameCanvas.h"
#include "visitors/NPCController.h"

void GuideHintPane::Update() {
    const GuideHintManager* hints = GuideHintManager::Instance();
    const std::string_view key = hints != nullptr ? hints->line() : std::string_view();
    if (card && card->activeSelf() != !key.empty()) {
        card->SetActive(!key.empty());
    }
    if (!key.empty() && lineText &&
        (key != shownKey_ || shownLanguage_ != Localization::CurrentLanguage())) {
        // A new line is typed out as the helper speaks; the same line back after a swipe or a
        // panel stays as it was.
        shownKey_ = std::string(key);
        shownLanguage_ = Localization::CurrentLanguage();
        std::string text(Localization::GetText(shownKey_));
        // The time is taken from the translated text, not the key, so the pace is the same in each
        // language: 40 characters take 2 s.
        const float seconds = static_cast<float>(RichText::CodePointCount(text)) / kCharsPerSecond;
        // Ends a line still being typed, so two tweens do not write to the same text.
        typing_.Kill();
        typing_ = UITweens::Typewriter(*lineText, std::move(text), seconds).SetUnscaledTime();
    }

    if (!visitorHand) {
        return;
    }
    // The visitor is asked for only when the manager says it is in front; otherwise the null
    // pointer hides the hand.
    const NPCController* walker =
        hints != nullptr && hints->VisitorOnFront() ? hints->visitor() : nullptr;
    const GameCanvas* canvas = GameCanvas::Instance();
    const bool show = walker != nullptr && canvas != nullptr;
    if (visitorHand->gameObject().activeSelf() != show) {
        visitorHand->gameObject().SetActive(show);
    }
    if (show) {
        // Lifted in world space before projection, so the hand stays at the same height on the
        // visitor whatever the camera's distance.
        const glm::vec3 chest = walker->transform().position() + glm::vec3(0.0f, visitorLift, 0.0f);
        visitorHand->SetAnchoredPosition(canvas->WorldToUIPoint(chest));
    }
}
