// The scene widgets where the farm uses them: the trees sway and the clouds drift, the
// frame-rate display lives once through reloads, and a hint hand taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/WidgetBuilder.h"
#include "ui/StartPanel.h"
#include "world/ConfigManager.h"
#include "world/FPSShow.h"
#include "world/TweenMove.h"
#include "world/TweenMovePoint.h"
#include "world/TweenRotateBack.h"

namespace {

// A tenth of a second per frame makes frame counts easy to read as time: 150 frames are 15 seconds
// and 4 frames are 0.4.
HeadlessOptions Tenths() {
    HeadlessOptions o;
    o.frameSeconds = 0.1;
    return o;
}

class SceneWidgetsTest : public ::testing::Test {
protected:
    // The save is filled in before any scene is built, so the farm finds the notice accepted from
    // its first frame. `run` is declared after `config` and so is destroyed first, while the
    // builder's captured config still exists.
    SceneWidgetsTest() : run(Tenths()) {
        StartPanel::isFirst = true;
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    }

    void BuildFarm() {
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
    }
    // Gathers the direct children of World with this name, in child order; deeper descendants are
    // not searched. The farm must be built first, as the World lookup is used unchecked.
    std::vector<GameObject*> Decor(const std::string& name) {
        std::vector<GameObject*> out;
        Transform& world = run.scene().Find("World")->transform();
        for (int i = 0; i < world.childCount(); ++i) {
            if (world.GetChild(i).gameObject().name() == name) {
                out.push_back(&world.GetChild(i).gameObject());
            }
        }
        return out;
    }

    FarmConfig config;
    HeadlessRunner run;
};

TEST_F(SceneWidgetsTest, TreesSwayInGustsAndCloudsDriftEachAtItsOwnPace) {
    BuildFarm();
    const std::vector<GameObject*> trees = Decor("Tree");
    const std::vector<GameObject*> clouds = Decor("Cloud");
    ASSERT_EQ(trees.size(), 10u);
    ASSERT_EQ(clouds.size(), 3u);
    std::vector<float> cloudStart;
    for (GameObject* c : clouds) {
        cloudStart.push_back(c->transform().position().x);
    }
    // The largest value over the whole run is kept, not the last one: a tree may stand upright
    // between gusts, and a cloud may be back near its start when the loop ends.
    std::vector<float> most(trees.size(), 0.0f);
    std::vector<float> drift(clouds.size(), 0.0f);
    for (int i = 0; i < 150; ++i) {  // 15 seconds
        run.RunFrame();
        for (std::size_t k = 0; k < clouds.size(); ++k) {
            drift[k] =
                std::max(drift[k], std::abs(clouds[k]->transform().position().x - cloudStart[k]));
        }
        for (std::size_t t = 0; t < trees.size(); ++t) {
            float z = trees[t]->transform().localEulerAngles().z;
            // Turns an angle above 180 into its negative equal: a lean of 2 degrees the other way
            // may read as 358 and becomes -2. Without this it would break the 3 degree limit
            // below.
            z = z > 180.0f ? z - 360.0f : z;
            most[t] = std::max(most[t], std::abs(z));
        }
    }
    for (std::size_t t = 0; t < trees.size(); ++t) {
        EXPECT_GT(most[t], 1.0f) << t;  // a gentle lean, seen leaning on screen
        // The small margin only absorbs float rounding at the peak of the swing.
        EXPECT_LE(most[t], 3.0f + 1e-3f) << t;
        EXPECT_TRUE(trees[t]->GetComponent<SpriteRenderer>()->leanWithObject);
        EXPECT_GT(trees[t]->GetComponent<TweenRotateBack>()->loopTimes, 0);  // in gusts
    }
    for (std::size_t c = 0; c < clouds.size(); ++c) {
        EXPECT_GT(drift[c], 1.5f) << c;
        EXPECT_TRUE(clouds[c]->GetComponent<TweenMove>()->tween().IsPlaying());
    }
}

TEST_F(SceneWidgetsTest, TheFrameRateDisplayLivesOnceThroughReloads) {
    BuildFarm();
    GameObject* overlay = run.scene().Find("FPSOverlay");
    ASSERT_NE(overlay, nullptr);
    FPSShow* show = overlay->GetComponent<FPSShow>();
    EXPECT_FALSE(show->shown());  // off by default
    // Switched on once, before the reloads, and never again, so finding it shown later proves that
    // the state was carried over.
    show->SetShown(true);
    // Each reload builds the farm again and could add another display. Comparing with the first
    // pointer also rules out that the old one was replaced by a fresh copy.
    for (int reload = 0; reload < 2; ++reload) {
        run.ReloadScene();
        run.RunFrames(2);
        std::vector<FPSShow*> all;
        run.scene().FindObjectsOfType(all, true);
        ASSERT_EQ(all.size(), 1u) << reload;
        EXPECT_EQ(all[0], show) << reload;  // the same one, still shown
        EXPECT_TRUE(show->shown());
        EXPECT_NE(run.scene().FindObjectOfType<ConfigManager>(), nullptr);
    }
}

TEST_F(SceneWidgetsTest, AHintHandTapsTowardsItsTargetAndStartsFromItsPlaceWhenShownAgain) {
    // A small scene of its own, without the farm, so that only the tap animation moves the hand.
    run.LoadScene("Hint", [](Scene& scene) {
        Scene::BuildScope build(scene);
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = scene.CreateGameObject("UnlockButton", &canvas.transform());
        RectTransform& rect = button.AddComponent<RectTransform>();
        rect.SetSizeDelta({220, 96});
        GameObject& hand = scene.CreateGameObject("OpenGuide", &button.transform());
        RectTransform& handRect = hand.AddComponent<RectTransform>();
        handRect.SetSizeDelta({100, 100});
        handRect.SetAnchoredPosition({95, -55});
        // The offset is relative to the hand's place: from (95, -55) the press point is (83, -39),
        // which is 20 units away.
        WidgetBuilder::AddTapAnimation(scene, handRect, {-12, 16});
    });
    GameObject& hand = *run.scene().Find("OpenGuide");
    RectTransform& rect = *hand.GetComponent<RectTransform>();
    const glm::vec2 home{95, -55};
    run.RunFrames(1);
    // Keeps the sampled position farthest from home. The hand has already turned back by the last
    // frame, so its final position would not show how far it reached.
    glm::vec2 far = home;
    for (int i = 0; i < 4; ++i) {  // 0.4 s: there and a little way back
        run.RunFrame();
        if (glm::distance(rect.anchoredPosition(), home) > glm::distance(far, home)) {
            far = rect.anchoredPosition();
        }
    }
    // As far as the press point, give or take where the frames fell.
    EXPECT_LT(glm::distance(far, home + glm::vec2(-12, 16)), 1.5f);
    // Hidden half way and shown again: back at its own place first, no creeping off.
    for (int round = 0; round < 3; ++round) {
        // Two frames take the hand away from home before it is hidden. If showing it again took
        // the current place as the new start, the error would add up over the three rounds.
        run.RunFrames(2);
        hand.SetActive(false);
        hand.SetActive(true);
        EXPECT_LT(glm::distance(rect.anchoredPosition(), home), 1e-3f) << round;
    }
    // The last hide and show must also have set the animation going again, not just put the hand
    // back.
    EXPECT_TRUE(hand.GetComponent<TweenMovePoint>()->tween().IsPlaying());
}

}  // namespace
