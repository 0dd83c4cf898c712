// The reward-video button and the facade over our own ad network, as a screen meets them.
#include "AdFacadeTestSupport.h"
#include "platform/ads/HouseAdNetwork.h"
#include "services/FreeVideoButton.h"

namespace {

// Turns settings text into the runner's ad options. The check is an EXPECT because an ASSERT
// returns without a value and would not compile here; on a parse failure the test is marked failed
// and goes on with whatever `ads` holds.
HouseAdSettings Network(const char* items) {
    HouseAdSettings ads;
    std::string error;
    EXPECT_TRUE(HouseAdSettings::Parse(items, ads, error)) << error;
    return ads;
}

// A screen with reward-video buttons whose reward is counted.
class VideoButtonTest : public FacadeTest {
protected:
    VideoButtonTest() : FacadeTest(false, Network("latency=1")) {}

    void BuildButtons(int count = 1) {
        // Build creates the facade before it runs this, so the buttons find it when they are
        // enabled and need no delayed try.
        Build([count](Scene& scene) {
            for (int i = 0; i < count; ++i) {
                scene.CreateGameObject("VideoButton" + std::to_string(i))
                    .AddComponent<FreeVideoButton>();
            }
        });
        std::vector<FreeVideoButton*> found;
        run.scene().FindObjectsOfType(found);
        for (FreeVideoButton* b : found) {
            rewards.push_back(0);
            // Captured as an index, since a reference into `rewards` would dangle when a later
            // push_back moves the vector's storage.
            const std::size_t index = rewards.size() - 1;
            b->rewardSuccessEvent.AddListener([this, index] { ++rewards[index]; });
            buttons.push_back(b);
        }
    }
    FreeVideoButton& Button(int i = 0) { return *buttons.at(static_cast<std::size_t>(i)); }
    HouseAdNetwork& Ads() { return run.ads(); }
    void WaitForVideo() {
        // An ASSERT in a helper leaves only the helper: on a timeout the test is marked failed but
        // carries on.
        ASSERT_TRUE(run.RunUntil([&] { return Facade().IsRewardLoaded(); }, 600));
    }
    // Presses the button and runs until its video is on screen.
    void Watch(int i = 0) {
        Button(i).VideoButton();
        ASSERT_TRUE(run.RunUntil([&] { return Ads().IsShowing(); }, 10));
    }
    void ClosePopup() { Popup().CloseButton(); }

    std::vector<FreeVideoButton*> buttons;
    std::vector<int> rewards;
};

}  // namespace

TEST_F(VideoButtonTest, ADebugButtonRewardsAtOnceEvenWithoutAFacade) {
    run.LoadScene("NoAds", [](Scene& scene) {
        Scene::BuildScope build(scene);
        PopupLayout::Build(scene);
        scene.CreateGameObject("VideoButton").AddComponent<FreeVideoButton>();
    });
    run.RunFrame();
    FreeVideoButton& button = *run.scene().FindObjectOfType<FreeVideoButton>();
    int rewarded = 0;
    button.rewardSuccessEvent.AddListener([&] { ++rewarded; });
    // The first press, with isDebug off, takes the normal path and pays nothing; the second, with
    // it on, pays with no facade, no ad and no frame in between.
    button.VideoButton();
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(PopupShown());  // no facade: the video is "being prepared"
    EXPECT_EQ(PopupText(), FreeVideoButton::kNotReadyText);
    button.isDebug = true;
    button.VideoButton();
    EXPECT_EQ(rewarded, 1);
}

TEST_F(VideoButtonTest, BeforeAVideoIsCachedThePlayerIsAskedToRestThenTheVideoShows) {
    BuildButtons();
    Button().VideoButton();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "视频正在准备中...先休息一下吧");
    EXPECT_EQ(std::string(Popup().buttonText->text()), "确定");
    run.RunFrames(5);
    EXPECT_FALSE(Ads().IsShowing());
    ClosePopup();
    WaitForVideo();
    Watch();
    EXPECT_EQ(Ads().showingKind(), AdKind::RewardVideo);
}

TEST_F(VideoButtonTest, AVideoWatchedToTheEndFiresTheRewardOnce) {
    BuildButtons();
    WaitForVideo();
    Watch();
    // Long enough for the video to be watched through; even so nothing is paid until Close,
    // because the facade raises its outcome from the close callback.
    run.RunSeconds(15.1);
    EXPECT_EQ(rewards[0], 0);  // the reward comes with the close
    ASSERT_TRUE(Ads().Close());
    run.RunFrame();
    EXPECT_EQ(rewards[0], 1);
    EXPECT_FALSE(PopupShown());
    run.RunSeconds(5.0);
    EXPECT_EQ(rewards[0], 1);
}

