/*
 * Drives the tutorial from saved progress. Every frame Update first opens the current unit's
 * dialogue if it is still to be talked, then StepCheck tests the step's conditions to finish the
 * unit and move on. Finishing and advancing are separate tests, so a step can be left with its
 * unit unfinished. The step and the unit states are cached as integers, -1 meaning not read yet,
 * and the setters write cache and PlayerPrefs together.
 */
#include "events/GuideManager.h"

#include <algorithm>
#include <array>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/AnimalSellPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "ui/GoalPane.h"
#include "ui/GuidePanel.h"
#include "ui/ShopPanel.h"
#include "visitors/NPCManager.h"

namespace {

constexpr std::string_view kStepKey = "GuideStep";

// Indexed by the value of Step, so the order must match the enum. The names also go into the
// units' save keys.
constexpr std::array<std::string_view, GuideManager::kStepCount> kStepNames = {
    "UnlockFirstField", "GetFirstCoin", "UpgradeFirst", "UnlockSecondField", "Shop", "Npc", "Party",
    "SellAnimal",       "SecondRound",
};

}  // namespace

std::string_view GuideManager::StepName(Step step) {
    const int index = static_cast<int>(step);
    if (index < 0 || index >= kStepCount) {
        return {};
    }
    return kStepNames[static_cast<std::size_t>(index)];
}

std::string GuideManager::GuideUnit::SaveKey() const {
    std::string name(StepName(step));
    // A step without a name falls back to its number: step 9 gives "GuideUnit9".
    if (name.empty()) {
        name = std::to_string(static_cast<int>(step));
    }
    return "GuideUnit" + name;
}

GuideManager::GuideUnitStep GuideManager::GuideUnit::unitStep() {
    if (_currentStep < 0) {
        const std::string key = SaveKey();
        // A damaged value outside the three states reads as the nearest one (logged): a
        // negative one would never fill the cache, one above "finished" would compare as
        // beyond it.
        _currentStep =
            PlayerPrefs::GetIntInRange(key, 0, 0, static_cast<int>(GuideUnitStep::Finsih));
    }
    return static_cast<GuideUnitStep>(_currentStep);
}

void GuideManager::GuideUnit::SetUnitStep(GuideUnitStep value) {
    _currentStep = static_cast<int>(value);
    PlayerPrefs::SetInt(SaveKey(), _currentStep);
    PlayerPrefs::Save();
}

GuideManager::Step GuideManager::CurrentStep() {
    if (currentStep_ < 0) {
        // A negative step (a damaged save) would never fill the cache: it reads as 0. One past
        // the last step is the tutorial done (it rests like the last one); anything beyond
        // reads as that (both logged).
        currentStep_ = PlayerPrefs::GetIntInRange(kStepKey, 0, 0, kStepCount);
    }
    return static_cast<Step>(currentStep_);
}

void GuideManager::SetCurrentStep(Step step) {
    // Negative values are raised to 0 because a negative cache means "not read yet" and would send
    // CurrentStep back to the store.
    currentStep_ = std::max(0, static_cast<int>(step));
    PlayerPrefs::SetInt(kStepKey, currentStep_);
    PlayerPrefs::Save();
}

GuideManager::GuideUnit* GuideManager::currentGuideUnit() {
    if (unitList.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(unitList.size()) - 1;
    // With nine units, the finished tutorial (step 9) gives index 8. The returned pointer goes
    // into the vector, so it must not be kept across a change of the list.
    const int index = std::clamp(static_cast<int>(CurrentStep()), 0, last);
    return &unitList[static_cast<std::size_t>(index)];
}

namespace {

// Null when there is no field manager or the index is past its list, so callers test the result
// before using it. Indexes count from 0.
FieldData* FieldAt(std::size_t index) {
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (group == nullptr || index >= group->fieldDataList.size()) {
        return nullptr;
    }
    return &group->fieldDataList[index];
}

bool FieldOpen(std::size_t index) {
    const FieldData* field = FieldAt(index);
    return field != nullptr && field->IsOpen();
}

bool CoinsAtLeast(std::string_view amount) {
    // Amounts are decimal strings and need a numeric comparison: as plain text, "9" would rank
    // above "10".
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(), amount) >= 0;
}

bool Shown(const Component* panel) {
    // Tests the whole parent chain, so a panel that is itself active under an inactive parent
    // counts as hidden.
    return panel != nullptr && panel->gameObject().activeInHierarchy();
}

bool ShopPanelShown() {
    const GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && Shown(canvas->shopPanel.Get());
}

bool SellPanelShown() {
    const GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && Shown(canvas->animalSellPanel.Get());
}

void Finish(GuideManager::GuideUnit& unit) {
    // StepCheck calls this on every frame its condition holds; the test keeps SetUnitStep from
    // writing and saving each time.
    if (unit.unitStep() != GuideManager::GuideUnitStep::Finsih) {
        unit.SetUnitStep(GuideManager::GuideUnitStep::Finsih);
    }
}

}  // namespace

