#include "ui/AnimalSellPanel.h"

#include <optional>

#include "economy/DataManager.h"
#include "economy/PlayStatistics.h"
#include "economy/PlayerDataManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsHelper.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/UIFeedback.h"

// A view that was already assigned is kept.
void AnimalSellPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

std::string AnimalSellPanel::CoinsStillNeeded() {
    const std::optional<std::string> left =
        StringMath::GetStringSub(DataManager::kCoinsPerSeed, DataManager::CurrentTotalCoins());
    return left.value_or("0");
}

void AnimalSellPanel::Show() {
    if (uiView != nullptr) {
        uiView->Show(true);
    } else {
        gameObject().SetActive(true);
    }
    const std::string gain = DataManager::CanGetSeedCount();
    if (seedText) {
        seedText->SetText("+" + AmountText::Show(gain));
    }
    if (valuePerText) {
        // Right after a sale every seed adds 2 % of output (worked out on the gain as the
        // mark notation shows it, then shown like every other amount).
        const std::string bonus =
            StringMathShow::GetMarkStringMultiply(StringMathShow::NumberToMarkString(gain), "2");
        valuePerText->SetText("+" + AmountText::ShowMark(bonus) + "%");
    }
    ReflashSellButton();
}

bool AnimalSellPanel::ReflashSellButton() {
    const std::string needed = CoinsStillNeeded();
    pays_ = needed == "0";
    recheckIn_ = kRecheckSeconds;
    shownLanguage_ = Localization::CurrentLanguage();
    if (sellButton) {
        sellButton->SetInteractable(pays_);
    }
    if (sellText) {
        if (pays_) {
            sellText->SetText(Localization::GetText(kSellText));
        } else {
            std::string caption(Localization::GetText(kNeedMoreText));
            if (const std::size_t at = caption.find("{0}"); at != std::string::npos) {
                caption.replace(at, 3, AmountText::Show(needed));
            }
            sellText->SetText(caption);
        }
    }
    return pays_;
}

void AnimalSellPanel::Update() {
    // Automatic fields keep earning while the panel is open: the sale may come to pay. Only
    // while it does not (a sum over the fields every half second, not every frame).
    // The caption is the panel's own text: it follows a change of language too.
    const bool relabel = shownLanguage_ != Localization::CurrentLanguage();
    if (pays_ && !relabel) {
        return;
    }
    recheckIn_ -= Time::unscaledDeltaTime();
    if (relabel || recheckIn_ <= 0.0f) {
        ReflashSellButton();
    }
}

void AnimalSellPanel::Hide() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
    UIFeedback::PlaySound("按钮");
}

void AnimalSellPanel::SellButton() {
    // The button is off while the sale brings nothing; should a press come anyway (the two
    // disagreeing for a frame), the farm is not wiped for no seed.
    if (!ReflashSellButton()) {
        return;
    }
    SellAllCoin();
    UIFeedback::PlaySound("按钮");
    AnalyticsHelper::EventCountAdd(kSellCountKey);
}

void AnimalSellPanel::SellAllCoin() {
    // The one act of the game that cannot be taken back: the save as it stood is kept beside
    // it first (save.db.before-sale), and the sale goes into the records.
    PlayerPrefs::KeepCopy(kBeforeSaleCopy);
    if (DataManager* economy = DataManager::Instance()) {
        PlayStatistics::RecordSale(DataManager::CanGetSeedCount(),
                                   PlayerDataManager::PlayerTotalCoins());
        economy->SellAllCoinToSeed();
    }
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->effectPanel && canvas->effectPanel->changeScenePane) {
        canvas->effectPanel->changeScenePane->ReplayScene();
    }
}
