// The idle ad: after the online setting's seconds of game time without a touch, once.
#include "AdFacadeTestSupport.h"
#include "platform/engine/time/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "services/MSDKNoTouchFullScreen.h"
#include "services/OnlineConfigHelper.h"

namespace {

class IdleAdTest : public FacadeTest {
protected:
    IdleAdTest() : FacadeTest(true) {
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
        run.SetFrameTime(0.25);  // quarter seconds add up exactly
    }
    ~IdleAdTest() override {
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
    }

    void BuildWithTimer() {
        Build([](Scene& scene) {
            scene.CreateGameObject("NoTouchFullScreen").AddComponent<MSDKNoTouchFullScreen>();
        });
        // Something loaded, so that every ask shows.
        sdk.cardLoads[0]->OnInterstitialFullAdLoad(LoadedAd{});
        timer = scene().FindObjectOfType<MSDKNoTouchFullScreen>();
    }
    Scene& scene() { return run.scene(); }
    int Shows() { return static_cast<int>(sdk.cardShows.size()); }
    int Counted() { return PlayerPrefs::GetInt(MSDKNoTouchFullScreen::kEventKey, 0); }
    // Ads asked for are shown and closed at once, so the facade has another loaded.
    void Reload() {
        if (!sdk.cardShows.empty()) {
            sdk.cardShows.back()->OnAdShow();
            sdk.cardShows.back()->OnAdClose();
            sdk.cardLoads.back()->OnInterstitialFullAdLoad(LoadedAd{});
        }
    }
    void Touch() {
        run.Tap({540, 960});
        run.RunFrames(2);
    }

    MSDKNoTouchFullScreen* timer = nullptr;
};

}  // namespace

TEST_F(IdleAdTest, TheAdIsAskedForInTheFirstFrameThatReaches180SecondsThenNotUntilATouch) {
    BuildWithTimer();  // the first frame ran 0.25 s
    run.RunFrames(718);
    EXPECT_FLOAT_EQ(timer->cd, 179.75f);
    EXPECT_EQ(Shows(), 0);
    run.RunFrame();  // 180 s of game time
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(timer->cd, -1.0f);
    Reload();
    run.RunSeconds(1000.0);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(Counted(), 1);

    Touch();  // down in the first frame: counting starts from zero at its end
    EXPECT_FLOAT_EQ(timer->cd, 0.25f);
    run.RunFrames(718);
    EXPECT_EQ(Shows(), 1);
    run.RunFrame();
    EXPECT_EQ(Shows(), 2);
    EXPECT_EQ(Counted(), 2);
}

TEST_F(IdleAdTest, TouchesKeepTheAdAwayAndGameTimeIsWhatCounts) {
    BuildWithTimer();
    for (int i = 0; i < 10; ++i) {
        run.RunSeconds(150.0);
        Touch();
    }
    EXPECT_EQ(Shows(), 0);
    // A party doubles the game's speed: the delay passes in half the real time.
    Time::SetTimeScale(2.0f);
    run.RunSeconds(89.5);
    EXPECT_EQ(Shows(), 0);
    run.RunSeconds(0.75);
    EXPECT_EQ(Shows(), 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(IdleAdTest, ATouchInTheFrameTheAdIsAskedForRestartsTheTimerAtOnce) {
    BuildWithTimer();
    run.RunFrames(718);
    run.PointerDown({540, 960}, 1);  // in frame 720, the one that reaches 180 s
    run.PointerUp({540, 960}, 2);
    run.RunFrame();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(timer->cd, 0.0f);
    Reload();
    run.RunFrames(719);
    EXPECT_EQ(Shows(), 1);
    run.RunFrame();
    EXPECT_EQ(Shows(), 2);
}

TEST_F(IdleAdTest, TheOnlineSettingSetsTheDelayAndABadOrNegativeOneReadsAsTheDefault) {
    struct Case {
        const char* value;
        float wait;
    };
    for (const Case& c :
         {Case{"300", 300.0f}, Case{" 45 ", 45.0f}, Case{"0", 0.0f}, Case{"-1", 180.0f},
          Case{"-500", 180.0f}, Case{"3.5", 180.0f}, Case{"soon", 180.0f}, Case{"", 180.0f}}) {
        SCOPED_TRACE(c.value);
        OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = c.value;
        EXPECT_FLOAT_EQ(MSDKNoTouchFullScreen().waitTime(), c.wait);
    }
}

TEST_F(IdleAdTest, WithTheSettingZeroTheAdIsAskedForInTheFirstFrameAfterEveryTouch) {
    OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = "0";
    BuildWithTimer();
    // Asked in the very first frame, before anything could load: counted, nothing shown.
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(Shows(), 0);
    run.RunFrames(100);
    EXPECT_EQ(Counted(), 1);
    for (int touch = 1; touch <= 3; ++touch) {
        SCOPED_TRACE(touch);
        run.Tap({540, 960});
        run.RunFrame();  // down: the timer restarts at the frame's end
        EXPECT_EQ(Shows(), touch - 1);
        run.RunFrame();
        EXPECT_EQ(Shows(), touch);
        EXPECT_EQ(Counted(), touch + 1);
        Reload();
        run.RunFrames(100);
        EXPECT_EQ(Shows(), touch);
    }
}

TEST_F(IdleAdTest, ANegativeSettingDoesNotAskEveryFrame) {
    OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = "-1";
    BuildWithTimer();
    run.RunFrames(100);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(Counted(), 0);
}

TEST_F(IdleAdTest, TheEventIsCountedEvenWhenNothingWasReadyToShow) {
    Build([](Scene& scene) {
        scene.CreateGameObject("NoTouchFullScreen").AddComponent<MSDKNoTouchFullScreen>();
    });
    run.analytics().Clear();
    run.RunSeconds(181.0);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(Counted(), 1);
    EXPECT_TRUE(run.log().Contains("[MSDK]...请先加载广告或等待广告加载完成"));
    const auto events = run.analytics().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "NoTouchShowFullScreenAD");
    EXPECT_EQ(events.back().label, "1");
}

TEST_F(IdleAdTest, WithoutAFacadeTheTimerStillCountsAndNothingBreaks) {
    run.LoadScene("Idle", [](Scene& scene) {
        scene.CreateGameObject("NoTouchFullScreen").AddComponent<MSDKNoTouchFullScreen>();
    });
    run.RunSeconds(181.0);
    EXPECT_EQ(Counted(), 1);
}
