#pragma once

#include "platform/engine/object/Component.h"

class RectTransform;

// The strip that slides in from the left while the upgrade mode is on, and out again after.
class UpgradeInfoPane : public Component {
public:
    RectTransform* rect = nullptr;

protected:
    void Start() override;
    void Update() override;
};
