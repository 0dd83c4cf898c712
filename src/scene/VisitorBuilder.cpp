#include "scene/VisitorBuilder.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "scene/FarmScene.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCTalkDataManager.h"
#include "visitors/NPCWalkPath.h"
#include "world/VisitorPart.h"
#include "world/VisitorSprite.h"

namespace {

using nlohmann::json;

// Indexed by the value of NPCAnimalType, as is the next table: both must keep the enum's order.
// These names also form the set names, such as "visitor_dog".
constexpr std::array<const char*, kNPCAnimalTypeCount> kFigures{"dog", "frog", "monkey"};
constexpr std::array<const char*, kNPCAnimalTypeCount> kFigureNames{"Dog", "Frog", "Monkey"};
// The index is the value of VisitorPart::Slot, which SlotOf casts to directly. The strings must
// match the manifest's anchor and slot names.
constexpr std::array<const char*, VisitorPart::kSlotCount> kSlotNames{"head", "eyes", "neck",
                                                                      "hand", "hip"};

// One picture of the visitor art as the manifest describes it (pixels, pivot from the top).
struct Picture {
    // The defaults matter: LookOf uses an untouched Picture as the body when a skin has none. It
    // is 256 by 320 pixels with the feet at (128, 304).
    std::string name;
    glm::vec2 pixels{256.0f, 320.0f};
    glm::vec2 pivotFromTop{0.5f, 0.95f};
    std::map<std::string, std::pair<glm::vec2, float>> anchors;  // name -> pixel, scale
    std::string slot;
};

// The visitor art: the pictures by name and the named sets (skins, walking pictures, parts).
struct Art {
    std::map<std::string, Picture> pictures;
    std::map<std::string, std::vector<std::string>> sets;

