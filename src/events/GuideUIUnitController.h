#pragma once

#include "events/GuideRequirement.h"
#include "platform/engine/object/Component.h"

class CanvasGroup;

// On a screen element that belongs to a stage of the tutorial (a hint hand, a highlight): every
// frame the element is shown, and catches taps as it was made to, exactly while its requirement
// holds; otherwise it is invisible and lets taps through.
class GuideUIUnitController : public Component {
public:
    GuideRequirement requirement;

protected:
    void Awake() override;
    void Update() override;

private:
    CanvasGroup* group_ = nullptr;  // on the same object: lives as long as this component
    bool blocksRaycasts_ = true;
};
