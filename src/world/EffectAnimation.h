#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Component.h"

class SpriteRenderer;

// A burst in the world: steps its sprite through the frames, grows from startScale to endScale
// and fades out over its life (game time). Frames hold at the last one once played through.
class EffectAnimation : public Component {
public:
    std::vector<std::string> frames;
    float frameSeconds = 0.12f;
    float life = 1.0f;  // seconds over which it grows and fades
    float startScale = 0.6f;
    float endScale = 1.4f;
    bool fade = true;

protected:
    void Awake() override;
    void Update() override;

private:
    SpriteRenderer* renderer_ = nullptr;
    float age_ = 0.0f;
    float baseAlpha_ = 1.0f;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};
