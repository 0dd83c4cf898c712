/*
 * Turns the object by speed times unscaled frame time each Update.
 */
#include "world/RotateSelf.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

void RotateSelf::Update() {
    transform().Rotate(rotateSpeedMax * Time::unscaledDeltaTime());
}