    // Null for an unknown name. The pointer leads into the map, so it lasts only as long as this
    // Art and its entry.
    const Picture* Find(const std::string& name) const {
        auto it = pictures.find(name);
        return it == pictures.end() ? nullptr : &it->second;
    }
    // An unknown set gives an empty list, so callers can ask for "..._walk" of a skin that has no
    // walking pictures and simply loop over nothing.
    std::vector<std::string> Set(const std::string& name) const {
        auto it = sets.find(name);
        return it == sets.end() ? std::vector<std::string>{} : it->second;
    }
};

// The sets the game uses when there is no manifest to read (a run without the built art): the
// art's names, no anchors, no walking pictures.
Art FallbackArt() {
    Art art;
    for (const char* figure : kFigures) {
        std::vector<std::string> skins;
        // Gives names such as visitor_dog_0 to visitor_dog_2. Only the set is filled, with no
        // Picture for a skin, so LookOf falls back to the default body size.
        for (int skin = 0; skin < 3; ++skin) {
            skins.push_back(std::string("visitor_") + figure + "_" + std::to_string(skin));
        }
        art.sets[std::string("visitor_") + figure] = skins;
    }
    art.sets["hats"] = {"hat_straw", "hat_beanie", "hat_top"};
    art.sets["weapons"] = {"weapon_sword", "weapon_wand", "weapon_fork"};
    art.sets["accessories"] = {"accessory_scarf", "accessory_glasses", "accessory_bag"};
    const std::pair<const char*, const char*> slots[] = {
        {"hats", "head"}, {"weapons", "hand"}, {"accessories", "neck"}};
    // Parts do need a Picture, because LookOf leaves out a part it cannot find. Their pivot is the
    // middle, and the set decides the slot.
    for (const auto& [set, slot] : slots) {
        for (const std::string& name : art.sets[set]) {
            Picture part;
            part.name = name;
            part.pixels = {160.0f, 128.0f};
            part.pivotFromTop = {0.5f, 0.5f};
            part.slot = slot;
            art.pictures[name] = part;
        }
    }
    return art;
}

// Gives the art from the manifest, or the fallback if the text cannot be loaded or does not have
// the expected form. The result is never a mixture: the Art being filled is local to the try
// block, so an error halfway drops everything read up to then.
Art ReadArt() {
    const std::optional<std::string> text = Resources::LoadText("manifest.json");
    if (!text) {
        return FallbackArt();
    }
    try {
        const json manifest = json::parse(*text);
        Art art;
        // `at` throws when a key is missing, so name, width, height and pivot are required for
        // each sprite. A single incomplete entry sends the whole manifest to the catch below.
        for (const json& sprite : manifest.at("sprites")) {
            Picture picture;
            picture.name = sprite.at("name").get<std::string>();
            picture.pixels = {sprite.at("width").get<float>(), sprite.at("height").get<float>()};
            picture.pivotFromTop = {sprite.at("pivot").at(0).get<float>(),
                                    sprite.at("pivot").at(1).get<float>()};
            // Anchors are optional, and so is an anchor's scale, which is then 1. Positions stay
            // in pixels here; PoseOf converts them.
            if (sprite.contains("anchors")) {
                for (const auto& [name, anchor] : sprite.at("anchors").items()) {
                    picture.anchors[name] = {
                        {anchor.at("x").get<float>(), anchor.at("y").get<float>()},
                        anchor.value("scale", 1.0f)};
                }
            }
            picture.slot = sprite.value("slot", std::string());
            // The key is read before the contents move, since std::move is only a cast. If a name
            // occurs twice, the later sprite replaces the earlier one.
            art.pictures[picture.name] = std::move(picture);
        }
        for (const auto& [name, members] : manifest.at("sets").items()) {
            art.sets[name] = members.get<std::vector<std::string>>();
        }
        return art;
    } catch (const json::exception& error) {
        Log::Error("visitors", std::string("manifest.json cannot be read: ") + error.what());
        return FallbackArt();
    }
}

// Pixels of a figure's picture to figure units.
float PixelScale(const Picture& figure) {
    // Makes any body picture kFigureHeight tall: at 320 pixels one pixel is 1.32 / 320 = 0.004125
    // units. The height must not be 0.
    return VisitorBuilder::kFigureHeight / figure.pixels.y;
}

// Converts anchors from pixels counted down from the picture's top left to offsets from the feet
// with y upwards, hence the swapped subtraction for y. With the feet at (128, 304) and a scale of
// 0.004125, an anchor at (128, 64) becomes (0, 0.99). A slot without an anchor keeps the pose's
// default.
VisitorSprite::Pose PoseOf(const Picture& picture, float scale) {
    VisitorSprite::Pose pose;
    const glm::vec2 feet = picture.pivotFromTop * picture.pixels;
    for (std::size_t slot = 0; slot < kSlotNames.size(); ++slot) {
        auto it = picture.anchors.find(kSlotNames[slot]);
        if (it == picture.anchors.end()) {
            continue;
        }
        const glm::vec2 pixel = it->second.first;
        pose.anchors[slot].offset = {(pixel.x - feet.x) * scale, (feet.y - pixel.y) * scale};
        pose.anchors[slot].scale = it->second.second;
    }
    return pose;
}

// Turns a manifest slot name into the enum by its place in kSlotNames. An unknown or empty name
// gives Head.
VisitorPart::Slot SlotOf(const std::string& name) {
    for (std::size_t slot = 0; slot < kSlotNames.size(); ++slot) {
        if (name == kSlotNames[slot]) {
            return static_cast<VisitorPart::Slot>(slot);
        }
    }
    return VisitorPart::Slot::Head;
}

// Everything a template of one figure needs, in figure units.
struct FigureLook {
    NPCAnimalType type = NPCAnimalType::Dog;
    std::vector<VisitorSprite::Skin> skins;
    VisitorSprite::Pose stand;
    std::vector<VisitorSprite::Pose> walk;
    glm::vec2 size{1.0f};
    // Measured from the bottom, unlike Picture::pivotFromTop, so LookOf has to flip y.
    glm::vec2 pivot{0.5f, 0.05f};
    struct Part {
        std::string sprite;
        VisitorPart::Slot slot = VisitorPart::Slot::Head;
        glm::vec2 size{0.5f};
        glm::vec2 pivot{0.5f};
    };
    std::vector<Part> hats;
    std::vector<Part> weapons;
    std::vector<Part> accessories;
};

// Gathers one figure's measures. The first skin's picture sets the size, pivot and scale for the
// whole figure, so the other skins must be drawn to the same frame.
FigureLook LookOf(const Art& art, int figure) {
    FigureLook look;
    look.type = static_cast<NPCAnimalType>(figure);
    const std::vector<std::string> skins = art.Set(std::string("visitor_") + kFigures[figure]);
    const Picture fallback;
    const Picture* first = skins.empty() ? nullptr : art.Find(skins.front());
    // May refer to the local `fallback`, so what is needed from `body` is copied into the look
    // before the function returns.
    const Picture& body = first != nullptr ? *first : fallback;
    const float scale = PixelScale(body);
    look.size = body.pixels * scale;
    // The flip from top to bottom: 0.95 from the top becomes 0.05 from the bottom.
    look.pivot = {body.pivotFromTop.x, 1.0f - body.pivotFromTop.y};
    look.stand = PoseOf(body, scale);
    for (const std::string& skin : skins) {
        look.skins.push_back({skin, art.Set(skin + "_walk")});
    }
    if (!skins.empty()) {
        // Walking poses come from the first skin alone and serve the others too. There is one pose
        // per frame: a frame without a picture takes the standing pose, because leaving it out
        // would shift the later poses against their pictures.
        for (const std::string& frame : art.Set(skins.front() + "_walk")) {
            const Picture* picture = art.Find(frame);
            // Uses the standing picture's scale, not one from the frame's own height, so a frame
            // of another height does not change the figure's size.
            look.walk.push_back(picture != nullptr ? PoseOf(*picture, scale) : look.stand);
        }
    }
    const std::pair<const char*, std::vector<FigureLook::Part>*> kinds[] = {
        {"hats", &look.hats}, {"weapons", &look.weapons}, {"accessories", &look.accessories}};
    for (const auto& [set, into] : kinds) {
        for (const std::string& name : art.Set(set)) {
            const Picture* picture = art.Find(name);
            if (picture == nullptr) {
                continue;
            }
            FigureLook::Part part;
            part.sprite = name;
            part.slot = SlotOf(picture->slot);
            // Parts share the body's scale and so keep their drawn proportion to it: 160 by 128
            // pixels beside a 320 pixel body gives 0.66 by 0.528 units.
            part.size = picture->pixels * scale;
            part.pivot = {picture->pivotFromTop.x, 1.0f - picture->pivotFromTop.y};
            into->push_back(std::move(part));
        }
    }
    return look;
}

Template VisitorTemplate(const FigureLook& look) {
    const std::string name = std::string("NPC") + kFigureNames[static_cast<int>(look.type)];
    // Look and name are captured by value, because the template is kept in the manager's list and
    // outlives the arguments given here.
    return Template(name, [look, name](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject(name, parent);
        root.SetTag("NPC");
        // The sizes below are in figure units, before this scale. The figure stands 1.32 * 2.2 =
        // 2.904 units high in its parent's space.
        root.transform().SetLocalScale(glm::vec3(VisitorBuilder::kVisitorScale));

        SpriteRenderer& body = root.AddComponent<SpriteRenderer>();
        body.sprite = look.skins.empty() ? std::string() : look.skins.front().stand;
        body.size = look.size;
        body.pivot = look.pivot;
        VisitorSprite& sprite = root.AddComponent<VisitorSprite>();
        sprite.standPose = look.stand;
        sprite.walkPoses = look.walk;
        // A tap anywhere on the figure finds it.
        BoxCollider& collider = root.AddComponent<BoxCollider>();
        // Half of the 0.84 used for the height, so the box starts at the feet and ends at 84
        // percent of the picture. For a height of 1.32 the centre is at 0.5544 and the top at
        // 1.1088. The depth repeats the width.
        collider.center = {0.0f, look.size.y * 0.42f, 0.0f};
        collider.size = {look.size.x * 0.8f, look.size.y * 0.84f, look.size.x * 0.8f};
        PathFollower& walker = root.AddComponent<PathFollower>();
        walker.speed = VisitorBuilder::kWalkSpeed;

        NPCExteriorController& exterior = root.AddComponent<NPCExteriorController>();
        exterior.animalType = look.type;
        exterior.skinMesh = sprite;
        exterior.skinMaterials = look.skins;
        root.AddComponent<NPCController>();

        // The parts, each a hidden child at the figure's feet; created (and so drawn) with the
        // accessories under the weapons and the hats over both.
        auto addParts = [&](const std::vector<FigureLook::Part>& parts, const char* kind,
                            std::vector<Ref<GameObject>>& list) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const FigureLook::Part& part = parts[i];
                GameObject& object =
                    scene.CreateGameObject(kind + std::to_string(i), &root.transform());
                SpriteRenderer& picture = object.AddComponent<SpriteRenderer>();
                picture.sprite = part.sprite;
                picture.size = part.size;
                picture.pivot = part.pivot;
                VisitorPart& placed = object.AddComponent<VisitorPart>();
                placed.slot = part.slot;
                placed.size = part.size;
                placed.pivot = part.pivot;
                // No part shows on a new visitor until something switches it on. The list keeps
                // the order of the look, so entry i is the object numbered i.
                object.SetActive(false);
                list.emplace_back(object);
            }
        };
        addParts(look.accessories, "Accessory", exterior.accessoryList);
        addParts(look.weapons, "Weapon", exterior.weaponList);
        addParts(look.hats, "Hat", exterior.hatList);
        return root;
    });
}

