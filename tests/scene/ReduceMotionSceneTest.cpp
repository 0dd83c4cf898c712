// 减少动态 in the settings, as a player meets it on the real farm: the farm stops at once (the
// trees stand upright, the clouds, the balloon and the hint hands rest, the gift box stops
// pulsing, the camera is where it goes without gliding), a party brings no rainbows, a
// collection no hop, the coin marks do not bounce; and all of it moves again when allowed.
// The choice is saved and holds after a restart. The game itself is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PlayerScreensFixture.h"
#include "ScreenTestSupport.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/Camera.h"
#include "scene/SettingsLayout.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPaneUnit.h"
#include "world/AnimalUnit.h"
#include "world/CameraController.h"
#include "world/EffectManager.h"
#include "world/ReduceMotion.h"
#include "world/TweenMove.h"
#include "world/TweenRotateBack.h"
#include "world/TweenScaleUnit.h"

namespace {

class ReduceMotionScene : public PlayerScreensFixture {
protected:
    // Four fields open and the tutorial at its party step: the balloon comes to rest.
    void BuildWithTheBalloon() {
        run.store().SetInt("GuideStep", static_cast<int>(GuideManager::Step::Party));
        for (int i = 0; i < 4; ++i) {
            run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
        Build();
        ASSERT_TRUE(run.RunUntil([] { return Balloon().ballMove->enabled(); }, 6 * 60));
    }
    static GiftBalloonManager& Balloon() { return *GiftBalloonManager::Instance(); }
    // 减少动态 once more; `caption` is what its switch then says.
    void Toggle(const char* caption) {
        ASSERT_TRUE(Tapped(run, SettingsLayout::kGearButton));
        run.RunFrames(30);
        ASSERT_TRUE(Tapped(run, SettingsLayout::kMotionButton));
        run.RunFrames(2);
        EXPECT_EQ(ShownText(SettingsLayout::kMotionButton), caption);
        ASSERT_TRUE(Tapped(run, SettingsLayout::kCloseButton));
        run.RunFrames(30);
    }
    // Where the parts that move by themselves are now: the balloon's bobbing part, the gift
    // box's scale, the first tree's lean.
    struct Pose {
        glm::vec3 bob;
        glm::vec3 box;
        glm::vec3 tree;
    };
    Pose Now() {
        return {Balloon().ballMove->transform().localPosition(),
                Balloon().boxScale->transform().localScale(),
                run.scene().FindObjectOfType<TweenRotateBack>()->transform().localEulerAngles()};
    }
    static bool Same(const Pose& a, const Pose& b) {
        return glm::distance(a.bob, b.bob) < 1e-5f && glm::distance(a.box, b.box) < 1e-5f &&
               glm::distance(a.tree, b.tree) < 1e-4f;
    }
    int Rainbows() {
        int n = 0;
        Transform& effects = EffectManager::Instance()->transform();
        for (int i = 0; i < effects.childCount(); ++i) {
            n += effects.GetChild(i).gameObject().name() == "RainBowBomb" ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

TEST_F(ReduceMotionScene, TheFarmStandsStillAtOnceAndMovesAgainWhenAllowed) {
    BuildWithTheBalloon();
    run.RunSeconds(4.0);  // the trees' first gusts have begun
    const Pose moving = Now();
    run.RunSeconds(0.7);
    EXPECT_FALSE(Same(moving, Now())) << "the farm moves as it ships";

    Toggle("开");
    EXPECT_EQ(run.store().GetInt(ReduceMotion::kKey, -1), 1);
    const Pose still = Now();
    EXPECT_LT(glm::length(still.tree), 1e-4f) << "the trees stand upright";
    EXPECT_LT(glm::distance(still.box, glm::vec3(1.0f)), 1e-5f) << "the box at its own size";
    run.RunSeconds(6.0);
    EXPECT_TRUE(Same(still, Now()));

    // The camera is where it is sent, without a glide.
    Camera& camera = *CameraController::Instance()->worldCamera;
    ASSERT_TRUE(Tapped(run, "cameraButton"));
    run.RunFrames(2);
    const glm::vec3 there = CameraController::Instance()->cameraTargetPoint->position();
    EXPECT_LT(glm::distance(camera.transform().position(), there), 1e-3f);

    // A party is the same party: double speed, jumping animals; only no rainbows burst.
    Balloon().StartGiftParty();
    int rainbows = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        run.RunFrame();
        rainbows = std::max(rainbows, Rainbows());
    }
    EXPECT_TRUE(GiftBalloonManager::IsParty());
    EXPECT_EQ(rainbows, 0);
    Shoot("party-kept-still");
    std::vector<AnimalUnit*> animals;
    run.scene().FindObjectsOfType(animals);
    ASSERT_FALSE(animals.empty());
    for (AnimalUnit* a : animals) {
        EXPECT_EQ(a->GetComponent<Animator>()->GetInteger("animation"),
                  static_cast<int>(AnimalUnit::AnimationType::Jump));
    }
    ASSERT_TRUE(run.RunUntil([] { return !GiftBalloonManager::IsParty(); }, 20 * 60));

    // Allowed again: the farm moves from where it stood.
    Toggle("关");
    EXPECT_FALSE(run.store().HasKey(ReduceMotion::kKey));  // off, the default: no row
    const Pose resting = Now();
    run.RunSeconds(4.0);
    EXPECT_FALSE(Same(resting, Now()));
}

TEST_F(ReduceMotionScene, ASavedChoiceHoldsAtStartAndACollectionPaysTheSameWithoutAHop) {
    run.store().SetInt("FieldData0IsOpen", 1);
    run.store().SetInt(ReduceMotion::kKey, 1);
    Build();
    EXPECT_TRUE(ReduceMotion::On());
    ASSERT_TRUE(Tapped(run, SettingsLayout::kGearButton));
    run.RunFrames(30);
    EXPECT_EQ(ShownText(SettingsLayout::kMotionButton), "开");
    ASSERT_TRUE(Tapped(run, SettingsLayout::kCloseButton));
    run.RunFrames(30);

    run.RunSeconds(3.0);  // the first field's coins wait
    std::vector<AnimalUnit*> animals;
    run.scene().FindObjectsOfType(animals);
    ASSERT_FALSE(animals.empty());
    std::vector<glm::vec3> standing;
    for (AnimalUnit* a : animals) {
        standing.push_back(a->transform().localPosition());
    }
    const FieldPaneUnit& pane = static_cast<const FieldPaneUnit&>(
        *FieldGroupManager::Instance()->unitList.at(0)->paneUnit.Get());
    ASSERT_TRUE(pane.produceCoinMark->gameObject().activeInHierarchy());
    const Transform& mark = pane.produceCoinMark->transform();
    // A waiting mark bounces every few seconds; kept still, it never leaves its place.
    const glm::vec3 markAt = mark.localPosition();
    float farthest = 0.0f;
    for (int i = 0; i < 4 * 60; ++i) {
        run.RunFrame();
        farthest = std::max(farthest, glm::distance(mark.localPosition(), markAt));
    }
    EXPECT_LT(farthest, 1e-5f);

    Canvas::ForceUpdateCanvases();
    const glm::vec3 at = mark.position();
    run.Drag({at.x - 60.0f, at.y}, {at.x + 60.0f, at.y}, 10);
    run.RunFrames(12);
    EXPECT_NE(PlayerDataManager::PlayerCoins(), "0");  // collected, as always
    for (std::size_t i = 0; i < animals.size(); ++i) {
        EXPECT_LT(glm::distance(animals[i]->transform().localPosition(), standing[i]), 1e-5f);
    }
}
