#pragma once

#include <string>

#include "platform/engine/object/Component.h"

// The first object of its name in a run keeps the name for good: when it is made, an object
// whose name is already taken by another one destroys itself at once, also when that other
// one has been destroyed meanwhile (a scene reload builds the kept object's twin again: the
// twin goes). The registry lasts the whole run of the game and is never cleared in it.
class RemoveIfExist : public Component {
public:
    // Whether the name is taken in this run.
    static bool IsRegistered(const std::string& name);

protected:
    void Awake() override;
};