// Puts a stump picture under each child of the buff group manager. Without such a manager in the
// scene it does nothing, so the posts must exist before this runs.
void BuildPosts(Scene& scene) {
    // The manager is still being built (not yet registered): find it in the scene.
    NPCBuffGroupManager* posts = scene.FindObjectOfType<NPCBuffGroupManager>(true);
    if (posts == nullptr) {
        return;
    }
    // A stump whose top is where the guest stands (the picture's "stand" anchor).
    constexpr float kStumpGround = 176.0f / 192.0f;  // pivot, from the picture's top
    for (int i = 0; i < posts->gameObject().ChildCount(); ++i) {
        Transform& post = posts->gameObject().ChildAt(i).transform();
        GameObject& stump = scene.CreateGameObject("Stump", &post);
        // Lowers the stump by the post's height, so that the post's own origin stays at the top,
        // where the guest stands.
        stump.transform().SetLocalPosition({0.0f, -FarmScene::kBuffPostTop, 0.0f});
        SpriteRenderer& picture = stump.AddComponent<SpriteRenderer>();
        picture.sprite = "buff_post";
        picture.size = {VisitorBuilder::kPostPictureHeight, VisitorBuilder::kPostPictureHeight};
        // The ground line is 176 of 192 pixels from the top, so the pivot is 16 / 192 = 0.083 from
        // the bottom. At a height of 2.2 about 0.18 units of the picture lie below that line.
        picture.pivot = {0.5f, 1.0f - kStumpGround};
    }
}

