// The tween components as a scene uses them: each drives its one property with the tween
// library, on game or real time, keeps its tween after it ends, and restarts as its row says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/TweenCanvasGroupFade.h"
#include "world/TweenFade.h"
#include "world/TweenFadeShake.h"
#include "world/TweenMove.h"
#include "world/TweenMovePoint.h"
#include "world/TweenRotateBack.h"
#include "world/TweenRotateShake.h"
#include "world/TweenScaleUnit.h"

namespace {

HeadlessOptions Sixteenths() {
    HeadlessOptions o;
    o.frameSeconds = 1.0 / 16.0;  // exact in binary: passes end on whole frames
    return o;
}

class TweenWidgetsTest : public ::testing::Test {
protected:
    TweenWidgetsTest() : run(Sixteenths()) {
        run.LoadScene("Widgets", [](Scene&) {});
        Time::SetTimeScale(1.0f);
    }
    ~TweenWidgetsTest() override { Time::SetTimeScale(1.0f); }

    GameObject& Make(const char* name) { return run.scene().CreateGameObject(name); }
    // Components made outside a build awake at once: the ones that start on enabling are made
    // between these two, so their settings are in place before they start.
    void BeginBuild() { build_.emplace(run.scene()); }
    void EndBuild() { build_.reset(); }

    Image& MakeImage(const char* name) {
        GameObject& go = Make(name);
        go.AddComponent<RectTransform>();
        return go.AddComponent<Image>();
    }
    // Runs that many seconds of real time.
    void Seconds(double s) { run.RunFrames(static_cast<int>(std::lround(s * 16.0))); }

    HeadlessRunner run;
    std::optional<Scene::BuildScope> build_;
};

TEST_F(TweenWidgetsTest, TweenFadeWithThreePassesAndEndHideFadesOutInOutThenHides) {
    Image& image = MakeImage("Glow");
    TweenFade& fade = image.gameObject().AddComponent<TweenFade>();
    fade.loopTimes = 3;
    fade.endHide = true;
    fade.ease = Ease::Linear;
    Seconds(0.5);  // from its first frame, where the fade starts
    EXPECT_NEAR(image.color().a, 0.0f, 1e-4f);
    EXPECT_TRUE(image.gameObject().activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(image.color().a, 1.0f, 1e-4f);
    Seconds(0.25);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-4f);
    EXPECT_TRUE(image.gameObject().activeSelf());
    Seconds(0.25);
    EXPECT_NEAR(image.color().a, 0.0f, 1e-4f);
    EXPECT_FALSE(image.gameObject().activeSelf());
    // Kept by the tween library after it ended.
    EXPECT_TRUE(fade.tween().IsValid());
    EXPECT_TRUE(fade.tween().IsComplete());
}

TEST_F(TweenWidgetsTest, TweenFadeHidesOnlyWithEndHideAndAFiniteNumberOfPasses) {
    struct Case {
        int loopTimes;
        bool endHide;
        bool hidden;
    };
    for (const Case c : {Case{1, false, false}, Case{1, true, true}, Case{-1, true, false}}) {
        SCOPED_TRACE(c.loopTimes);
        Image& image = MakeImage("Glow");
        TweenFade& fade = image.gameObject().AddComponent<TweenFade>();
        fade.loopTimes = c.loopTimes;
        fade.endHide = c.endHide;
        fade.alpha = 0.25f;
        fade.delayTime = 0.5f;
        Seconds(0.5);
        EXPECT_NEAR(image.color().a, 1.0f, 1e-4f);  // still waiting out its delay
        Seconds(2.0);
        EXPECT_EQ(!image.gameObject().activeSelf(), c.hidden);
        run.scene().Destroy(image.gameObject());
    }
}

TEST_F(TweenWidgetsTest, FadesWithoutTheirPictureOrGroupDoNothing) {
    GameObject& bare = Make("Bare");
    bare.AddComponent<RectTransform>();
    TweenFade& fade = bare.AddComponent<TweenFade>();
    TweenFadeShake& shake = bare.AddComponent<TweenFadeShake>();
    TweenCanvasGroupFade& group = bare.AddComponent<TweenCanvasGroupFade>();
    Seconds(2.0);
    EXPECT_FALSE(fade.tween().IsValid());
    EXPECT_FALSE(shake.tween().IsValid());
    EXPECT_FALSE(group.tween().IsValid());
    EXPECT_TRUE(bare.activeSelf());
}

TEST_F(TweenWidgetsTest, TweenFadeCanFadeAnotherObjectsPicture) {
    Image& image = MakeImage("Picture");
    TweenFade& fade = Make("Fader").AddComponent<TweenFade>();
    fade.image = image;
    fade.loopTimes = 1;
    fade.ease = Ease::Linear;
    Seconds(0.25);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-4f);
}

