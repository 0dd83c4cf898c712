#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/object/Component.h"

class Animator;
class SpriteRenderer;

// How an animal looks: its picture standing on the field, the happy picture while its animation
// controller is in the jump state, and squashed upright while it turns over during a hop (a
// standing picture cannot show a somersault, so it shows its height foreshortened instead).
class AnimalSprite : public Component {
public:
    std::string idleSprite;  // e.g. "animal_pig"
    std::string jumpSprite;  // e.g. "animal_pig_happy"; the idle one when empty
    glm::vec2 size{1.6f, 1.6f};

    static constexpr const char* kJumpState = "Jump";

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Animator* animator_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
};
