#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Template.h"

class GameObject;

// Short-lived effects placed in the world: the white smoke of a visitor jumping onto a buff
// post, the rainbow burst of a party, a visitor's talk bubble. Each effect is a copy of its
// template, a child of the manager, destroyed after the given time.
class EffectManager : public SingletonComponent<EffectManager> {
public:
    enum class EffectType : std::int32_t { WhiteSmokeBomb = 0, RainBowBomb = 1, Talk = 2 };

    std::vector<Template> effectTemplates;  // in the order of EffectType

    // The new effect at the world position, or nullptr without a manager or a template for the
    // type. The caller may move it further (the talk bubble goes onto its visitor).
    static GameObject* CreateEffect(EffectType type, const glm::vec3& position, float destroyTime);
};