TEST_F(TweenWidgetsTest, TweenCanvasGroupFadeFadesItsGroupToAndFro) {
    GameObject& panel = Make("Panel");
    panel.AddComponent<RectTransform>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    TweenCanvasGroupFade& fade = panel.AddComponent<TweenCanvasGroupFade>();
    fade.alpha = 0.2f;
    fade.ease = Ease::Linear;
    fade.delayTime = 0.25f;
    Seconds(0.25);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(group.alpha, 0.2f, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);  // endless, yoyo
    EXPECT_TRUE(fade.tween().IsPlaying());
}

// Bursts: the first a delay after its first frame; each of two passes (out and back in), then
// the same delay before the next.
TEST_F(TweenWidgetsTest, TweenFadeShakePlaysInBurstsSeparatedByItsDelay) {
    Image& image = MakeImage("Star");
    TweenFadeShake& shake = image.gameObject().AddComponent<TweenFadeShake>();
    shake.loopTimes = 2;
    shake.delayTime = 1.0f;
    shake.ease = Ease::Linear;
    std::vector<float> alphas;  // after frames 1, 2, ...
    float lowest = 1.0f;
    for (int i = 0; i < 5 * 16; ++i) {
        run.RunFrame();
        alphas.push_back(image.color().a);
        lowest = std::min(lowest, image.color().a);
    }
    auto dimFrom = [&](std::size_t from) {  // the first frame at or after `from` below full
        while (from < alphas.size() && alphas[from] > 0.999f) {
            ++from;
        }
        return from;
    };
    auto fullFrom = [&](std::size_t from) {
        while (from < alphas.size() && alphas[from] <= 0.999f) {
            ++from;
        }
        return from;
    };
    const std::size_t firstDim = dimFrom(0);
    const std::size_t firstBack = fullFrom(firstDim);
    const std::size_t secondDim = dimFrom(firstBack);
    // Frame 1 is its first; a second (16 frames) later the burst begins.
    EXPECT_EQ(firstDim, 16u);
    EXPECT_EQ(firstBack - firstDim, 15u);   // out and in, 16 steps, the first in firstDim
    EXPECT_EQ(secondDim - firstBack, 16u);  // the delay again after the burst
    EXPECT_EQ(fullFrom(secondDim) - secondDim, 15u);
    EXPECT_NEAR(lowest, 0.0f, 1e-4f);
}

TEST_F(TweenWidgetsTest, TweenMoveDisabledHalfWayGoesOnFromThereByItsMoveWhenEnabled) {
    BeginBuild();
    GameObject& cloud = Make("Cloud");
    cloud.transform().SetLocalPosition({1, 5, 0});
    TweenMove& drift = cloud.AddComponent<TweenMove>();
    drift.move = {0, 0, 2};
    drift.times = 1.0f;
    drift.ease = Ease::Linear;
    EndBuild();
    Seconds(0.5);
    EXPECT_NEAR(cloud.transform().localPosition().z, 1.0f, 1e-4f);
    drift.SetEnabled(false);
    Seconds(1.0);
    EXPECT_NEAR(cloud.transform().localPosition().z, 1.0f, 1e-4f);  // paused
    EXPECT_FALSE(drift.tween().IsPlaying());
    drift.SetEnabled(true);
    Seconds(1.0);
    EXPECT_NEAR(cloud.transform().localPosition().z, 3.0f, 1e-4f);  // from 1, by 2 further
    Seconds(1.0);
    EXPECT_NEAR(cloud.transform().localPosition().z, 1.0f, 1e-4f);  // and back (yoyo)
    EXPECT_EQ(cloud.transform().localPosition().x, 1.0f);
    EXPECT_EQ(cloud.transform().localPosition().y, 5.0f);
}

