/*
 * Adds speed times unscaled frame time to the rotation, or nothing while ReduceMotion is on.
 */
#include "world/RotateSelf.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "world/ReduceMotion.h"

void RotateSelf::Update() {
    if (!ReduceMotion::On()) {
        transform().Rotate(rotateSpeedMax * Time::unscaledDeltaTime());
    }
}