NPCWalkPath& BuildWalkPath(Scene& scene) {
    GameObject& object = scene.CreateGameObject("NPCWalkPath");
    NPCWalkPath& path = object.AddComponent<NPCWalkPath>();
    const std::vector<glm::vec3>& route = VisitorBuilder::WalkRoute();
    for (std::size_t i = 0; i < route.size(); ++i) {
        GameObject& point =
            scene.CreateGameObject("WalkPoint" + std::to_string(i), &object.transform());
        point.transform().SetPosition(route[i]);
        // Each point faces the next one: a visitor appears at the first facing its way.
        const glm::vec3 ahead = i + 1 < route.size() ? route[i + 1] - route[i] : glm::vec3(0.0f);
        if (std::fabs(ahead.x) + std::fabs(ahead.z) > 0.0f) {
            point.transform().SetRotation(
                glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
        path.walkPoints.emplace_back(point.transform());
    }
    path.pauseSeconds = VisitorBuilder::WalkPauses();
    return path;
}

}  // namespace

const std::vector<glm::vec3>& VisitorBuilder::WalkRoute() {
    // A stroll across the meadow in front of the fields and back, where a visitor stands in the
    // clear in every view and at every screen shape: the front row's panes end above its head,
    // the farm's buttons in the corners below its feet, the screen's sides beyond its turn.
    static const std::vector<glm::vec3> route{
        {-10.2f, 0.0f, -5.2f},  // just out of sight at the left of a phone
        {-6.0f, 0.0f, -5.4f},   // in along the front of the farm
        {-2.0f, 0.0f, -6.0f},   // a look at the fields
        {2.5f, 0.0f, -5.7f},    // on to the right
        {3.3f, 0.0f, -6.1f},    // another look, turning short of the right-hand corner
        {0.0f, 0.0f, -6.3f},    // back across the meadow
        {-5.0f, 0.0f, -5.6f},   // and along the front
        {-10.2f, 0.0f, -5.5f},  // away at the left
    };
    return route;
}

const std::vector<float>& VisitorBuilder::WalkPauses() {
    static const std::vector<float> pauses{0.0f, 0.0f, 3.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    return pauses;
}

void VisitorBuilder::Build(Scene& scene, const FarmConfig& config) {
    Scene::BuildScope build(scene);

    NPCTalkDataManager& talk =
        scene.CreateGameObject("NPCTalkData").AddComponent<NPCTalkDataManager>();
    talk.nameTextAsset = config.npcNameText;
    talk.talkTextAsset = config.npcTalkText;
    talk.englishNameAsset = config.npcEnglishNameText;

    BuildPosts(scene);
    NPCWalkPath& path = BuildWalkPath(scene);
    // The whole stroll is in front of the farm; the legs in from the screen's edge and out to it
    // are left out.
    path.frontLegPoints = {2, 3, 4, 5, 6};

    NPCManager& manager = scene.CreateGameObject("NPCManager").AddComponent<NPCManager>();
    manager.walkPath = path;
    const Art art = ReadArt();
    for (int figure = 0; figure < kNPCAnimalTypeCount; ++figure) {
        manager.npcList.push_back(VisitorTemplate(LookOf(art, figure)));
    }
}

std::vector<std::string> VisitorBuilder::SpriteNames() {
    std::vector<std::string> names{"buff_post"};
    const Art art = ReadArt();
    for (int figure = 0; figure < kNPCAnimalTypeCount; ++figure) {
        const FigureLook look = LookOf(art, figure);
        for (const VisitorSprite::Skin& skin : look.skins) {
            // Skin and walking names come straight from the sets, so they are listed even if the
            // manifest has no picture for them.
            names.push_back(skin.stand);
            names.insert(names.end(), skin.walk.begin(), skin.walk.end());
        }
        // Parts come from sets common to all figures and differ only in size, so the first
        // figure's lists are enough and no name is repeated for the others.
        if (figure == 0) {
            for (const auto* parts : {&look.hats, &look.weapons, &look.accessories}) {
                for (const FigureLook::Part& part : *parts) {
                    names.push_back(part.sprite);
                }
            }
        }
    }
    return names;
}
