#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Transform;

// Keeps its object at the world position of `target` every frame (not its rotation). Stays
// where it is while there is no target.
class FollowTarget : public Component {
public:
    Ref<Transform> target;

protected:
    void Update() override;
};
