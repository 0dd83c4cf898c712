// Tweens in headless play, as the farm's screens and effects use them during a party.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// The HUD's coin icon pulse: from scale 1 to 1.2 and back on real time.
class CoinIcon : public Component {
public:
    TweenHandle coinMarkTweener;
    void CoinMarkScaleAction() {
        if (coinMarkTweener) {
            coinMarkTweener.Pause();
        }
        transform().SetLocalScale(glm::vec3(1.0f));
        coinMarkTweener = Tweens::Scale(transform(), 1.2f, 0.1f)
                              .SetEase(Ease::InOutSine)
                              .SetLoops(2, LoopType::Yoyo)
                              .SetUnscaledTime();
    }
};

// A field's coin mark bouncing up and back, each move waited for frame by frame.
class CoinMark : public Component {
public:
    bool isJump = false;
    float highest = 0.0f;
    void Jump() {
        isJump = true;
        StartCoroutine(JumpSequence());
    }

protected:
    void LateUpdate() override { highest = std::max(highest, transform().localPosition().y); }

private:
    Coroutine JumpSequence() {
        transform().SetLocalPosition({0, 0, 0});
        TweenHandle up =
            Tweens::LocalMoveY(transform(), 20.0f, 0.3f).SetEase(Ease::OutSine).SetUnscaledTime();
        while (up.IsPlaying()) {
            co_await EndOfFrame{};
        }
        TweenHandle down =
            Tweens::LocalMoveY(transform(), 0.0f, 0.3f).SetEase(Ease::OutBounce).SetUnscaledTime();
        while (down.IsPlaying()) {
            co_await EndOfFrame{};
        }
        isJump = false;
    }
};

class TweenHeadlessTest : public ::testing::Test {
protected:
    TweenHeadlessTest() {
        run.LoadScene("Farm", [](Scene& scene) {
            scene.CreateGameObject("CoinIcon").AddComponent<CoinIcon>();
            scene.CreateGameObject("CoinMark").AddComponent<CoinMark>();
            scene.CreateGameObject("Balloon");
        });
        run.RunFrame();
    }
    ~TweenHeadlessTest() override { Time::SetTimeScale(1.0f); }

    HeadlessRunner run;  // 1/60 s frames
};

TEST_F(TweenHeadlessTest, DuringAPartyRealTimeMotionsKeepTheirSpeedAndGameTimeOnesDouble) {
    Time::SetTimeScale(2.0f);
    Transform& balloon = run.scene().Find("Balloon")->transform();
    bool balloonGone = false;
    Tweens::Move(balloon, {0, 10, 0}, 10.0f).SetEase(Ease::InSine).OnComplete([&] {
        balloonGone = true;
    });
    CoinIcon& icon = *run.scene().Find("CoinIcon")->GetComponent<CoinIcon>();
    icon.CoinMarkScaleAction();

    float biggest = 0.0f;
    int frames = 0;
    while (icon.coinMarkTweener && frames < 100) {
        run.RunFrame();
        ++frames;
        biggest = std::max(biggest, icon.transform().localScale().x);
    }
    EXPECT_NEAR(frames, 12, 1);  // 0.2 s of real time, party or not
    EXPECT_NEAR(biggest, 1.2f, 1e-3f);
    EXPECT_EQ(icon.transform().localScale(), glm::vec3(1.0f));

    // The balloon's ten game seconds pass in five real ones at double speed.
    EXPECT_FALSE(run.RunUntil([&] { return balloonGone; }, 295 - frames));  // 300 frames in all
    EXPECT_TRUE(run.RunUntil([&] { return balloonGone; }, 10));
    EXPECT_NEAR(balloon.position().y, 10.0f, 1e-4f);
}

TEST_F(TweenHeadlessTest, CoinMarkJumpWaitsForEachMoveAndLandsWhereItStarted) {
    Time::SetTimeScale(2.0f);
    CoinMark& mark = *run.scene().Find("CoinMark")->GetComponent<CoinMark>();
    mark.Jump();
    int frames = 0;
    while (mark.isJump && frames < 200) {
        run.RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 36, 2);  // two moves of 0.3 s real time
    EXPECT_NEAR(mark.highest, 20.0f, 1e-3f);
    EXPECT_EQ(mark.transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(TweenHeadlessTest, ReloadingTheSceneMidPulseLeavesNoTweenBehind) {
    CoinIcon& icon = *run.scene().Find("CoinIcon")->GetComponent<CoinIcon>();
    icon.CoinMarkScaleAction();
    run.RunFrames(3);
    run.ReloadScene();
    run.RunFrames(20);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenHeadlessTest, ATweenWhoseSetterThrowsDiesAndTheFrameLoopGoesOn) {
    // A setter that fails (a value the target refuses) must not leave the frame half run:
    // the loop would think it is still inside that frame and never run another one.
    Transform& balloon = run.scene().Find("Balloon")->transform();
    TweenHandle broken = Tweens::To(
        balloon, [] { return 0.0f; }, [](float) { throw std::runtime_error("refused"); }, 1.0f,
        1.0f);
    TweenHandle fine = Tweens::Move(balloon, {0, 10, 0}, 0.5f);
    const int before = Time::frameCount();
    run.RunFrames(40);
    EXPECT_EQ(Time::frameCount(), before + 40);
    EXPECT_FALSE(run.engine().inFrame());
    EXPECT_FALSE(broken);
    EXPECT_FALSE(fine);
    EXPECT_NEAR(balloon.position().y, 10.0f, 1e-4f);
}

}  // namespace
