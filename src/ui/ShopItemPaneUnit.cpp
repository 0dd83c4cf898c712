/*
 * Fills one shop offer from a buff unit and carries out its purchase. Init writes the parts that
 * depend on the unit; Reflash updates only what depends on the balance, namely the button and the
 * last-seed warning. BuyButton pays and then refreshes the row, which calls Init on this same
 * object with the unit now in its place. Nothing may therefore be carried from one unit to the
 * next, and Init resets the pending confirmation and replaces the animal.
 */
#include "ui/ShopItemPaneUnit.h"

#include <optional>

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "events/GuideUIUnitController.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/GameCanvas.h"
#include "ui/ShopLinePane.h"
#include "ui/ShopPanel.h"
#include "ui/UIFeedback.h"
#include "world/AnimalSprite.h"
#include "world/AutoLocalization.h"

namespace {

// Every currency other than Seed is treated as coins. The result refers to the player's stored
// string, not a copy.
const std::string& Balance(MoneyType money) {
    return money == MoneyType::Seed ? PlayerDataManager::PlayerSeeds()
                                    : PlayerDataManager::PlayerCoins();
}

}  // namespace

void ShopItemPaneUnit::Init(BuffUnitPtr unit) {
    buffUnit = std::move(unit);
    // A first tap given to the previous unit must not count as consent for this one.
    confirming_ = false;
    if (!buffUnit) {
        return;
    }
    if (describeText) {
        AutoLocalization::Show(*describeText, buffUnit->describeText());
    }
    if (priceText) {
        // The table writes 3000K or 1.2M; the player reads both as every other amount.
        priceText->SetText(AmountText::Show(buffUnit->payNumber()));
    }
    const std::string value = buffUnit->buffValueShow();
    if (buffValueText) {
        buffValueText->SetText(value);
        // The badge is the text's parent object, so hiding it takes the background away along with
        // an empty value.
        if (Transform* badge = buffValueText->transform().parent()) {
            badge->gameObject().SetActive(!value.empty());
        }
    }
    if (buffMark) {
        // The type serves as an index, so it is checked against the table's size; a type without
        // an icon clears the sprite instead of leaving the last unit's.
        const auto type = static_cast<std::size_t>(buffUnit->buffType);
        DataManager* economy = DataManager::Instance();
        buffMark->sprite = economy != nullptr && type < economy->buffTypeSprite.size()
                               ? economy->buffTypeSprite[type].path()
                               : std::string();
    }
    if (guideHint) {
        if (GuideUIUnitController* stage = guideHint->GetComponent<GuideUIUnitController>()) {
            const bool firstAuto = buffUnit->buffType == BuffType::AutoProduce &&
                                   buffUnit->buffObject == BuffObject::Field0;
            // Written for every unit, not just the matching one: the object is reused, and an
            // earlier unit's stage would otherwise stay on the hand.
            stage->requirement = firstAuto ? guideHintStage : GuideRequirement::Never();
        }
    }
    ShowAnimal();
    Reflash();
}

// Needs a non-null buffUnit, which Init has checked. The old model is destroyed first, so repeated
// calls do not pile up animals under animalPoint.
void ShopItemPaneUnit::ShowAnimal() {
    if (animal_) {
        scene().Destroy(*animal_);
        animal_.Reset();
    }
    FieldUnit* field = buffUnit->fieldUnit();
    // A unit without a field of its own counts as one for all fields and gets the marker instead
    // of an animal.
    const bool single = field != nullptr;
    if (allMark) {
        allMark->SetActive(!single);
    }
    std::string picture;
    GameObject* copy = single && animalPoint ? field->CopyCurrentAnimal(*animalPoint) : nullptr;
    if (copy != nullptr) {
        animal_ = *copy;
        if (const AnimalSprite* look = copy->GetComponent<AnimalSprite>()) {
            picture = look->idleSprite;
        }
    }
    if (animalImage) {
        animalImage->sprite = picture;
        animalImage->gameObject().SetActive(!picture.empty());
    }
}

void ShopItemPaneUnit::Reflash() {
    if (!buffUnit) {
        return;
    }
    if (payButton) {
        payButton->SetInteractable(StringMath::CompareTwoStringNum(Balance(buffUnit->moneyType),
                                                                   buffUnit->payNumber()) >= 0);
    }
    ShowLastSeedWarning(SpendsLastSeed());
}

// Equality is the whole test, since a purchase needs at least the price: with a price of 5,
// holding 5 gives true and holding 6 gives false. HaveSeed rules out having none to lose.
bool ShopItemPaneUnit::SpendsLastSeed() const {
    return buffUnit && buffUnit->moneyType == MoneyType::Seed && PlayerDataManager::HaveSeed() &&
           StringMath::CompareTwoStringNum(PlayerDataManager::PlayerSeeds(),
                                           buffUnit->payNumber()) == 0;
}

void ShopItemPaneUnit::ShowLastSeedWarning(bool show) {
    if (!show) {
        // Once the purchase would no longer empty the seeds, the first tap is forgotten; if the
        // warning returns later, it asks afresh.
        confirming_ = false;
    }
    if (lastSeedWarning && lastSeedWarning->activeSelf() != show) {
        lastSeedWarning->SetActive(show);
    }
    if (show && lastSeedText) {
        lastSeedText->SetText(Localization::GetText(confirming_ ? kConfirmText : kLastSeedText));
    }
}

void ShopItemPaneUnit::BuyButton() {
    if (!buffUnit) {
        return;
    }
    // The button is only interactable while the balance covers the price; should the two ever
    // disagree, nothing is bought rather than the unit given away.
    const MoneyType money = buffUnit->moneyType;
    // Worked out before anything changes, and empty when the balance falls short. With 5 seeds and
    // a price of 5 it holds 0, the first tap stops at the warning below, and the second goes on to
    // store that 0.
    std::optional<std::string> left =
        StringMath::GetStringSub(Balance(money), buffUnit->payNumber());
    if (!left) {
        Reflash();
        return;
    }
    if (SpendsLastSeed() && !confirming_) {
        // The seeds' speed-up ends with the last seed: the warning asks for a second tap.
        confirming_ = true;
        ShowLastSeedWarning(true);
        UIFeedback::PlaySound("按钮");
        return;
    }
    confirming_ = false;
    const BuffUnitPtr unit = buffUnit;  // the row's refresh hands this offer the next unit
    unit->Buy();
    GameCanvas* canvas = GameCanvas::Instance();
    ShopPanel* shop = canvas != nullptr ? canvas->shopPanel.Get() : nullptr;
    if (money == MoneyType::Seed) {
        // The new balance is stored before the row is refreshed, because each offer compares its
        // price with the stored balance to enable its button.
        PlayerDataManager::SetPlayerSeeds(std::move(*left));
        if (shop != nullptr && shop->seedPane) {
            shop->seedPane->Reflash();
        }
    } else {
        PlayerDataManager::SetPlayerCoins(std::move(*left));
        if (shop != nullptr && shop->coinPane) {
            shop->coinPane->Reflash();
        }
    }
    UIFeedback::PlaySound("购买完物品");
}
