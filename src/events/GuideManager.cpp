#include "events/GuideManager.h"

#include <algorithm>
#include <array>

#include "platform/store/PlayerPrefs.h"

namespace {

constexpr std::string_view kStepKey = "GuideStep";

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
    currentStep_ = std::max(0, static_cast<int>(step));
    PlayerPrefs::SetInt(kStepKey, currentStep_);
    PlayerPrefs::Save();
}

GuideManager::GuideUnit* GuideManager::currentGuideUnit() {
    if (unitList.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(unitList.size()) - 1;
    const int index = std::clamp(static_cast<int>(CurrentStep()), 0, last);
    return &unitList[static_cast<std::size_t>(index)];
}