TEST_F(VideoButtonTest, AVideoClosedEarlyOrSkippedTellsThePlayerAndGivesNothing) {
    BuildButtons();
    for (const char* how : {"close", "skip"}) {
        SCOPED_TRACE(how);
        WaitForVideo();
        Watch();
        // Six seconds is well short of the 15.1 that counted as a full watch above, so both ways
        // out leave the reward unearned.
        run.RunSeconds(6.0);
        std::string error;
        ASSERT_TRUE(Ads().RunCommand(how, error)) << error;
        run.RunFrame();
        EXPECT_EQ(rewards[0], 0);
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(PopupText(), "视频未全部播放完成，无法获取奖励，请重新尝试");
        ClosePopup();
    }
}

TEST_F(VideoButtonTest, AVideoThatFailsToShowOrToDrawSaysNothing) {
    BuildButtons();
    for (const char* failure : {"fail-show", "fail-render"}) {
        SCOPED_TRACE(failure);
        WaitForVideo();
        std::string error;
        ASSERT_TRUE(Ads().RunCommand(failure, error)) << error;
        Button().VideoButton();
        // Longer than a full watch, so a video that had started would have run its course. A
        // failed show raises neither outcome, which is why no popup appears either.
        run.RunSeconds(20.0);
        EXPECT_FALSE(Ads().IsShowing());
        EXPECT_EQ(rewards[0], 0);
        EXPECT_FALSE(PopupShown());
        // The facade loads anew: the next press shows a video.
        WaitForVideo();
        Watch();
        Ads().Complete();
        Ads().Close();
        run.RunFrame();
        EXPECT_EQ(rewards[0], 1);
        rewards[0] = 0;
    }
}

TEST_F(VideoButtonTest, TwoButtonsOnScreenBothHearEveryVideo) {
    BuildButtons(2);
    ASSERT_TRUE(Button(0).subscribed());
    ASSERT_TRUE(Button(1).subscribed());
    // The outcomes belong to the facade, not to the button that was pressed, so each enabled
    // button adds one listener to both events. That is why pressing only button 1 below pays both.
    EXPECT_EQ(Facade().onRewordSuccess.listenerCount(), 2);
    EXPECT_EQ(Facade().onRewordUnSuccess.listenerCount(), 2);
    WaitForVideo();
    Watch(1);
    Ads().Complete();
    Ads().Close();
    run.RunFrame();
    EXPECT_EQ(rewards, (std::vector<int>{1, 1}));
    EXPECT_FALSE(PopupShown());

    WaitForVideo();
    Watch(0);
    // Close without Complete is a video left early: the counts stay at 1 and 1, and the facade's
    // other event brings the popup.
    Ads().Close();
    run.RunFrame();
    EXPECT_EQ(rewards, (std::vector<int>{1, 1}));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), FreeVideoButton::kNotEarnedText);
}

TEST_F(VideoButtonTest, AButtonDisabledWhileItsVideoPlaysHearsNothing) {
    BuildButtons(2);
    WaitForVideo();
    Watch(0);
    Button(0).gameObject().SetActive(false);  // its panel closed
    EXPECT_FALSE(Button(0).subscribed());
    EXPECT_EQ(Facade().onRewordSuccess.listenerCount(), 1);
    Ads().Complete();
    Ads().Close();
    run.RunFrame();
    // Button 0 started this video but was disabled before the close, so it gets nothing while
    // button 1, still subscribed, is paid.
    EXPECT_EQ(rewards, (std::vector<int>{0, 1}));
    // Enabled again, it hears the next one.
    Button(0).gameObject().SetActive(true);
    EXPECT_TRUE(Button(0).subscribed());
    WaitForVideo();
    Watch(1);
    Ads().Complete();
    Ads().Close();
    run.RunFrame();
    // From 0 and 1, one more video heard by both gives 1 and 2; the missed one is not made up for.
    EXPECT_EQ(rewards, (std::vector<int>{1, 2}));
}

TEST_F(VideoButtonTest, AButtonEnabledBeforeTheFacadeSubscribesATenthOfASecondLater) {
    run.SetFrameTime(0.02);
    run.LoadScene("Ads", [](Scene& scene) {
        Scene::BuildScope build(scene);
        PopupLayout::Build(scene);
        // The button comes first in the scene: it is enabled before the facade awakes.
        scene.CreateGameObject("VideoButton").AddComponent<FreeVideoButton>();
        scene.CreateGameObject("MSDKHelper").AddComponent<MSDKHelper>();
    });
    FreeVideoButton& button = *run.scene().FindObjectOfType<FreeVideoButton>();
    EXPECT_FALSE(button.subscribed());
    // The two checks fall on either side of 0.1 s. There is none at frame five, whose 0.10 s sits
    // on the limit, where float rounding could decide the result.
    run.RunFrames(4);  // 0.08 s
    EXPECT_FALSE(button.subscribed());
    run.RunFrames(2);  // 0.12 s
    EXPECT_TRUE(button.subscribed());
    EXPECT_EQ(Facade().onRewordSuccess.listenerCount(), 1);
}

