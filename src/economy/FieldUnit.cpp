/*
 * Runs one field in the scene around a record it points to but does not own. Init must come first,
 * because the methods that work on the record do nothing until it is set. From then on Update
 * advances the record each frame and rebuilds the animals when the herd calls for a different
 * number. A listener on the player's coins, held between OnEnable and OnDisable, retints the field
 * as its unlock price comes into or out of reach.
 */
#include "economy/FieldUnit.h"

#include <algorithm>

#include "economy/EconomyHooks.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldPaneView.h"
#include "numbers/StringMath.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"

std::string FieldUnit::Key() const {
    return fieldData != nullptr ? fieldData->Key() : std::string();
}

// The record is kept as a plain pointer, so it must stay at the same address while this field uses
// it. It is set before the pane is made, since the hook is handed this field and can already read
// the record through it.
void FieldUnit::Init(FieldData& data) {
    fieldData = &data;
    // The game panel makes the pane once the screens exist; until then a field has none.
    if (EconomyHooks::createFieldPane) {
        paneUnit = EconomyHooks::createFieldPane(*this);
    }
    CheckFieldStage();
    if (fieldData->IsOpen()) {
        CreateAnimals();
        SetFieldLock(false);
    }
}

void FieldUnit::Reflash() {
    if (paneUnit) {
        paneUnit->Reflash();
    }
    // An open field is hidden while the group is in update mode and shown otherwise, also when
    // there is no group. A field that is not open keeps its active state.
    if (fieldData != nullptr && fieldData->IsOpen()) {
        FieldGroupManager* group = FieldGroupManager::Instance();
        gameObject().SetActive(group == nullptr || !group->isUpdateMode);
    }
}

void FieldUnit::CheckFieldStage() {
    if (fieldData == nullptr) {
        return;
    }
    // Having exactly the price counts as affordable: 500 coins against a price of 500 compare as
    // 0, so the field is white. An open field is never locked, however few coins are left.
    const bool locked =
        !fieldData->IsOpen() && StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(),
                                                                fieldData->unLockPriceNumber()) < 0;
    SetFieldLock(locked);
}

void FieldUnit::SetOpen() {
    if (fieldData == nullptr) {
        return;
    }
    // The flag is written before CheckFieldStage reads it; the other way round, a player left with
    // few coins would see the newly opened field in the lock colour.
    fieldData->SetIsOpen(true);
    CreateAnimals();
    CheckFieldStage();
}

void FieldUnit::SetFieldLock(bool isLock) {
    surfaceColor = isLock ? lockColor : glm::vec4(1.0f);
}

void FieldUnit::CreateAnimals() {
    for (const Ref<AnimalUnit>& animal : animalList) {
        if (animal) {
            scene().Destroy(animal->gameObject());
        }
    }
    // Emptied before the early return, so that no references to destroyed animals stay behind when
    // the field has no kinds to show.
    animalList.clear();
    if (fieldData == nullptr || fieldData->animalList.empty()) {
        return;
    }
    const FieldAnimal& animal = fieldData->currentAnimal();
    const int shown = AnimalsShown(fieldData->SeedCount(), fewestShownAnimals,
                                   static_cast<int>(animalPoints.size()));
    for (const Ref<Transform>& spot : animalPoints) {
        if (static_cast<int>(animalList.size()) >= shown) {
            break;
        }
        if (!spot) {
            continue;
        }
        GameObject& copy = scene().Instantiate(animal.prefab, spot.Get());
        copy.transform().SetLocalPosition(glm::vec3(0.0f));
        copy.transform().SetLocalEulerAngles(glm::vec3(0.0f));
        if (AnimalUnit* unit = copy.GetComponentInChildren<AnimalUnit>(true)) {
            animalList.emplace_back(unit);
        }
    }
}

int FieldUnit::AnimalsShown(int seedCount, int fewest, int spots) {
    int shown = fewest;
    // With fewest 3 and 6 spots the steps are at 6, 12 and 24: a herd of 13 passes the first two
    // and shows 5. The threshold is 64-bit because doubling it past a herd near the int limit
    // would overflow an int.
    for (long long herd = 2LL * fewest; seedCount >= herd && shown < spots; herd *= 2) {
        ++shown;
    }
    // Fewer spots than the minimum win: 2 spots with fewest 3 show 2. The inner max keeps the
    // upper bound from falling below 0, which std::clamp requires.
    return std::clamp(shown, 0, std::max(spots, 0));
}

// The animals jump on each call with a record, whether or not coins were waiting.
void FieldUnit::GetCoin() {
    if (fieldData == nullptr) {
        return;
    }
    fieldData->GetCoin();
    DoActionOneTime(AnimalUnit::AnimationType::Jump);
    for (const Ref<AnimalUnit>& animal : animalList) {
        if (animal) {
            animal->DoJump();
        }
    }
}

void FieldUnit::DoAction(AnimalUnit::AnimationType animationType) {
    for (const Ref<AnimalUnit>& animal : animalList) {
        if (animal) {
            animal->DoAction(animationType);
        }
    }
}

void FieldUnit::DoActionOneTime(AnimalUnit::AnimationType animationType) {
    for (const Ref<AnimalUnit>& animal : animalList) {
        if (animal) {
            animal->DoActionOneTime(animationType);
        }
    }
}

void FieldUnit::OnEnable() {
    PlayerDataManager* wallet = PlayerDataManager::Instance();
    // A listener id of 0 means not registered, so enabling twice does not add a second listener.
    if (wallet == nullptr || listener_ != 0) {
        return;
    }
    wallet_ = wallet;
    // The callback holds a Ref and tests it instead of capturing a bare pointer, so a coin change
    // arriving after the field is gone does nothing.
    listener_ = wallet->AddCoinsChangeListener([self = Ref<FieldUnit>(this)](const std::string&) {
        if (self) {
            self->CheckFieldStage();
        }
    });
}

void FieldUnit::OnDisable() {
    // Removal goes to the wallet the listener was added to, if it still exists, not to whichever
    // instance is current. Clearing the id lets the next OnEnable register again.
    if (listener_ != 0 && wallet_) {
        wallet_->RemoveCoinsChangeListener(listener_);
    }
    listener_ = 0;
    wallet_.Reset();
}

void FieldUnit::Update() {
    if (fieldData == nullptr) {
        return;
    }
    // The record advances whether or not animals stand here. The check below skips an empty list,
    // so a field whose animals were not created yet gets none from it.
    fieldData->DataUpdate();
    // The herd grew (or a new cycle shrank it): stand as many animals as it now shows.
    if (!animalList.empty() && AnimalsShown(fieldData->SeedCount(), fewestShownAnimals,
                                            static_cast<int>(animalPoints.size())) !=
                                   static_cast<int>(animalList.size())) {
        CreateAnimals();
    }
}

GameObject* FieldUnit::CopyCurrentAnimal(Transform& point) {
    if (fieldData == nullptr || fieldData->animalList.empty()) {
        return nullptr;
    }
    GameObject& copy = scene().Instantiate(fieldData->currentAnimal().prefab, &point);
    // The size comes from the first animal still standing; with none, the copy gets scale 1.
    glm::vec3 sourceScale{1.0f};
    for (const Ref<AnimalUnit>& standing : animalList) {
        if (standing) {
            sourceScale = standing->transform().localScale();
            break;
        }
    }
    copy.transform().SetLocalPosition(glm::vec3(0.0f));
    copy.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    copy.transform().SetLocalScale(sourceScale);
    copy.SetLayerRecursively(Layers::NameToLayer("UI"));
    return &copy;
}
