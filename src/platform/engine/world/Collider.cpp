/*
 * Adds each collider to the shared list on Awake and removes it on destruction, keeping the others
 * in order.
 */
#include "platform/engine/world/Collider.h"

#include <algorithm>

void Collider::Awake() {
    all_.push_back(this);
}

void Collider::OnDestroy() {
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}
