/*
 * Shows, as percentages, what one seed adds to the output and what all the seeds held add
 * together. Show opens the panel and then writes both figures from SeedPercent and the current
 * seed count, so they are as fresh as the last Show.
 */
#include "ui/SeedHelpPanel.h"

#include <cmath>
#include <string>

#include "economy/PlayerDataManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "ui/UIFeedback.h"

void SeedHelpPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

int SeedHelpPanel::SeedPercent() {
    // In 32-bit float, as the rate is kept: 0.02f × 100 rounds to exactly 2.
    const float percent = PlayerDataManager::shopSeedPer() * 100.0f;
    if (!std::isfinite(percent) || percent <= 0.0f) {
        return 0;
    }
    // Keeps the cast below inside the range of int; converting a larger float would be undefined
    // behaviour.
    if (percent >= 2.0e9f) {
        return 2'000'000'000;
    }
    return static_cast<int>(std::ceil(percent));
}

void SeedHelpPanel::Show() {
    if (uiView != nullptr) {
        uiView->Show(true);
    } else {
        gameObject().SetActive(true);
    }
    const std::string p = std::to_string(SeedPercent());
    if (addPerText) {
        addPerText->SetText(AmountText::Show(p) + "%");
    }
    // The seed count is a decimal string and is multiplied as one: 150 seeds at 2 percent give
    // 300, shown with a percent sign.
    if (currentText) {
        const std::string total =
            StringMath::GetStringMultiply(PlayerDataManager::PlayerSeeds(), p);
        currentText->SetText(AmountText::Show(total) + "%");
    }
}

void SeedHelpPanel::Hide() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
    UIFeedback::PlaySound("按钮");
}
