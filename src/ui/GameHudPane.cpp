/*
 * Keeps the HUD's figures and buttons in step with the game. Coins arrive through a wallet
 * listener, while Update polls the rest and rewrites a text when the value it was made from
 * differs from the remembered one. The speed is also rewritten on request through the static
 * ReflashProduceSpeed, which finds the HUD through the canvas. The subscription follows the
 * component's enabled state, and a zero listener id means that none is held. The button handlers
 * open their panel if there is one and then play the click.
 */
#include "ui/GameHudPane.h"

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "events/GuideHintManager.h"
#include "numbers/AmountText.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/AnimalSellPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "ui/SeedHelpPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopPanel.h"
#include "ui/UIFeedback.h"
#include "visitors/NPCBuffGroupManager.h"
#include "world/CameraController.h"
#include "world/ReduceMotion.h"
#include "world/ShopPositionPoint.h"

void GameHudPane::Start() {
    WriteCoins(PlayerDataManager::PlayerCoins());
    // A second attempt for a HUD that was enabled before the wallet existed; if OnEnable has
    // already subscribed, this does nothing.
    Subscribe();
    ReflashSpeedUI();
}

void GameHudPane::WriteCoins(const std::string& coins) {
    if (coinText) {
        coinText->SetText(AmountText::Show(coins));
    }
    // Recorded even without a coin text, otherwise Update would see an old notation and rewrite
    // the figures on each frame.
    notationShown_ = AmountText::version();
}

void GameHudPane::Update() {
    if (notationShown_ != AmountText::version()) {
        // Another notation: every figure is written again in it.
        WriteCoins(PlayerDataManager::PlayerCoins());
        ReflashSpeedUI();
        // The seed amount itself has not changed, so clearing the flag is what makes the check
        // just below write it again in this same frame.
        seedsShown_ = false;
    }
    const std::string& seeds = PlayerDataManager::PlayerSeeds();
    // The flag covers the first frame: an empty seed string would equal the initial shownSeeds_
    // and leave the text unwritten.
    if (seedText && (!seedsShown_ || seeds != shownSeeds_)) {
        shownSeeds_ = seeds;
        seedsShown_ = true;
        seedText->SetText(AmountText::Show(seeds));
    }
    // The button floats over the shop's marker as the camera moves (no marker: it keeps its
    // place).
    GameCanvas* canvas = GameCanvas::Instance();
    ShopPositionPoint* shopPoint = ShopPositionPoint::Instance();
    if (shopPoint != nullptr && shopButton && canvas != nullptr) {
        // The position is in canvas-local units, so it is right only while the button is centred
        // in a parent that covers the whole canvas.
        shopButton->SetAnchoredPosition(canvas->WorldToUIPoint(shopPoint->transform().position()));
    }
    if (const std::string_view buff = NPCBuffGroupManager::BuffMultiply(); buff != shownBuff_) {
        shownBuff_ = buff;
        ReflashSpeedUI();
    }
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (sellAnimalButton) {
        bool sixthOpen = false;
        // Index 5 exists only from six units on; with five or fewer, or without a manager, the
        // sell button stays hidden.
        if (group != nullptr && group->unitList.size() > kSellFieldIndex) {
            const Ref<FieldUnit>& sixth = group->unitList[kSellFieldIndex];
            sixthOpen = sixth && sixth->fieldData != nullptr && sixth->fieldData->IsOpen();
        }
        if (sellAnimalButton->gameObject().activeSelf() != sixthOpen) {
            sellAnimalButton->gameObject().SetActive(sixthOpen);
        }
    }
    if (shopRedPoint) {
        // The first offer is affordable, or the helper points into the shop at another one.
        const bool canBuy = DataManager::ShopCanBuy() || GuideHintManager::PointsIntoShop();
        if (shopRedPoint->activeSelf() != canBuy) {
            shopRedPoint->SetActive(canBuy);
        }
    }
    if (shopButton) {
        // Hidden during the upgrade mode; without a field manager there is no such mode, so the
        // button shows.
        const bool show = group == nullptr || !group->isUpdateMode;
        if (shopButton->gameObject().activeSelf() != show) {
            shopButton->gameObject().SetActive(show);
        }
    }
}

