// The real farm with its visitors, headless on a phone-sized screen with the built art: the
// fixture of the visitor scene tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <glm/common.hpp>
#include <memory>
#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "economy/TimeManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCManager.h"
#include "world/CameraController.h"

class VisitorScene : public ::testing::Test {
protected:
    explicit VisitorScene(HeadlessOptions screen = PhoneScreen()) : run(screen) {
        GuideManager::ForgetCachedStep();
        StartPanel::isFirst = false;  // straight into the farm
        config = LoadFarmWithBuiltArt();
        PrivacePanel::SetFirstNeedShow(false);
        HeardTheTutorial();
    }
    ~VisitorScene() override {
        GuideManager::ForgetCachedStep();
        Resources::Clear();
    }

    // The tutorial at a step (saved, as a new process reads it).
    void SetGuideStep(GuideManager::Step step) {
        PlayerPrefs::SetInt("GuideStep", static_cast<int>(step));
        GuideManager::ForgetCachedStep();
    }
    void OpenFields(int count) {
        for (int i = 0; i < count; ++i) {
            PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
    }
    void Build() {
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrame();
    }
    // A saved guest on post `post` that leaves `secondsLeft` from now.
    static void SaveGuest(int post, const std::string& line, double secondsLeft) {
        PlayerPrefs::SetString(NPCBuffPointUnit::InfoKey(post), line);
        PlayerPrefs::SetString(NPCBuffPointUnit::EndDateKey(post),
                               TimeManager::GetTimeStamp(DateTime::Now().AddSeconds(secondsLeft)));
    }

    NPCManager& Spawner() { return *NPCManager::Instance(); }
    NPCBuffGroupManager& Posts() { return *NPCBuffGroupManager::Instance(); }
    NPCBuffPointUnit& Post(int i) { return *Posts().unitList.at(static_cast<std::size_t>(i)); }
    // The visitors in the scene (walking ones and guests).
    std::vector<NPCController*> Visitors() {
        std::vector<NPCController*> all;
        run.scene().FindObjectsOfType<NPCController>(all);
        std::erase_if(all, [](NPCController* c) { return c->IsDestroying(); });
        return all;
    }
    NPCController& SpawnVisitor() {
        NPCController* visitor = Spawner().CreateRandomNPC();
        EXPECT_NE(visitor, nullptr);
        return *visitor;
    }
    void ShowView(int view) { CameraController::Instance()->SetNormalCameraSelectID(view); }
    // The camera on the chosen overview view at once, as it is after a while.
    void SettleCamera() {
        CameraController& cameras = *CameraController::Instance();
        Transform& camera = cameras.worldCamera->transform();
        camera.SetPosition(cameras.currentNormalPoint()->position());
        camera.SetRotation(cameras.currentNormalPoint()->rotation());
        run.RunFrame();
    }

    // A world picture as the camera draws it now: its bounds in screen pixels (y up); false when
    // it is not drawn.
    bool DrawnBounds(const SpriteRenderer* picture, glm::vec2& min, glm::vec2& max) {
        WorldDrawList::Build(*CameraController::Instance()->worldCamera, drawn_);
        for (const WorldDrawItem& item : drawn_) {
            if (item.renderer == picture) {
                min = glm::min(glm::min(item.screen[0], item.screen[1]),
                               glm::min(item.screen[2], item.screen[3]));
                max = glm::max(glm::max(item.screen[0], item.screen[1]),
                               glm::max(item.screen[2], item.screen[3]));
                return true;
            }
        }
        return false;
    }
    bool DrawnBounds(const NPCController& visitor, glm::vec2& min, glm::vec2& max) {
        return DrawnBounds(visitor.GetComponent<SpriteRenderer>(), min, max);
    }

    // Saves what the screen shows when VELMORA_SCREENSHOT_DIR names a folder
    // (scripts/screenshots).
    void Shoot(const std::string& name) {
        ShootScene(renderer, name, Screen::width(), Screen::height());
    }

    FarmConfig config;
    HeadlessRunner run;
    std::vector<WorldDrawItem> drawn_;
    std::unique_ptr<OffscreenRenderer> renderer;
};
