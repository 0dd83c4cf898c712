#include "scene/BalloonBuilder.h"

#include <memory>

#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "world/DrawBox.h"
#include "world/DrawSphere.h"
#include "world/EffectManager.h"
#include "world/LockName.h"
#include "world/TweenMove.h"
#include "world/TweenScaleUnit.h"

namespace {

constexpr glm::vec2 kBalloonSize{3.0f, 4.5f};
constexpr float kBoxSize = 1.6f;

// The party's bursts keep their template's name, so a look at the scene can count them.
void NameRainbows(Scene& scene) {
    EffectManager* effects = scene.FindObjectOfType<EffectManager>(true);
    if (effects == nullptr) {
        return;
    }
    const auto index = static_cast<std::size_t>(EffectManager::EffectType::RainBowBomb);
    if (index >= effects->effectTemplates.size() || !effects->effectTemplates[index]) {
        return;
    }
    const std::shared_ptr<const TemplateRecipe> inner = effects->effectTemplates[index].recipe();
    effects->effectTemplates[index] =
        Template(inner->name, [inner](Scene& into, Transform* parent) -> GameObject& {
            GameObject& root = inner->build(into, parent);
            root.AddComponent<LockName>().showName = inner->name;
            return root;
        });
}

}  // namespace

void BalloonBuilder::Build(Scene& scene) {
    Scene::BuildScope build(scene);
    // The manager is made with the other managers (it is found, not yet registered).
    GiftBalloonManager* manager = scene.FindObjectOfType<GiftBalloonManager>(true);
    if (manager == nullptr) {
        return;
    }
    // In at start once the tutorial has reached its party step; before that the tutorial
    // brings it in itself when it gets there.
    manager->requirement.stageType = GuideManager::RequiremenStageType::LargeEqual;
    manager->requirement.step = GuideManager::Step::Party;
    manager->requirement.unitStep = GuideManager::GuideUnitStep::Talking;
    manager->requirement.isShow = true;

    Transform& root = manager->transform();
    GameObject& balloon = scene.CreateGameObject("Balloon", &root);
    balloon.transform().SetPosition(kRestingPlace);
    manager->ballon = balloon.transform();

    // The bobbing part: the picture and the box move up and down together while it rests.
    GameObject& bob = scene.CreateGameObject("BalloonBob", &balloon.transform());
    SpriteRenderer& picture = bob.AddComponent<SpriteRenderer>();
    picture.sprite = "balloon";
    picture.size = kBalloonSize;
    picture.pivot = {0.5f, 1.0f - 0.9792f};  // the knot at the balloon's foot
    TweenMove& bobbing = bob.AddComponent<TweenMove>();
    bobbing.move = {0.0f, 0.45f, 0.0f};
    bobbing.times = 1.6f;
    bobbing.SetEnabled(false);  // only while it rests: the manager starts it on landing
    manager->ballMove = bobbing;

    // The gift box hangs under the knot; it pulses about its own middle.
    GameObject& box = scene.CreateGameObject("GiftBox", &bob.transform());
    box.SetTag("GiftBox");
    box.transform().SetLocalPosition({0.0f, -0.6f - kBoxSize * (0.5f - 0.2083f), 0.0f});
    SpriteRenderer& boxPicture = box.AddComponent<SpriteRenderer>();
    boxPicture.sprite = "gift_box";
    boxPicture.size = {kBoxSize, kBoxSize};
    boxPicture.pivot = {0.5f, 0.5f};
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    collider.size = glm::vec3(kBoxSize);
    collider.SetEnabled(false);  // tappable once the balloon comes in
    manager->giftCollider = collider;
    TweenScaleUnit& pulse = box.AddComponent<TweenScaleUnit>();
    pulse.scaleTarget = glm::vec3(1.12f);
    pulse.times = 0.6f;
    pulse.SetEnabled(false);
    manager->boxScale = pulse;
    box.AddComponent<DrawBox>().color = {1.0f, 0.85f, 0.2f, 0.45f};

    // The resting place and the reach of the rainbows (out to the sides; they burst half as far
    // up or down), for the debug overlay.
    GameObject& mark = scene.CreateGameObject("BalloonStartPoint", &root);
    mark.transform().SetPosition(kRestingPlace);
    mark.AddComponent<DrawSphere>().radius = 0.3f;
    DrawSphere& reach = mark.AddComponent<DrawSphere>();
    reach.radius = GiftBalloonManager::kRainbowRadius;
    reach.color = {1.0f, 0.4f, 0.8f, 0.12f};

    NameRainbows(scene);
}
