#pragma once

#include "platform/engine/object/Component.h"

// Placed on a scene object that only business builds show: once, when the object first
// becomes active, a build that is not a business build deactivates it. Nothing per frame.
class UnBusinessHide : public Component {
protected:
    void Awake() override;
};
