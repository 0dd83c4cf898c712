#include "scene/WorldBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "scene/BalloonBuilder.h"
#include "scene/PopupLayout.h"
#include "scene/VisitorBuilder.h"
#include "scene/WidgetBuilder.h"
#include "world/AnimalSprite.h"
#include "world/AnimalUnit.h"
#include "world/CameraController.h"
#include "world/EffectAnimation.h"
#include "world/EffectManager.h"
#include "world/FieldVisual.h"
#include "world/SoundManager.h"

namespace {

// Sprite pivots as the art has them (fraction from the left, fraction from the top), turned
// into the renderer's (from the bottom).
constexpr glm::vec2 Feet(float fromTop) {
    return {0.5f, 1.0f - fromTop};
}

SpriteRenderer& AddSprite(GameObject& object, const char* sprite, glm::vec2 size, glm::vec2 pivot,
                          SpriteRenderer::Mode mode = SpriteRenderer::Mode::Billboard) {
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.pivot = pivot;
    renderer.mode = mode;
    return renderer;
}

GameObject& Billboard(Scene& scene, Transform* parent, const char* name, const char* sprite,
                      glm::vec3 position, glm::vec2 size, float feetFromTop) {
    GameObject& object = scene.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    AddSprite(object, sprite, size, Feet(feetFromTop));
    return object;
}

void BuildCamera(Scene& scene) {
    GameObject& rig = scene.CreateGameObject("CameraRig");
    CameraController& controller = rig.AddComponent<CameraController>();

    GameObject& cameraObject = scene.CreateGameObject("Main Camera", &rig.transform());
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    controller.referenceFieldOfView = camera.fieldOfView;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200.0f;
    controller.worldCamera = camera;

    const std::vector<WorldBuilder::View>& views = WorldBuilder::Views();
    for (std::size_t i = 0; i < views.size(); ++i) {
        GameObject& point =
            scene.CreateGameObject("NormalPoint" + std::to_string(i), &rig.transform());
        point.transform().SetPosition(views[i].position);
        point.transform().SetRotation(
            CameraController::LookRotation(views[i].lookAt - views[i].position));
        controller.normalPointList.emplace_back(point.transform());
    }
    GameObject& goal = scene.CreateGameObject("CameraTargetPoint", &rig.transform());
    controller.cameraTargetPoint = goal.transform();
    // The camera starts on the first view and glides to the chosen one.
    cameraObject.transform().SetPosition(views[0].position);
    cameraObject.transform().SetRotation(
        CameraController::LookRotation(views[0].lookAt - views[0].position));
    goal.transform().SetPosition(views[0].position);
}

void BuildGround(Scene& scene) {
    GameObject& world = scene.CreateGameObject("World");
    // The grass in tiles (the picture repeats seamlessly), far beyond what any view sees at any
    // screen shape, from a tall phone to a landscape window: tiles of 10 around the farm, then
    // tiles of 20 (farther away a tuft of twice the size looks the same) out to where the
    // views widen most, and only where a view can reach: the farther, the wider.
    GameObject& grass = scene.CreateGameObject("Grass", &world.transform());
    constexpr float kNear = WorldBuilder::kGrassNearEdge;
    constexpr float kFar = 116.0f;  // where the haze begins
    // Half the width seen at z (the views widen with the distance from the nearest ground an
    // overview sees, 24 in front of the fields).
    auto reach = [](float z) { return 35.0f + 0.8f * (z + 24.0f); };
    auto tile = [&](float x, float z, float side) {
        GameObject& t = scene.CreateGameObject("GrassTile", &grass.transform());
        t.transform().SetLocalPosition({x, -0.02f, z});
        SpriteRenderer& ground = AddSprite(t, "ground_grass", {side, side}, {0.5f, 0.5f},
                                           SpriteRenderer::Mode::GroundQuad);
        ground.sortingOrder = -10;
    };
    constexpr float kCoreHalfWidth = 50.0f;
    constexpr float kCoreFar = kNear + 80.0f;  // on a boundary of the wider tiles
    for (float z = kNear; z < kCoreFar; z += 10.0f) {
        for (float x = -kCoreHalfWidth; x < kCoreHalfWidth; x += 10.0f) {
            tile(x + 5.0f, z + 5.0f, 10.0f);
        }
    }
    for (float z = kNear; z < kFar; z += 20.0f) {
        for (float x = -130.0f; x < 130.0f; x += 20.0f) {
            const bool core = z < kCoreFar && x >= -kCoreHalfWidth && x + 20.0f <= kCoreHalfWidth;
            const float inner = std::min(std::fabs(x), std::fabs(x + 20.0f));
            if (!core && inner < reach(z + 20.0f)) {
                tile(x + 10.0f, z + 10.0f, 20.0f);
            }
        }
    }
    // Where the grass ends far behind the farm it fades on the ground through a haze into the
    // sky's colour (near enough for the cameras' far plane). It lies with the grass, so it is
    // baked into the ground layer with it.
    GameObject& horizon = scene.CreateGameObject("Horizon", &world.transform());
    constexpr float kHorizonDepth = 50.0f;
    horizon.transform().SetLocalPosition({0.0f, -0.02f, kFar + 0.5f * kHorizonDepth});
    AddSprite(horizon, "horizon", {800.0f, kHorizonDepth}, {0.5f, 0.5f},
              SpriteRenderer::Mode::GroundQuad)
        .sortingOrder = -10;

    // Fences along the back and the sides of the farm; the back one runs on past the sides and
    // the sides on towards the viewer, beyond the edges of every view.
    Transform* root = &world.transform();
    for (int i = 0; i < 23; ++i) {
        const float x = -38.5f + 3.5f * static_cast<float>(i);
        Billboard(scene, root, "Fence", "fence", {x, 0.0f, 16.5f}, {3.6f, 1.8f}, 0.92f);
    }
    for (int i = 0; i < 11; ++i) {
        const float z = -23.1f + 3.6f * static_cast<float>(i);
        Billboard(scene, root, "Fence", "fence", {-10.5f, 0.0f, z}, {3.6f, 1.8f}, 0.92f);
        Billboard(scene, root, "Fence", "fence", {10.5f, 0.0f, z}, {3.6f, 1.8f}, 0.92f);
    }
    // Trees behind the fence, bushes, rocks and flowers around the plots.
    const std::array<std::pair<const char*, glm::vec3>, 10> trees{{
        {"tree_round", {-13.0f, 0.0f, 19.0f}},
        {"tree_pine", {-8.0f, 0.0f, 21.0f}},
        {"tree_round", {12.5f, 0.0f, 20.0f}},
        {"tree_pine", {16.0f, 0.0f, 14.0f}},
        {"tree_round", {-15.0f, 0.0f, 8.0f}},
        {"tree_pine", {-14.5f, 0.0f, 0.5f}},
        {"tree_round", {14.5f, 0.0f, 4.0f}},
        {"tree_pine", {2.0f, 0.0f, 23.0f}},
        {"tree_round", {-3.0f, 0.0f, 22.0f}},
        {"tree_pine", {15.0f, 0.0f, -3.0f}},
    }};
    for (const auto& [sprite, position] : trees) {
        const bool pine = sprite[5] == 'p';
        Billboard(scene, root, "Tree", sprite, position,
                  pine ? glm::vec2{3.0f, 5.0f} : glm::vec2{4.0f, 5.0f}, 0.9375f);
    }
    const std::array<std::pair<const char*, glm::vec3>, 10> small{{
        {"bush", {-9.0f, 0.0f, -3.5f}},
        {"flowers", {-3.0f, 0.0f, -3.4f}},
        {"flowers", {3.2f, 0.0f, -3.2f}},
        {"rock", {9.0f, 0.0f, -3.0f}},
        {"hay_bale", {-9.2f, 0.0f, 9.0f}},
        {"bush", {9.3f, 0.0f, 13.5f}},
        {"flowers", {-9.0f, 0.0f, 3.0f}},
        {"rock", {-2.9f, 0.0f, 15.0f}},
        {"hay_bale", {9.2f, 0.0f, 3.0f}},
        {"flowers", {3.0f, 0.0f, 9.2f}},
    }};
    for (const auto& [sprite, position] : small) {
        const glm::vec2 size =
            sprite[0] == 'h' || sprite[0] == 'b' ? glm::vec2{2.0f, 1.4f} : glm::vec2{1.3f, 1.0f};
        Billboard(scene, root, "Decor", sprite, position, size, 0.9f);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = -12.0f + 12.0f * static_cast<float>(i);
        Billboard(scene, root, "Cloud", "cloud",
                  {x, 14.0f + static_cast<float>(i % 2) * 2.0f, 34.0f}, {8.0f, 4.0f}, 0.5f);
    }

    // The shop stall (the buff posts come with the visitors, the balloon is the balloon
    // builder's).
    Billboard(scene, root, "Shop", "shop", {-6.0f, 0.0f, 19.0f}, {5.0f, 5.0f}, 0.9563f);
}

// The field template gets its tilled plot and the lock sign with its animal; each animal
// template its picture and the idle and jump states of its animation controller.
// The sign's picture is 192 x 160 pixels with its foot 152 down; its board's middle is 86
// pixels above the foot and 88 pixels tall.
constexpr glm::vec2 kSignSize{2.0f, 1.7f};
constexpr float kSignBoardMiddle = 86.0f / 160.0f * 1.7f;
constexpr float kSignAnimalSize = 0.8f;

void DressFields(Scene& scene, const FarmConfig& config) {
    // The field group is still being built (not yet registered): find it in the scene.
    FieldGroupManager* group = scene.FindObjectOfType<FieldGroupManager>(true);
    if (group == nullptr) {
        return;
    }
    if (group->fieldTemplate) {
        const std::shared_ptr<const TemplateRecipe> inner = group->fieldTemplate.recipe();
        std::vector<std::string> animals;
        for (const FarmConfig::Field& field : config.fields) {
            animals.push_back(field.animalSprite);
        }
        group->fieldTemplate =
            Template(inner->name, [inner, animals](Scene& into, Transform* parent) -> GameObject& {
                GameObject& root = inner->build(into, parent);
                FieldVisual& visual = root.AddComponent<FieldVisual>();
                GameObject& plot = into.CreateGameObject("Plot", &root.transform());
                plot.transform().SetLocalPosition({0.0f, 0.0f, 0.4f});
                visual.plot = &AddSprite(plot, "field_plot",
                                         {WorldBuilder::kPlotSize, WorldBuilder::kPlotSize},
                                         {0.5f, 0.5f}, SpriteRenderer::Mode::GroundQuad);
                visual.plot->sortingOrder = -5;
                GameObject& sign = into.CreateGameObject("LockSign", &root.transform());
                sign.transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
                visual.sign = &AddSprite(sign, "field_sign", kSignSize, Feet(0.95f));
                // The animal on the board: standing where the sign stands, a hair nearer the
                // viewer, its picture raised onto the board along the sign as drawn.
                GameObject& animal = into.CreateGameObject("SignAnimal", &sign.transform());
                animal.transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
                visual.signAnimal =
                    &AddSprite(animal, "", glm::vec2(kSignAnimalSize), {0.5f, 0.5f});
                visual.signAnimal->offset = {0.0f, kSignBoardMiddle};
                visual.signAnimal->SetEnabled(false);  // painted once it knows its field
                visual.animalSprites = animals;
                return root;
            });
    }
    for (std::size_t i = 0; i < group->fieldDataList.size() && i < config.fields.size(); ++i) {
        for (FieldAnimal& animal : group->fieldDataList[i].animalList) {
            if (!animal.prefab) {
                continue;
            }
            const std::shared_ptr<const TemplateRecipe> inner = animal.prefab.recipe();
            const std::string sprite = config.fields[i].animalSprite;
            animal.prefab = Template(
                inner->name, [inner, sprite](Scene& into, Transform* parent) -> GameObject& {
                    GameObject& root = inner->build(into, parent);
                    Animator* animator = root.GetComponent<Animator>();
                    if (animator == nullptr) {
                        animator = &root.AddComponent<Animator>();
                    }
                    animator->AddState("Idle", "animation",
                                       static_cast<int>(AnimalUnit::AnimationType::Idle));
                    animator->AddState(AnimalSprite::kJumpState, "animation",
                                       static_cast<int>(AnimalUnit::AnimationType::Jump));
                    AddSprite(root, sprite.c_str(),
                              {WorldBuilder::kAnimalSize, WorldBuilder::kAnimalSize},
                              Feet(0.9297f));
                    AnimalSprite& look = root.AddComponent<AnimalSprite>();
                    look.idleSprite = sprite;
                    look.jumpSprite = sprite + "_happy";
                    look.size = {WorldBuilder::kAnimalSize, WorldBuilder::kAnimalSize};
                    return root;
                });
        }
    }
}

Template EffectTemplate(const char* name, std::vector<std::string> frames, glm::vec2 size,
                        glm::vec2 pivot, float life, float startScale, float endScale, bool fade,
                        glm::vec2 offset = glm::vec2(0.0f)) {
    return Template(name, [=](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject(name, parent);
        SpriteRenderer& renderer = AddSprite(root, frames.front().c_str(), size, pivot);
        renderer.offset = offset;
        renderer.sortingOrder = 10;  // effects over the world's pictures
        EffectAnimation& animation = root.AddComponent<EffectAnimation>();
        animation.frames = frames;
        animation.life = life;
        animation.startScale = startScale;
        animation.endScale = endScale;
        animation.fade = fade;
        return root;
    });
}

void BuildEffects(Scene& scene) {
    EffectManager& effects = scene.CreateGameObject("EffectManager").AddComponent<EffectManager>();
    effects.effectTemplates.resize(3);
    effects.effectTemplates[static_cast<std::size_t>(EffectManager::EffectType::WhiteSmokeBomb)] =
        EffectTemplate("WhiteSmokeBomb", {"fx_smoke_0", "fx_smoke_1", "fx_smoke_2", "fx_smoke_3"},
                       {2.5f, 2.5f}, {0.5f, 0.3f}, 1.0f, 0.6f, 1.5f, true);
    effects.effectTemplates[static_cast<std::size_t>(EffectManager::EffectType::RainBowBomb)] =
        EffectTemplate("RainBowBomb", {"fx_rainbow_0", "fx_rainbow_1", "fx_rainbow_2"},
                       {4.0f, 4.0f}, {0.5f, 0.5f}, 1.6f, 0.4f, 1.6f, true);
    // A bubble stands on its visitor's feet, its tail (the pivot) raised over the head.
    effects.effectTemplates[static_cast<std::size_t>(EffectManager::EffectType::Talk)] =
        EffectTemplate("Talk", {"fx_talk"}, {1.6f, 1.35f}, {0.23f, 0.075f}, 0.2f, 0.7f, 1.0f, false,
                       {0.0f, VisitorBuilder::kBubbleFoot});
}

void BuildSound(Scene& scene) {
    GameObject& root = scene.CreateGameObject("SoundManager");
    SoundManager& sound = root.AddComponent<SoundManager>();
    sound.audioSource =
        scene.CreateGameObject("Effects", &root.transform()).AddComponent<AudioSource>();
    AudioSource& normal =
        scene.CreateGameObject("NormalBGM", &root.transform()).AddComponent<AudioSource>();
    normal.clip = Resources::LoadSound("Sounds/BGM_Normal");
    normal.loop = true;
    normal.bus = AudioOutput::Bus::Music;
    normal.playOnAwake = true;  // the farm's music from the start
    normal.SetVolume(0.6f);
    AudioSource& party =
        scene.CreateGameObject("PartyBGM", &root.transform()).AddComponent<AudioSource>();
    party.clip = Resources::LoadSound("Sounds/BGM_Party");
    party.loop = true;
    party.bus = AudioOutput::Bus::Music;
    party.SetVolume(0.7f);
    sound.normalBGM = normal;
    sound.partyBGM = party;
}

}  // namespace

