/*
 * Registers renderers in the shared list that WorldDrawList reads, numbering them as they wake.
 */
#include "platform/engine/world/SpriteRenderer.h"

#include <algorithm>

void SpriteRenderer::Awake() {
    order_ = nextOrder_++;
    all_.push_back(this);
}

void SpriteRenderer::OnDestroy() {
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}
