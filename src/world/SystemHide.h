#pragma once

#include "platform/engine/object/Component.h"

// Something one phone system should not show: at its first frame its object is switched off
// when `androidHide` is set, the game being an Android game. `iosHide` is kept with the
// scene's values for an iOS build and not read here.
class SystemHide : public Component {
public:
    bool androidHide = false;
    bool iosHide = false;

protected:
    void Start() override;
};
