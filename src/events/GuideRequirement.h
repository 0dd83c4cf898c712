#pragma once

#include "events/GuideManager.h"

// A condition on the tutorial's progress that shows or hides something: visitor spawning, the
// gift balloon, hint elements of the screens. Configured on the object that uses it.
struct GuideRequirement {
    GuideManager::RequiremenStageType stageType = GuideManager::RequiremenStageType::LargeEqual;
    bool isShow = true;  // the answer when the comparison holds
    GuideManager::Step step = GuideManager::Step::UnlockFirstField;
    GuideManager::GuideUnitStep unitStep = GuideManager::GuideUnitStep::Talking;

    // Compares the tutorial's current step (and, on the same step, its unit's state) with this
    // stage: LargeEqual "has reached it", Equal "is exactly at it", Small "is still before it".
    // isShow when the comparison holds, otherwise its opposite. Without a tutorial manager the
    // unit's state reads as talking.
    bool canShow() const;

    // Holds at no stage: for a hint element that only the helper's later hints show.
    static GuideRequirement Never() {
        return GuideRequirement{GuideManager::RequiremenStageType::LargeEqual, false,
                                GuideManager::Step::UnlockFirstField,
                                GuideManager::GuideUnitStep::Talking};
    }
};