const std::vector<WorldBuilder::View>& WorldBuilder::Views() {
    static const std::vector<View> views{
        {{0.0f, 30.0f, -20.0f}, {0.0f, 0.0f, 7.5f}},  // the whole farm at a slant
        {{0.0f, 38.0f, -9.0f}, {0.0f, 0.0f, 7.0f}},   // from above: room for the upgrade panes
        {{0.0f, 18.0f, -30.0f}, {0.0f, 0.0f, 5.0f}},  // low, looking across the rows
    };
    return views;
}

void WorldBuilder::Build(Scene& scene, const FarmConfig& config) {
    BuildCamera(scene);
    BuildGround(scene);
    WidgetBuilder::DressWorld(scene);
    DressFields(scene, config);
    BuildEffects(scene);
    BalloonBuilder::Build(scene);
    BuildSound(scene);
    PopupLayout::Build(scene);
    WidgetBuilder::BuildOverlay(scene);
}

std::vector<std::string> WorldBuilder::SpriteNames(const FarmConfig& config) {
    std::vector<std::string> names{
        "ground_grass", "horizon",      "field_plot", "field_sign", "fence",      "tree_round",
        "tree_pine",    "bush",         "flowers",    "rock",       "hay_bale",   "cloud",
        "shop",         "buff_post",    "balloon",    "gift_box",   "fx_smoke_0", "fx_smoke_3",
        "fx_rainbow_0", "fx_rainbow_2", "fx_talk"};
    for (const FarmConfig::Field& field : config.fields) {
        names.push_back(field.animalSprite);
        names.push_back(field.animalSprite + "_happy");
    }
    return names;
}