// Game time for the moves, real time for the scale pulse: at double speed the one covers
// twice the way in the same real time, the other the same.
TEST_F(TweenWidgetsTest, MovesFollowTheGameSpeedTheScalePulseDoesNot) {
    BeginBuild();
    GameObject& cloud = Make("Cloud");
    TweenMove& drift = cloud.AddComponent<TweenMove>();
    drift.move = {4, 0, 0};
    drift.times = 2.0f;
    drift.loopTimes = 1;
    drift.ease = Ease::Linear;
    GameObject& box = Make("Box");
    TweenScaleUnit& pulse = box.AddComponent<TweenScaleUnit>();
    pulse.scaleTarget = glm::vec3(2.0f);
    pulse.times = 2.0f;
    pulse.loopTimes = 1;
    pulse.ease = Ease::Linear;
    EndBuild();
    Time::SetTimeScale(2.0f);
    Seconds(0.5);
    EXPECT_NEAR(cloud.transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.transform().localScale().x, 1.25f, 1e-4f);
    Seconds(2.0);
    // Both ended and stay with the tween library.
    EXPECT_NEAR(cloud.transform().localPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(drift.tween().IsComplete());
    EXPECT_TRUE(pulse.tween().IsComplete());
}

TEST_F(TweenWidgetsTest, TweenScaleUnitStopsWhereItIsAndRestartsFromItsFirstScale) {
    BeginBuild();
    GameObject& box = Make("GiftBox");
    box.transform().SetLocalScale(glm::vec3(0.5f));
    TweenScaleUnit& pulse = box.AddComponent<TweenScaleUnit>();
    pulse.scaleTarget = glm::vec3(1.5f);
    pulse.times = 1.0f;
    pulse.ease = Ease::Linear;
    EndBuild();
    Seconds(0.5);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-4f);
    pulse.Stop();
    Seconds(0.5);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-4f);
    // Enabled afresh: back to the scale it was made with, then on towards the target.
    pulse.SetEnabled(false);
    pulse.SetEnabled(true);
    EXPECT_NEAR(box.transform().localScale().x, 0.5f, 1e-4f);
    Seconds(0.25);
    EXPECT_NEAR(box.transform().localScale().x, 0.75f, 1e-4f);
    EXPECT_EQ(pulse.startScale(), glm::vec3(0.5f));
}

TEST_F(TweenWidgetsTest, TweenMovePointGoesToItsPointAndEachEnablingStartsFromItsOwnPlace) {
    GameObject& hand = Make("Hand");
    hand.transform().SetLocalPosition({0, 0, 0});
    GameObject& holder = Make("Holder");
    holder.transform().SetPosition({10, 0, 0});
    GameObject& point = Make("Point");
    point.transform().SetParent(&holder.transform(), false);
    point.transform().SetLocalPosition({0, 4, 0});  // world (10, 4, 0)
    BeginBuild();
    TweenMovePoint& tap = hand.AddComponent<TweenMovePoint>();
    tap.point = point.transform();
    tap.times = 1.0f;
    tap.ease = Ease::Linear;
    EndBuild();
    Seconds(0.5);
    EXPECT_LT(glm::distance(hand.transform().position(), glm::vec3(5, 2, 0)), 1e-4f);
    // Moved away meanwhile: an enabling puts it back first.
    tap.SetEnabled(false);
    hand.transform().SetLocalPosition({-3, -3, -3});
    tap.isLocal = true;
    tap.SetEnabled(true);
    EXPECT_EQ(hand.transform().localPosition(), glm::vec3(0, 0, 0));
    Seconds(1.0);
    EXPECT_LT(glm::distance(hand.transform().localPosition(), glm::vec3(0, 4, 0)), 1e-4f);
    // Another object moved; the hand stays where it was made.
    GameObject& other = Make("Other");
    tap.moveObject = other.transform();
    tap.isLocal = false;
    tap.SetEnabled(false);
    tap.SetEnabled(true);
    Seconds(1.0);
    EXPECT_LT(glm::distance(other.transform().position(), glm::vec3(10, 4, 0)), 1e-4f);
    EXPECT_EQ(hand.transform().localPosition(), glm::vec3(0, 0, 0));
    // Without a point it only goes back.
    tap.point.Reset();
    tap.SetEnabled(false);
    tap.SetEnabled(true);
    EXPECT_FALSE(tap.tween().IsValid());
}

