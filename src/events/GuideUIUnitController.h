#pragma once

#include <functional>

#include "events/GuideRequirement.h"
#include "platform/engine/object/Component.h"

class CanvasGroup;

// On a screen element that belongs to a stage of the tutorial (a hint hand, a highlight): every
// frame the element is shown, and catches taps as it was made to, exactly while its requirement
// holds, or while `hintWhen` says the helper's later hints point here; otherwise it is
// invisible and lets taps through.
class GuideUIUnitController : public Component {
public:
    GuideRequirement requirement;
    // Optional: the helper points here now (asked every frame; no allocation in the call).
    std::function<bool()> hintWhen;

protected:
    void Awake() override;
    void Update() override;

private:
    CanvasGroup* group_ = nullptr;  // on the same object: lives as long as this component
    bool blocksRaycasts_ = true;
};
