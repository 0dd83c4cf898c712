#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class GameObject;

// The switch into the upgrade mode; in the mode it gives way to the batch-kind buttons and the
// control that leaves the mode.
class FieldUpgradeShowButton : public Component {
public:
    Ref<GameObject> selectUpgradeLayout;

    void UpgradeButton();
    void CloseButton();
    void Reflash();

protected:
    void Start() override;
};
