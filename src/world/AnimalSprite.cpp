#include "world/AnimalSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/SpriteRenderer.h"

void AnimalSprite::Awake() {
    animator_ = GetComponent<Animator>();
    renderer_ = GetComponent<SpriteRenderer>();
}

void AnimalSprite::LateUpdate() {
    if (renderer_ == nullptr) {
        return;
    }
    const bool jumping = animator_ != nullptr && animator_->currentState() == kJumpState;
    const std::string& wanted = jumping && !jumpSprite.empty() ? jumpSprite : idleSprite;
    if (renderer_->sprite != wanted) {
        renderer_->sprite = wanted;  // the strings keep their capacity: no allocation per frame
    }
    // The turn about the animal's own x axis: the picture's height follows the cosine of the
    // angle, never quite flat so the animal stays visible.
    const glm::quat& turn = transform().localRotation();
    const float cosine = 1.0f - 2.0f * (turn.x * turn.x + turn.z * turn.z);
    const float height = std::max(0.25f, std::fabs(cosine));
    renderer_->size = {size.x, size.y * height};
    renderer_->flipX = cosine < 0.0f;
}
