#include "ui/AnimalSellPanel.h"

#include "economy/DataManager.h"
#include "economy/PlayStatistics.h"
#include "economy/PlayerDataManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsHelper.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/UIFeedback.h"

void AnimalSellPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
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
