/*
 * Ranks tutorial progress as a pair, step first and unit state second, and compares the current
 * pair with the wanted one.
 */
#include "events/GuideRequirement.h"

bool GuideRequirement::canShow() const {
    using Stage = GuideManager::RequiremenStageType;
    const int current = static_cast<int>(GuideManager::CurrentStep());
    int unit = static_cast<int>(GuideManager::GuideUnitStep::Talking);
    if (GuideManager* guide = GuideManager::Instance()) {
        if (GuideManager::GuideUnit* currentUnit = guide->currentGuideUnit()) {
            unit = static_cast<int>(currentUnit->unitStep());
        }
    }
    const int wantedStep = static_cast<int>(step);
    const int wantedUnit = static_cast<int>(unitStep);

    bool holds = false;
    switch (stageType) {
        case Stage::LargeEqual:
            // The unit state matters only on the wanted step: if Shop with WaitingDo (4, 1) is
            // wanted, (4, 0) fails but (5, 0) passes.
            holds = current > wantedStep || (current == wantedStep && unit >= wantedUnit);
            break;
        case Stage::Equal:
            holds = current == wantedStep && unit == wantedUnit;
            break;
        case Stage::Small:
            holds = current < wantedStep || (current == wantedStep && unit < wantedUnit);
            break;
        default:
            holds = false;
            break;
    }
    return holds ? isShow : !isShow;
}
