/*
 * Copies the position in Update; the Ref check covers a destroyed target.
 */
#include "world/FollowTarget.h"

#include "platform/engine/object/Transform.h"

void FollowTarget::Update() {
    if (target) {
        transform().SetPosition(target->position());
    }
}
