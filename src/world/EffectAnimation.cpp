/*
 * Drives a sprite's frame, scale and alpha from one running age. Awake must first find the
 * renderer and its starting alpha; without a renderer nothing is animated.
 */
#include "world/EffectAnimation.h"

#include <algorithm>

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/SpriteRenderer.h"

void EffectAnimation::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    if (renderer_ != nullptr) {
        baseAlpha_ = renderer_->color.a;
    }
}

void EffectAnimation::Update() {
    age_ += Time::deltaTime();
    if (renderer_ == nullptr) {
        return;
    }
    if (!frames.empty() && frameSeconds > 0.0f) {
        const auto step = static_cast<std::size_t>(age_ / frameSeconds);
        // At 0.12 s per frame, age 0.30 gives step 2; later steps stay on the last frame.
        const std::size_t frame = std::min(step, frames.size() - 1);
        if (frame != shown_) {
            renderer_->sprite = frames[frame];
            shown_ = frame;
        }
    }
    // A life of zero or less jumps straight to the end state.
    const float t = life > 0.0f ? std::clamp(age_ / life, 0.0f, 1.0f) : 1.0f;
    const float scale = startScale + (endScale - startScale) * t;
    transform().SetLocalScale({scale, scale, scale});
    if (fade) {
        // The squared fade starts slowly: halfway through, 75% of the starting alpha remains.
        renderer_->color.a = baseAlpha_ * (1.0f - t * t);
    }
}
