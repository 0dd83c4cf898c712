#include "events/GuideManager.h"

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"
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
        const int saved = PlayerPrefs::GetInt(key, 0);
        // A damaged value outside the three states reads as the nearest one: a negative one
        // would never fill the cache, one above "finished" would compare as beyond it.
        _currentStep = std::clamp(saved, 0, static_cast<int>(GuideUnitStep::Finsih));
        if (_currentStep != saved) {
            Log::Error("guide", key + " holds " + std::to_string(saved) + "; reads as " +
                                    std::to_string(_currentStep));
        }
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
        const int saved = PlayerPrefs::GetInt(kStepKey, 0);
        // A negative step (a damaged save) would never fill the cache; one past the last step
        // is kept (it rests like the last one).
        currentStep_ = std::max(0, saved);
        if (currentStep_ != saved) {
            Log::Error("guide", "GuideStep holds " + std::to_string(saved) + "; reads as 0");
        }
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