void GuideManager::Update() {
    // Talking comes first, so a step that StepCheck enters has its dialogue opened on a later
    // frame at the earliest.
    TalkCheck();
    StepCheck();
}

void GuideManager::TalkCheck() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !Shown(canvas->gamePanel.Get()) || GuidePanel::IsOpen()) {
        return;
    }
    GuideUnit* unit = currentGuideUnit();
    if (unit == nullptr || unit->unitStep() != GuideUnitStep::Talking) {
        return;
    }
    // The unit's state is not changed here; while it still reads Talking, the IsOpen test above
    // holds back a second Show.
    GuidePanel::Show(unit->step, unit->talkList, unit->clipList);
    GoalPane::Finish();
}

void GuideManager::Advance(Step next) {
    SetCurrentStep(next);
}

void GuideManager::StepCheck() {
    GuideUnit* unit = currentGuideUnit();
    if (unit == nullptr) {
        return;
    }
    // The step is read once, so a call advances by one step at most, and a save that already meets
    // several conditions catches up over successive frames. The unit was fetched beforehand, so
    // Finish marks the step being left, not the one being entered.
    switch (CurrentStep()) {
        case Step::UnlockFirstField: {
            FieldData* first = FieldAt(0);
            if (first != nullptr && first->IsOpen()) {
                Finish(*unit);
            }
            if (first != nullptr && first->haveCoin()) {
                Advance(Step::GetFirstCoin);
            }
            break;
        }
        case Step::GetFirstCoin:
            if (PlayerDataManager::HaveCoinOrSeed()) {
                Finish(*unit);
            }
            // Independent of the test above: 10 coins move the tutorial on, while holding any coin
            // or seed finishes the unit.
            if (CoinsAtLeast("10")) {
                Advance(Step::UpgradeFirst);
            }
            break;
        case Step::UpgradeFirst: {
            FieldData* first = FieldAt(0);
            if (first != nullptr && first->SeedCount() >= 2) {
                Finish(*unit);
            }
            if (CoinsAtLeast("60")) {
                Advance(Step::UnlockSecondField);
            }
            break;
        }
        case Step::UnlockSecondField:
            if (FieldOpen(1)) {
                Finish(*unit);
            }
            if (CoinsAtLeast("200")) {
                Advance(Step::Shop);
            }
            break;
        case Step::Shop: {
            const bool shopOpen = ShopPanelShown();
            if (shopOpen) {
                Finish(*unit);
            }
            const FieldData* first = FieldAt(0);
            // Opening the shop finishes the unit, but the step waits until the shop is closed
            // again. The visitor is created only on this transition, because the next call already
            // sees Npc.
            if (first != nullptr && first->IsAutoProduce() && !shopOpen) {
                Advance(Step::Npc);
                if (NPCManager* spawner = NPCManager::Instance()) {
                    spawner->CreateRandomNPC();
                }
            }
            break;
        }
        case Step::Npc:
            // Index 2 is the third field. Neither this step nor Party calls Finish; they only move
            // on.
            if (FieldOpen(2)) {
                Advance(Step::Party);
                // The balloon's own requirement is tested only at its Start, so a balloon kept out
                // until now has to be called in here.
                if (GiftBalloonManager* balloon = GiftBalloonManager::Instance()) {
                    balloon->BallonIn(kBalloonInSeconds);
                }
            }
            break;
        case Step::Party:
            if (FieldOpen(5)) {
                Advance(Step::SellAnimal);
            }
            break;
        case Step::SellAnimal:
            if (SellPanelShown()) {
                Finish(*unit);
            }
            // Checked whether or not the sell panel was ever shown, so owning a seed is enough to
            // leave this step.
            if (PlayerDataManager::HaveSeed()) {
                Advance(Step::SecondRound);
            }
            break;
        default:
            break;  // the tutorial rests from its second round on
    }
}