float RollDegrees(const GameObject& go) {
    float z = go.transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST_F(TweenWidgetsTest, TweenRotateBackSwingsItsPassesSettlesRestsAndSwingsAgain) {
    BeginBuild();
    GameObject& tree = Make("Tree");
    TweenRotateBack& sway = tree.AddComponent<TweenRotateBack>();
    sway.rotateTarget = {0, 0, 8};
    sway.times = 1.0f;
    sway.loopTimes = 2;
    sway.delayTime = 1.0f;
    sway.ease = Ease::Linear;
    EndBuild();
    EXPECT_NEAR(RollDegrees(tree), -8.0f, 1e-3f);
    Seconds(1.0);
    EXPECT_NEAR(RollDegrees(tree), 8.0f, 1e-3f);
    Seconds(1.0);
    EXPECT_NEAR(RollDegrees(tree), -8.0f, 1e-3f);  // two passes: back where it began
    // 0.05 s later it settles upright over half a pass.
    Seconds(0.125 + 0.5);
    EXPECT_NEAR(RollDegrees(tree), 0.0f, 1e-3f);
    EXPECT_TRUE(sway.settle().IsComplete());
    // It rests for its delay (from the settling's start), then swings again from -8.
    Seconds(0.25);
    EXPECT_NEAR(RollDegrees(tree), 0.0f, 1e-3f);
    EXPECT_FALSE(sway.swing().IsPlaying());
    Seconds(0.25);
    EXPECT_TRUE(sway.swing().IsPlaying());
    EXPECT_LT(RollDegrees(tree), -5.0f);
}

TEST_F(TweenWidgetsTest, TweenRotateBackWithEndlessPassesOnlySwings) {
    BeginBuild();
    GameObject& tree = Make("Tree");
    TweenRotateBack& sway = tree.AddComponent<TweenRotateBack>();
    sway.rotateTarget = {0, 0, 5};
    sway.times = 1.0f;
    sway.ease = Ease::Linear;
    EndBuild();
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10 * 16; ++i) {
        run.RunFrame();
        lowest = std::min(lowest, RollDegrees(tree));
        highest = std::max(highest, RollDegrees(tree));
    }
    EXPECT_NEAR(lowest, -5.0f, 0.05f);
    EXPECT_NEAR(highest, 5.0f, 0.05f);
    EXPECT_FALSE(sway.settle().IsValid());  // never settles
    EXPECT_TRUE(sway.swing().IsPlaying());
}

TEST_F(TweenWidgetsTest, TweenRotateShakeShakesOnceEveryEnablingAndEndsWhereItBegan) {
    GameObject& sign = Make("Sign");
    sign.transform().SetLocalEulerAngles({0, 30, 0});
    BeginBuild();
    TweenRotateShake& shake = sign.AddComponent<TweenRotateShake>();
    shake.times = 1.0f;
    EndBuild();
    float most = 0.0f;
    for (int i = 0; i < 16; ++i) {
        run.RunFrame();
        most = std::max(most, std::abs(RollDegrees(sign)));
    }
    EXPECT_GT(most, 1.0f);           // it did shake about z
    EXPECT_LE(most, 30.0f + 1e-3f);  // within its strength
    Seconds(0.5);
    EXPECT_NEAR(RollDegrees(sign), 0.0f, 1e-3f);
    EXPECT_NEAR(sign.transform().localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_TRUE(shake.tween().IsComplete());  // kept
    shake.SetEnabled(false);
    shake.SetEnabled(true);
    Seconds(0.25);
    EXPECT_TRUE(shake.tween().IsPlaying());
}

}  // namespace
