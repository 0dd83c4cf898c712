/*
 * Offers animals for one field at the amount chosen in the field group, and carries out the
 * purchase. Show binds the field and appears only if it is open; Reflash then works out the seed
 * count and price and stores both. UpGradeButton spends that stored pair without working it out
 * again, so Reflash must have run for the current coins, seeds and update type. After paying, it
 * has the whole group refreshed and plays the effects.
 */
#include "ui/FieldUpgradePane.h"

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/GameHudPane.h"
#include "ui/UIFeedback.h"
#include "world/AnimalInfo.h"
#include "world/AutoLocalization.h"

void FieldUpgradePane::Show(FieldUnit& unit) {
    fieldUnit = unit;
    const bool open = unit.fieldData != nullptr && unit.fieldData->IsOpen();
    // Activated before Reflash, so the pane is already on when its contents are filled in.
    gameObject().SetActive(open);
    if (open) {
        Reflash();
    }
}

void FieldUpgradePane::Reflash() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    FieldData& data = *fieldUnit->fieldData;
    FieldGroupManager* group = FieldGroupManager::Instance();
    const FieldGroupManager::UpdateType type =
        group != nullptr ? group->updateType : FieldGroupManager::UpdateType::One;
    switch (type) {
        case FieldGroupManager::UpdateType::One:
            addSeedCount_ = 1;
            payPrice_ = data.GetSeedPriceUnit(data.SeedCount());
            break;
        case FieldGroupManager::UpdateType::Ten:
            addSeedCount_ = 10;
            payPrice_ = data.GetCurrentNextIndexPrice(10);
            break;
        case FieldGroupManager::UpdateType::NextLevel:
            // Buys what the current level still lacks: with 25 needed and 10 already in it, 15.
            addSeedCount_ =
                FieldData::LevelNeedCount(data.CurrentLevel()) - data.CurrentLevelLeaveSeedCount();
            payPrice_ = data.GetNextLevelNeedPrice();
            break;
        case FieldGroupManager::UpdateType::Max:
            // Count and price are both filled in by the call.
            data.GetMaxAddIndexAndPrice(addSeedCount_, payPrice_);
            break;
    }
    if (seedCountText) {
        AutoLocalization::Show(
            *seedCountText,
            LocalText(kSeedCountCaption).WithFigure(AmountText::ShowCount(data.SeedCount())));
    }
    if (seedBar) {
        const int need = FieldData::LevelNeedCount(data.CurrentLevel());
        // The casts keep the fraction, which whole-number division would drop: 10 of 25 fills 0.4.
        // A level that needs nothing shows an empty bar.
        seedBar->SetFillAmount(need > 0 ? static_cast<float>(data.CurrentLevelLeaveSeedCount()) /
                                              static_cast<float>(need)
                                        : 0.0f);
    }
    if (addCountText) {
        addCountText->SetText(AmountText::ShowCount(addSeedCount_ == 0 ? 1 : addSeedCount_));
    }
    if (needCoinText) {
        needCoinText->SetText(AmountText::ShowMark(payPrice_));
    }
    if (upgradeButton) {
        // Having exactly the price is enough to enable the button.
        upgradeButton->SetInteractable(StringMathShow::CompareTwoMarkString(
                                           PlayerDataManager::PlayerCoinsMarkNumber(), payPrice_) >=
                                       0);
    }
    // An ID without a sprite in the list leaves the image as it was.
    if (animalImage && data.ID >= 0 && static_cast<std::size_t>(data.ID) < animalSprites.size()) {
        animalImage->sprite = animalSprites[static_cast<std::size_t>(data.ID)];
    }
    CreateAnimal();
}

GameObject* FieldUpgradePane::CopyAnimal() {
    return fieldUnit && animalPoint ? fieldUnit->CopyCurrentAnimal(*animalPoint) : nullptr;
}

// Keeps one standing copy while it exists, so the repeated calls from Reflash do not pile up
// animals at the point.
void FieldUpgradePane::CreateAnimal() {
    if (animal_) {
        return;
    }
    if (GameObject* copy = CopyAnimal()) {
        animal_ = *copy;
    }
}

// Throws a separate copy to a random spot up to 1 unit left or right of the pane. The jump and the
// shrinking both take 0.7 s, so it vanishes as it lands, and the standing animal is not touched.
void FieldUpgradePane::CreateAnimalFlyEffect() {
    GameObject* copy = CopyAnimal();
    if (copy == nullptr) {
        return;
    }
    Transform& t = copy->transform();
    const glm::vec3 target =
        transform().position() + glm::vec3(1.0f, 0.0f, 0.0f) * Random::Range(-1.0f, 1.0f);
    Tweens::Jump(t, target, 2.0f, 1, 0.7f).SetEase(Ease::Linear);
    // The callback holds a Ref and checks it, because the copy may be gone before the tween ends.
    Tweens::Scale(t, 0.0f, 0.7f).SetEase(Ease::InSine).OnComplete([obj = Ref<GameObject>(copy)] {
        if (obj) {
            obj->scene().Destroy(*obj);
        }
    });
}

void FieldUpgradePane::UpGradeEffect() {
    CreateAnimalFlyEffect();
    if (!seedCountText) {
        return;
    }
    Transform& t = seedCountText->transform();
    // Starts from full size even if an earlier pulse was still running. The two yoyo loops go from
    // 1 to 2 and back in 0.8 s.
    t.SetLocalScale(glm::vec3(1.0f));
    Tweens::Scale(t, 2.0f, 0.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([text = seedCountText] {
            if (text) {
                text->transform().SetLocalScale(glm::vec3(1.0f));
            }
        });
}

void FieldUpgradePane::UpGradeButton() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    FieldData& data = *fieldUnit->fieldData;
    // Both amounts pass through mark notation, so the coins left are cut to its precision.
    const std::string left =
        StringMathShow::GetMarkStringSub(PlayerDataManager::PlayerCoinsMarkNumber(), payPrice_);
    PlayerDataManager::SetPlayerCoins(StringMathShow::MarkToNumberString(left));
    // Coins and seeds are both stored before the refreshes and the level check below, which read
    // the new values.
    data.SetSeedCount(data.SeedCount() + addSeedCount_);
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->ReflashAll();
    }
    GameHudPane::ReflashProduceSpeed();
    // Zero seeds into the level means this purchase ended exactly on a level boundary, which
    // brings the tip and its sound.
    if (data.CurrentLevelLeaveSeedCount() == 0) {
        // currentAnimal is asked only when the list has entries; otherwise the tip gets an empty
        // name.
        std::string name =
            data.animalList.empty() ? std::string() : data.currentAnimal().animalName;
        UIFeedback::ShowTip(LocalText(kTipFormat).With(LocalText(name)), kTipSeconds);
        UIFeedback::PlaySound("地块升级");
    }
    UIFeedback::PlaySound("购买完物品");
    UpGradeEffect();
}

void FieldUpgradePane::Update() {
    // Development shortcut: J plays the animal fly effect on every visible upgrade pane.
    if (Input::GetKeyDown("J")) {
        CreateAnimalFlyEffect();
    }
}
