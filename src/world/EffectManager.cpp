/*
 * Copies the template chosen by the effect type, hangs it under the manager and schedules its
 * destruction in the same call.
 */
#include "world/EffectManager.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"

GameObject* EffectManager::CreateEffect(EffectType type, const glm::vec3& position,
                                        float destroyTime) {
    EffectManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(type);
    // Rejects types outside the template list as well as slots left empty.
    if (static_cast<std::int32_t>(type) < 0 || index >= manager->effectTemplates.size() ||
        !manager->effectTemplates[index]) {
        return nullptr;
    }
    Scene& scene = manager->scene();
    GameObject& effect = scene.Instantiate(manager->effectTemplates[index], nullptr);
    effect.transform().SetParent(&manager->transform(), true);
    // Set after parenting, so the manager's own transform cannot shift the requested world
    // position.
    effect.transform().SetPosition(position);
    // The returned pointer is good only until this delay runs out.
    scene.Destroy(effect, destroyTime);
    return &effect;
}