TEST_F(VideoButtonTest, AButtonWithoutAFacadeStaysUnsubscribedUntilEnabledAgain) {
    run.LoadScene("NoAds", [](Scene& scene) {
        Scene::BuildScope build(scene);
        PopupLayout::Build(scene);
        scene.CreateGameObject("VideoButton").AddComponent<FreeVideoButton>();
    });
    // Ten times the 0.1 s delay: the late try has come and gone without a facade to subscribe to.
    run.RunSeconds(1.0);
    FreeVideoButton& button = *run.scene().FindObjectOfType<FreeVideoButton>();
    EXPECT_FALSE(button.subscribed());
    // The facade arrives later: the button hears it only once enabled again.
    run.scene().CreateGameObject("MSDKHelper").AddComponent<MSDKHelper>();
    // Another full second shows that the try is not repeated once it has failed.
    run.RunSeconds(1.0);
    EXPECT_FALSE(button.subscribed());
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.subscribed());
    EXPECT_EQ(MSDKHelper::Instance()->onRewordSuccess.listenerCount(), 1);
}

// The next video loads while the current one plays: its cache arrives before the close, and
// the close must leave it ready (the button would say "being prepared" for good otherwise).
TEST_F(VideoButtonTest, AfterEveryCloseAVideoIsReadyOrLoading) {
    BuildButtons();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        WaitForVideo();
        Watch();
        run.RunSeconds(2.0);  // the next video is cached meanwhile (latency 1 s)
        EXPECT_EQ(Ads().readyAds(AdKind::RewardVideo), 1);
        Ads().Complete();
        Ads().Close();
        run.RunFrame();
        EXPECT_TRUE(Facade().IsRewardLoaded());
        EXPECT_TRUE(Video().rewardVideoAdLoadSuccess);
    }
    // With a network slower than the video, the next one is still loading at the close.
    std::string error;
    // This slows only later loads: the video cached in the last round is still there, so
    // WaitForVideo succeeds at once and the 30-second load starts with the show.
    ASSERT_TRUE(Ads().Set("latency", "30", error)) << error;
    WaitForVideo();
    Watch();
    Ads().Close();
    run.RunFrame();
    EXPECT_FALSE(Facade().IsRewardLoaded());
    // The load begun by the show is still the only one; the close must not add a second beside it.
    EXPECT_EQ(Video().loadsInFlight(), 1);
    EXPECT_EQ(Ads().pendingLoads(AdKind::RewardVideo), 1);
    ClosePopup();
    // 31 * 60 = 1860 frames, which is 31 seconds at 60 frames a second, one more than the latency.
    ASSERT_TRUE(run.RunUntil([&] { return Facade().IsRewardLoaded(); }, 31 * 60));
    Watch();
}

TEST_F(VideoButtonTest, AfterEveryInterstitialAnotherIsLoadedOrLoading) {
    Build();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(run.RunUntil([&] { return Card().interstitialFullAdLoadSuccess; }, 600));
        MSDKHelper::ShowFullScreenAD();
        ASSERT_TRUE(run.RunUntil([&] { return Ads().IsShowing(); }, 10));
        run.RunSeconds(3.5);  // the next one loads meanwhile
        Ads().Close();
        run.RunFrame();
        EXPECT_TRUE(Card().interstitialFullAdLoadSuccess);
        EXPECT_EQ(Card().loadedAds(), 1);
    }
}

TEST_F(VideoButtonTest, AFacadeRetryingANetworkWithoutFillKeepsToTheNetworksPace) {
    std::string error;
    // Set before the scene is built, because the facade's first requests go out in its first
    // frame.
    ASSERT_TRUE(Ads().Set("fill", "off", error));
    ASSERT_TRUE(Ads().Set("latency", "2", error));
    BuildButtons();
    run.RunSeconds(60.0);
    for (AdKind kind : {AdKind::RewardVideo, AdKind::InterstitialFull}) {
        const HouseAdNetwork::Counts c = Ads().counts(kind);
        // With a retry straight after each refusal, a 2-second latency allows about 60 / 2 = 30
        // loads in 60 seconds; one either way covers the ends.
        EXPECT_LE(c.loads, 31);
        EXPECT_GE(c.loads, 29);
        // A refusal delivered within the request itself would make the immediate retry loop; at
        // most one load per frame shows that the network's delay sets the pace.
        EXPECT_EQ(c.maxLoadsInOneFrame, 1);
        EXPECT_EQ(Ads().pendingLoads(kind), 1);  // and still trying
    }
    EXPECT_TRUE(
        run.log().Contains(LogLevel::Error, "[MSDK]...OnRewardVideoAdLoadError-- code : 20001"));
    Button().VideoButton();
    EXPECT_EQ(PopupText(), FreeVideoButton::kNotReadyText);
    ClosePopup();
    // The network fills again: the next answer brings a video.
    ASSERT_TRUE(Ads().Set("fill", "on", error));
    run.RunSeconds(2.1);
    EXPECT_TRUE(Facade().IsRewardLoaded());
    EXPECT_TRUE(Card().interstitialFullAdLoadSuccess);
}
