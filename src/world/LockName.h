#pragma once

#include <string>

#include "platform/engine/object/Component.h"

// Gives its object the name `showName` when it is made, so copies of a template keep a name
// scripts and tests can find ("RainBowBomb", not "RainBowBomb(Clone)"). Without a name set it
// leaves the name alone.
class LockName : public Component {
public:
    std::string showName;

protected:
    void Awake() override;
};
