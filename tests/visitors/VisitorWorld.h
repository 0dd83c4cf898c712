// The farm without its screens (the economy, the world and the visitors, with the shipped
// content), headless: cheap enough per frame for the visitor tests that play many frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/TimeManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/VisitorBuilder.h"
#include "scene/WorldBuilder.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCManager.h"

// The constructor prepares settings and content but builds no scene, so a test calls Build before
// it uses the spawner, the posts or a visitor. The two public static functions also serve code
// that brings its own runner and is no fixture.
class VisitorWorld : public ::testing::Test {
public:
    // Forgets the cached step after storing the new one, so a step read earlier cannot hide it.
    static void SetGuideStep(GuideManager::Step step) {
        PlayerPrefs::SetInt("GuideStep", static_cast<int>(step));
        GuideManager::ForgetCachedStep();
    }
    // The content is captured by reference and must live until the scene has been built.
    static void BuildWorld(HeadlessRunner& runner, const FarmConfig& content) {
        runner.LoadScene("Farm", [&content](Scene& scene) {
            Scene::BuildScope build(scene);
            FarmScene::BuildEconomy(scene, content);
            WorldBuilder::Build(scene, content);
            VisitorBuilder::Build(scene, content);
        });
    }

protected:
    VisitorWorld() {
        GuideManager::ForgetCachedStep();
        // The built art and sounds: the manifest's anchors and walking pictures, the clips.
        Resources::Clear();
        // Pictures and sounds come from the built assets beside the test binaries, the
        // configuration from the source tree.
        Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        // At this step random visitors may come; at the Shop step none do.
        SetGuideStep(GuideManager::Step::Npc);
    }
    // The cached step and the resources are shared by the whole process, so they are dropped here
    // before another test can see them.
    ~VisitorWorld() override {
        GuideManager::ForgetCachedStep();
        Resources::Clear();
    }

    void Build() {
        BuildWorld(run, config);
        run.RunFrame();
    }
    NPCManager& Spawner() { return *NPCManager::Instance(); }
    NPCBuffGroupManager& Posts() { return *NPCBuffGroupManager::Instance(); }
    // Asks the spawner directly instead of waiting for its random draw. The spawner stays enabled,
    // so a test that needs a fixed number of visitors disables it first.
    NPCController& Spawn() {
        NPCController* visitor = Spawner().CreateRandomNPC();
        EXPECT_NE(visitor, nullptr);
        return *visitor;
    }
    std::vector<NPCController*> Visitors() {
        std::vector<NPCController*> all;
        run.scene().FindObjectsOfType<NPCController>(all);
        // A visitor on its way out can still be found in the scene, so it is filtered out here.
        std::erase_if(all, [](NPCController* c) { return c->IsDestroying(); });
        return all;
    }
    // The talk bubbles on these visitors now, by object.
    static void CollectBubbles(const std::vector<NPCController*>& visitors,
                               std::vector<ObjectId>& into) {
        for (NPCController* visitor : visitors) {
            for (int i = 0; i < visitor->transform().childCount(); ++i) {
                GameObject& child = visitor->transform().GetChild(i).gameObject();
                // Remembering ids counts a bubble once, however many frames it is seen. Ids of
                // vanished bubbles stay in the list, so its size is the total seen so far.
                if (child.name() == "Talk(Clone)" &&
                    std::find(into.begin(), into.end(), child.id()) == into.end()) {
                    into.push_back(child.id());
                }
            }
        }
    }
    // The route's length from its first point to its last.
    static float RouteLength() {
        const std::vector<glm::vec3>& route = VisitorBuilder::WalkRoute();
        float length = 0.0f;
        // Starts at 1 because each step measures back to the previous point; a route of fewer than
        // two points has length 0.
        for (std::size_t i = 1; i < route.size(); ++i) {
            length += glm::length(route[i] - route[i - 1]);
        }
        return length;
    }

    FarmConfig config;
    HeadlessRunner run;
};