// Reads the current speed from the field manager at the moment of the call, so callers must change
// the state first and call this afterwards. Without a manager it writes "0/s".
void GameHudPane::ReflashSpeedUI() {
    if (!speedText) {
        return;
    }
    FieldGroupManager* group = FieldGroupManager::Instance();
    const std::string speed =
        group != nullptr ? AmountText::Show(group->produceSpeedStringNumber()) : "0";
    speedText->SetText(speed + "/s");
}

// GameCanvas installs this as the economy's hook, so it can be called before the panel or the HUD
// is set, and then it does nothing.
void GameHudPane::ReflashProduceSpeed() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->gamePanel && canvas->gamePanel->hudPane) {
        canvas->gamePanel->hudPane->ReflashSpeedUI();
    }
}

// Each call restarts the pulse from normal size, so coins landing in quick succession do not stack
// their scales.
void GameHudPane::CoinMarkScaleAction() {
    if (!coinMark || ReduceMotion::On()) {
        return;
    }
    // The cut-short pulse is ended, not just paused: a paused tween stays in the tween manager
    // (stepped over every frame) for as long as the icon lives.
    if (coinMarkTweener) {
        coinMarkTweener.Kill();
    }
    Transform& icon = coinMark->transform();
    // A pulse cut short may leave the icon at, say, 1.1; without this reset the new one would
    // start from there and swing back to 1.1 instead of 1.
    icon.SetLocalScale(glm::vec3(1.0f));
    // Two yoyo loops of 0.1 s: up to 1.2, then back to 1, 0.2 s in all, in real time even when the
    // game's time is scaled.
    coinMarkTweener = Tweens::Scale(icon, 1.2f, 0.1f)
                          .SetEase(Ease::InOutSine)
                          .SetLoops(2, LoopType::Yoyo)
                          .SetUnscaledTime();
}

void GameHudPane::ShopButton() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->shopPanel) {
        canvas->shopPanel->Show();
    }
    UIFeedback::PlaySound("按钮");
}

void GameHudPane::SeedHelpButton() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->seedHelpPanel) {
        canvas->seedHelpPanel->Show();
    }
    UIFeedback::PlaySound("按钮");
}

void GameHudPane::SellAnimalButton() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->animalSellPanel) {
        canvas->animalSellPanel->Show();
    }
    UIFeedback::PlaySound("按钮");
}

void GameHudPane::SettingsButton() {
    SettingsPanel::Show();
    UIFeedback::PlaySound("按钮");
}

void GameHudPane::ChangeCameraButton() {
    if (CameraController* camera = CameraController::Instance()) {
        camera->ChangeNormalCamera();
    }
    UIFeedback::PlaySound("按钮");
}

// Safe to repeat: a listener already held, or no wallet yet, ends it at once, so one HUD does not
// register twice.
void GameHudPane::Subscribe() {
    PlayerDataManager* wallet = PlayerDataManager::Instance();
    if (wallet == nullptr || listener_ != 0) {
        return;
    }
    wallet_ = wallet;
    // The callback tests its Ref before use, so a coin change announced after the HUD is gone
    // writes nothing.
    listener_ =
        wallet->AddCoinsChangeListener([self = Ref<GameHudPane>(this)](const std::string& coins) {
            if (self) {
                self->WriteCoins(coins);
            }
        });
}

void GameHudPane::OnEnable() {
    // Hidden and shown again: the coins may have changed meanwhile, unheard.
    if (listener_ == 0 && PlayerDataManager::Instance() != nullptr) {
        WriteCoins(PlayerDataManager::PlayerCoins());
    }
    Subscribe();
}

void GameHudPane::Unsubscribe() {
    // Removal goes to the wallet that issued the id, not to the current instance, which may be a
    // different one; the Ref is tested in case that wallet went first.
    if (listener_ != 0 && wallet_) {
        wallet_->RemoveCoinsChangeListener(listener_);
    }
    // Zero lets OnEnable subscribe again and turns the second call, from OnDestroy after
    // OnDisable, into a no-op.
    listener_ = 0;
    wallet_.Reset();
}

void GameHudPane::OnDisable() {
    Unsubscribe();
}

void GameHudPane::OnDestroy() {
    Unsubscribe();
}
