#pragma once

// The real farm for tests of what a player meets on its screens: its art, a fresh save (the
// privacy notice accepted unless a test says otherwise), a phone-sized screen, taps on the
// elements by their names, and screenshots when VELMORA_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "numbers/AmountText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "ui/SettingsPanel.h"
#include "ui/StartPanel.h"
#include "world/FPSShow.h"
#include "world/ReduceMotion.h"

class PlayerScreensFixture : public ::testing::Test {
protected:
    PlayerScreensFixture() : run(PhoneScreen()) {
        config = LoadFarmWithBuiltArt();
        StartPanel::isFirst = true;
    }
    ~PlayerScreensFixture() override {
        Localization::Reset();
        AmountText::SetNotation(AmountText::Notation::Letters);
        ReduceMotion::Set(false);
        SettingsPanel::languageFromCommandLine = false;
        SettingsPanel::fpsCapFromCommandLine = false;
        FrameRate::SetCap(0);
        FPSShow::showAtStart = false;
        Resources::Clear();
    }

    // Loads the farm; with `start` the player passes the start screen.
    void Build(bool noticeAccepted = true, bool start = true) {
        if (noticeAccepted) {
            run.store().SetInt("PrivacyFirstNeedShow", 0);
        }
        HeardTheTutorial(run.store());
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(10);
        if (start) {
            TapNamed(ScreenBuilder::kStartButton);
            run.RunFrames(40);
        }
    }

    // The first field open and producing on its own (its auto-produce buff bought).
    void SaveAnAutomaticField() {
        run.store().SetInt("FieldData0IsOpen", 1);
        run.store().SetInt("HaveGetField0AutoProduce500", 1);
    }

    FieldData& Field(int id) {
        return *FieldGroupManager::Instance()->unitList.at(static_cast<std::size_t>(id))->fieldData;
    }

    GameObject* Find(const std::string& name) { return run.scene().Find(name); }
    // The object is active (a panel is open exactly while its object is).
    bool Shown(const std::string& name) {
        const GameObject* go = Find(name);
        return go != nullptr && go->activeInHierarchy();
    }
    // A tap as a player makes it: the element must be shown and not covered (UIQuery).
    void TapNamed(const std::string& name) {
        const UIQuery::Lookup tapped = run.TapNamed(name);
        ASSERT_TRUE(tapped) << "cannot tap @" << name << ": " << tapped.error;
        run.RunFrames(3);
    }
    void Escape() {
        run.PressKey("Escape");
        run.RunFrames(2);
    }

    void Shoot(const std::string& name) { ShootScene(renderer, name); }

    FarmConfig config;
    HeadlessRunner run;
    std::unique_ptr<OffscreenRenderer> renderer;
};
