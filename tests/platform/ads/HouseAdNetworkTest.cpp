/*
 * Drives the house ad network frame by frame and compares the callbacks it reports, kept as text,
 * with the sequence expected. A load is answered after its latency and puts an ad in stock; a show
 * spends that ad and is reported from a later frame. After asking to complete, skip, click or
 * close, the tests run another frame before they look for the callbacks. Listeners made by the
 * fixture share one log, so a test that checks a show clears it after loading. Settings written as
 * text choose fill, latency and failures, with a fixed seed where chances are drawn.
 */
#include <cmath>

#include "AdTestSupport.h"
#include "platform/ads/HouseAdView.h"
#include "platform/engine/Input.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads: when they are answered, with what, and what a load retried at once costs.

TEST_F(AdNetworkTest, ALoadIsAnsweredOnceItsLatencyOfRealTimeHasPassed) {
    const double asked = Time::unscaledTimeAsDouble();
    Network().LoadRewardVideo(RewardVideoSlot{}, Listener());
    // The 600 frames, ten seconds at 60 a second, only bound the wait: a network that stays silent
    // fails here instead of hanging the test.
    ASSERT_TRUE(run.RunUntil([&] { return !log.empty(); }, 600));
    // Two seconds by default, at 60 frames a second: in the frame that reaches them.
    EXPECT_GE(Time::unscaledTimeAsDouble() - asked, 2.0 - 1e-9);
    // One frame is all the lateness allowed: at 60 frames a second the answer has to come before
    // about 2.017 s.
    EXPECT_LT(Time::unscaledTimeAsDouble() - asked, 2.0 + run.frameTime());
    EXPECT_THAT(log, ElementsAre("video loaded house", "video cached"));
    EXPECT_TRUE(Network().IsRewardVideoReady());
    EXPECT_FALSE(Network().IsInterstitialFullReady());

    Network().LoadInterstitialFull(InterstitialFullSlot{}, Listener());
    // The 2 s latency plus six frames of margin. The log was not cleared, so the card's two lines
    // follow the video's.
    run.RunSeconds(2.1);
    EXPECT_THAT(
        log, ElementsAre("video loaded house", "video cached", "card loaded house", "card cached"));
    EXPECT_TRUE(Network().IsInterstitialFullReady());
}

TEST_F(AdNetworkTest, ALoadBeforeTheSetUpFails) {
    // Configure alone, where Use() would also set the network up. With no latency, the two frames
    // below are enough for the answer.
    Network().Configure(Settings("latency=0"));  // starts again, not set up
    Network().LoadRewardVideo(RewardVideoSlot{}, Listener());
    run.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("video load error(40001)"));
}

TEST_F(AdNetworkTest, NoFillForAMinuteRetriedAtOnceRunsAtTheNetworksPaceThenFills) {
    Use(Settings("fill=off,latency=2"));
    int retries = 0;
    auto listener = Listener();
    // The callback is stored in the listener itself, so a shared pointer captured there would keep
    // the listener alive for good.
    std::weak_ptr<AdLog> self = listener;
    listener->onLoadError = [&] {
        // The facade's way: a failed load starts the next one at once, without a limit.
        ++retries;
        // Asked from inside the failure callback, so the network has to accept a new load while it
        // is still reporting the last one.
        Network().LoadRewardVideo(RewardVideoSlot{}, self.lock());
    };
    Network().LoadRewardVideo(RewardVideoSlot{}, listener);
    run.RunSeconds(60.0);
    const HouseAdNetwork::Counts c = Network().counts(AdKind::RewardVideo);
    // One answer every two seconds: 30 in a minute (the last may be a frame short).
    EXPECT_GE(retries, 29);
    EXPECT_LE(retries, 30);
    // The test's own load plus one for each failure: 30 retries make 31 loads, the last of them
    // still waiting.
    EXPECT_EQ(c.loads, retries + 1);
    EXPECT_EQ(c.filled, 0);
    EXPECT_EQ(c.maxLoadsInOneFrame, 1);
    EXPECT_FALSE(Network().IsRewardVideoReady());

    std::string error;
    // The test asks for no further load: the chain of retries is still running, and the load it
    // left waiting carries on under the new setting.
    ASSERT_TRUE(Network().RunCommand("fill on", error)) << error;
    run.RunSeconds(2.1);
    EXPECT_TRUE(Network().IsRewardVideoReady());
    // Only the last line is compared, since the log also holds about thirty load errors by now.
    EXPECT_EQ(log.back(), "video cached");
}

TEST_F(AdNetworkTest, AReloadStormWithNoLatencyGetsOneAnswerAFrameNotASpin) {
    Use(Settings("fill=off,latency=0"));
    auto listener = Listener();
    std::weak_ptr<AdLog> self = listener;
    // Without latency, an answer given inside the call would fail, ask again and never return;
    // waiting for the next frame is what breaks that loop.
    listener->onLoadError = [&] { Network().LoadInterstitialFull({}, self.lock()); };
    Network().LoadInterstitialFull({}, listener);
    run.RunFrames(60);
    const HouseAdNetwork::Counts c = Network().counts(AdKind::InterstitialFull);
    // Never answered in the frame it was asked: sixty frames, sixty answers at most.
    EXPECT_LE(c.unfilled, 60);
    // One frame of slack, for the same reason as in the minute above: 59 answers pass, 58 do not.
    EXPECT_GE(c.unfilled, 59);
    EXPECT_EQ(c.maxLoadsInOneFrame, 1);
    // The load asked by the last failure, which no frame has answered yet.
    EXPECT_EQ(Network().pendingLoads(AdKind::InterstitialFull), 1);
}

TEST_F(AdNetworkTest, ALoadThatNeverAnswersStaysPendingAndTheGameGoesOn) {
    Use(Settings("latency=never"));
    Network().LoadRewardVideo(RewardVideoSlot{}, Listener());
    // At 60 frames a second this is 36,000 frames, far beyond the default latency of 2 s.
    run.RunSeconds(600.0);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(Network().pendingLoads(AdKind::RewardVideo), 1);
    EXPECT_FALSE(Network().IsRewardVideoReady());
    // Loads asked once the network answers again are answered; the lost one stays lost.
    std::string error;
    ASSERT_TRUE(Network().RunCommand("latency 1", error)) << error;
    Network().LoadRewardVideo(RewardVideoSlot{}, Listener());
    run.RunSeconds(1.1);
    EXPECT_THAT(log, ElementsAre("video loaded house", "video cached"));
    // Two loads asked and one answered leaves one. A 0 would mean the new latency had revived the
    // lost load.
    EXPECT_EQ(Network().pendingLoads(AdKind::RewardVideo), 1);
}

TEST_F(AdNetworkTest, AFillRateFillsThatShareOfLoads) {
    // The seed fixes the draws, so the share that fills is the same on each run.
    Use(Settings("fill=0.25,latency=0,seed=9"));
    for (int i = 0; i < 400; ++i) {
        // All 400 are asked before a frame runs, so they wait together and are answered within the
        // two frames below.
        Network().LoadInterstitialFull({}, Listener());
    }
    run.RunFrames(2);
    const HouseAdNetwork::Counts c = Network().counts(AdKind::InterstitialFull);
    EXPECT_EQ(c.filled + c.unfilled, 400);
    // 400 loads at 0.25 give 100 on average with a standard deviation of about 8.7, so 30 either
    // way is more than three deviations.
    EXPECT_NEAR(c.filled, 100, 30);
    // Nothing has been shown, so each filled load is still in stock.
    EXPECT_EQ(Network().readyAds(AdKind::InterstitialFull), c.filled);
}

// Shows: what a reward video reports, in order, for each way a player meets it.

TEST_F(AdNetworkTest, AVideoPlayedThroughReportsShownCompletedVerifiedThenClosed) {
    LoadVideo();
    log.clear();
    RewardVideoSlot slot;
    Network().ShowRewardVideo(Listener());
    EXPECT_THAT(log, IsEmpty());  // never inside the call
    run.RunFrame();
    EXPECT_THAT(log, ElementsAre("shown"));
    EXPECT_TRUE(Network().IsShowing());
    EXPECT_FALSE(Network().IsRewardVideoReady());  // the shown ad is spent
    // Read while the ad is up: the ad has left the stock, but its details can still be asked for.
    const ShownAdInfo info = Network().RewardVideoShownInfo();
    EXPECT_EQ(info.adnName, "house");
    EXPECT_EQ(info.ritId, "house-video-1");
    EXPECT_EQ(info.preEcpm, "0.00");

    // Stops just short of the default 15 s: one frame and 14.9 s make about 14.92. The 0.2 s
    // further down carries it to about 15.12, past the end.
    run.RunSeconds(14.9);
    EXPECT_THAT(log, ElementsAre("shown"));
    ASSERT_NE(Network().view(), nullptr);
    EXPECT_FALSE(Network().view()->closeShown());
    run.RunSeconds(0.2);
    EXPECT_THAT(log, ElementsAre("shown", "completed", "verify(true)", "verify details(true)"));
    run.RunFrame();
    EXPECT_TRUE(Network().view()->closeShown());
    EXPECT_TRUE(Network().IsShowing());  // a video waits for its close
    run.RunSeconds(30.0);
    EXPECT_TRUE(Network().IsShowing());

    // The result only says that there was an ad to close; the callback is looked for after the
    // next frame.
    ASSERT_TRUE(Network().Close());
    run.RunFrame();
    EXPECT_THAT(
        log, ElementsAre("shown", "completed", "verify(true)", "verify details(true)", "closed"));
    EXPECT_FALSE(Network().IsShowing());
    // The view goes with its ad, so a pointer to it must not be kept past the close.
    EXPECT_EQ(Network().view(), nullptr);
    EXPECT_EQ(Network().counts(AdKind::RewardVideo).closed, 1);
}

TEST_F(AdNetworkTest, TheRewardDetailsNameTheSlotsRewardAndTheNetwork) {
    RewardVideoSlot slot;
    // A name outside ASCII, so the check below also shows that its UTF-8 bytes come through
    // unchanged.
    slot.rewardName = "金币";
    slot.rewardAmount = 3;
    // Kept in a variable because the details are stored on the listener, not written to the log.
    auto listener = Listener();
    Network().LoadRewardVideo(slot, listener);
    run.RunSeconds(2.1);
    Network().ShowRewardVideo(listener);
    run.RunFrame();
    // Takes the place of playing the 15 s through; the reward is reported as for a video watched
    // to its end.
    ASSERT_TRUE(Network().Complete());
    run.RunFrame();
    EXPECT_EQ(listener->details.rewardName, "金币");
    EXPECT_EQ(listener->details.rewardAmount, 3);
    EXPECT_TRUE(listener->details.verify);
    EXPECT_TRUE(listener->details.serverVerify);
    EXPECT_EQ(listener->details.adnName, "house");
    // Only its presence is checked, as the test has no value to expect.
    EXPECT_FALSE(listener->details.tradeId.empty());
    EXPECT_FLOAT_EQ(listener->details.rewardPropose, 1.0f);
}

TEST_F(AdNetworkTest, ASkipForfeitsTheRewardAndClosesTheVideo) {
    LoadVideo();
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunFrame();
    // With the frame before it about 4.92 s have played, just under the default 5 s before a skip
    // is offered; the next 0.2 s cross it.
    run.RunSeconds(4.9);
    EXPECT_FALSE(Network().view()->skipShown());
    run.RunSeconds(0.2);
    EXPECT_TRUE(Network().view()->skipShown());
    ASSERT_TRUE(Network().Skip());
    run.RunFrame();
    // The list must match in full, so a completed or verify line would fail here: that is how the
    // lost reward is checked.
    EXPECT_THAT(log, ElementsAre("shown", "skipped", "closed"));
    EXPECT_FALSE(Network().IsShowing());
}

TEST_F(AdNetworkTest, AVideoLeftEarlyClosesWithoutAVerification) {
    LoadVideo();
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunSeconds(3.0);
    // At 3 s the view offers neither skip nor close, yet the call works: Close() does not depend
    // on the buttons.
    ASSERT_TRUE(Network().Close());
    run.RunFrame();
    EXPECT_THAT(log, ElementsAre("shown", "closed"));
}

TEST_F(AdNetworkTest, AnInterstitialCanBeClosedOnceItsCountdownIsOver) {
    LoadCard();
    log.clear();
    Network().ShowInterstitialFull(Listener());
    run.RunFrame();
    ASSERT_TRUE(Network().IsShowing());
    EXPECT_EQ(Network().showingKind(), AdKind::InterstitialFull);
    run.RunSeconds(2.9);
    EXPECT_FALSE(Network().view()->closeShown());
    // About 2.92 of the 3 s have passed; the 0.08 s left is rounded up, so the countdown reads 1
    // until the close button appears.
    EXPECT_EQ(Network().view()->countdown(), 1);
    run.RunSeconds(0.2);
    EXPECT_TRUE(Network().view()->closeShown());
    EXPECT_FALSE(Network().Skip());  // an interstitial has nothing to skip
    ASSERT_TRUE(Network().Click());
    // Click and close are asked with no frame between them and must be reported in that order.
    ASSERT_TRUE(Network().Close());
    run.RunFrame();
    EXPECT_THAT(log, ElementsAre("shown", "completed", "clicked", "closed"));
}

TEST_F(AdNetworkTest, ShowAndRenderFailuresReportOnlyTheFailureAndSpendTheAd) {
    struct Case {
        const char* command;
        const char* failure;
    };
    for (const Case& c :
         {Case{"fail-show", "show failed(41001)"}, Case{"fail-render", "render failed(50001)"}}) {
        SCOPED_TRACE(c.command);
        LoadVideo();
        log.clear();
        std::string error;
        ASSERT_TRUE(Network().RunCommand(c.command, error)) << error;
        Network().ShowRewardVideo(Listener());
        // Longer than the 15 s video, so a completed or closed callback arriving late would show
        // up in the log.
        run.RunSeconds(20.0);
        EXPECT_THAT(log, ElementsAre(c.failure));
        EXPECT_FALSE(Network().IsShowing());
        EXPECT_FALSE(Network().IsRewardVideoReady());
        // The failure was for one show only.
        LoadVideo();
        log.clear();
        Network().ShowRewardVideo(Listener());
        run.RunFrame();
        EXPECT_THAT(log, ElementsAre("shown"));
        // Leaves the screen free for the next case, whose show would otherwise be refused because
        // an ad is under way.
        ASSERT_TRUE(Network().Close());
        run.RunFrame();
    }
}

TEST_F(AdNetworkTest, FailureRatesFailThatShareOfShows) {
    Use(Settings("latency=0,fail-show=0.5,seed=3"));
    int failed = 0;
    for (int i = 0; i < 60; ++i) {
        // Loaded anew on each pass, because a show that fails spends its ad too.
        LoadCard();
        log.clear();
        Network().ShowInterstitialFull(Listener());
        run.RunFrame();
        if (log == std::vector<std::string>{"show failed(41001)"}) {
            ++failed;
        } else {
            ASSERT_THAT(log, ElementsAre("shown"));
            // Without this close the next show would be refused with 41003 and the log would match
            // neither branch.
            Network().Close();
            run.RunFrame();
        }
    }
    // 60 shows at 0.5 give 30 on average with a deviation of about 3.9, so 18 to 42 is roughly
    // three deviations each way.
    EXPECT_NEAR(failed, 30, 12);
}

TEST_F(AdNetworkTest, AShowWhileAnotherAdIsUnderWayOrWithNothingReadyFails) {
    LoadVideo();
    LoadCard();
    log.clear();
    Network().ShowRewardVideo(Listener());
    // Asked before the video has appeared: a show counts as under way from the call, so this one
    // is refused, and its refusal is logged ahead of the video's shown.
    Network().ShowInterstitialFull(Listener());
    run.RunFrame();
    EXPECT_THAT(log, ElementsAre("show failed(41003)", "shown"));
    EXPECT_TRUE(Network().IsInterstitialFullReady());  // the refused show spent nothing
    Network().Close();
    run.RunFrame();
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunFrame();
    // Nothing is on screen now, but the only video was spent, hence 41002 for an empty stock and
    // not 41003.
    EXPECT_THAT(log, ElementsAre("show failed(41002)"));
}

TEST_F(AdNetworkTest, AdsRunOnRealTimeWhileGameTimeRunsOnAtItsOwnSpeed) {
    LoadVideo();
    Time::SetTimeScale(2.0f);  // a party
    Network().ShowRewardVideo(Listener());
    run.RunFrame();
    const double gameStart = Time::timeAsDouble();
    run.RunSeconds(10.0);
    EXPECT_NEAR(Time::timeAsDouble() - gameStart, 20.0, 0.1);  // the game did not stop
    // The game clock has moved 20 s, past the video's 15; counting that time would have completed
    // the ad already.
    EXPECT_FALSE(Network().showingCompleted());
    EXPECT_NEAR(Network().showingSeconds(), 10.0, 0.05);
    run.RunSeconds(5.1);
    EXPECT_TRUE(Network().showingCompleted());
    // The scale is set through a static call, so it is put back and not left for whatever runs
    // next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AdNetworkTest, AListenerThatThrowsIsLoggedAndTheAdGoesOn) {
    // Throws from its first callback and records only the close, which shows whether it is still
    // called afterwards.
    struct Bad final : RewardVideoAdInteractionListener {
        void OnAdShow() override { throw std::runtime_error("boom"); }
        void OnViewRenderFail(int, const std::string&) override {}
        void OnAdVideoBarClick() override {}
        void OnAdClose() override { closed = true; }
        void OnVideoComplete() override {}
        void OnVideoError(int, const std::string&) override {}
        void OnRewardVerify(bool) override {}
        void OnVideoSkip() override {}
        void OnWaterfallRitFillFail(const std::string&) override {}
        void OnAdShowFailed(int, const std::string&) override {}
        void OnRewardVerifyWithDetails(bool, const RewardDetails&) override {}
        bool closed = false;
    };
    LoadVideo();
    auto bad = std::make_shared<Bad>();
    Network().ShowRewardVideo(bad);
    run.RunFrame();
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "reward video shown failed: boom"));
    EXPECT_TRUE(Network().IsShowing());
    Network().Close();
    run.RunFrame();
    EXPECT_TRUE(bad->closed);
}

// A plain test without the fixture, as it has to end one run and begin a second. The log stands
// outside the inner block because the listener writes into it by reference.
TEST(HouseAdNetworkRuns, ANewEngineFindsTheNetworkEmpty) {
    std::vector<std::string> log;
    {
        HeadlessRunner run;
        run.LoadScene("Ads", [](Scene&) {});
        HouseAdNetwork& network = run.ads();
        network.Setup({"1234567", "Velmora", false});
        auto listener = std::make_shared<AdLog>(log);
        network.LoadRewardVideo({}, listener);
        // Two loads, one to show and one to stay in stock. With the load asked further down, the
        // engine stops with an ad showing, one ready and one waiting.
        network.LoadRewardVideo({}, listener);
        run.RunSeconds(2.1);
        network.ShowRewardVideo(listener);
        run.RunFrame();
        ASSERT_TRUE(network.IsShowing());
        ASSERT_TRUE(Input::overlay());
        network.LoadRewardVideo({}, listener);
        run.engine().Shutdown();  // the game quits with the ad on screen
    }
    HeadlessRunner again;
    again.LoadScene("Ads", [](Scene&) {});
    EXPECT_FALSE(again.ads().IsShowing());
    EXPECT_FALSE(again.ads().IsRewardVideoReady());
    EXPECT_EQ(again.ads().pendingLoads(AdKind::RewardVideo), 0);
    EXPECT_EQ(again.ads().counts(AdKind::RewardVideo).loads, 0);
    EXPECT_FALSE(Input::overlay());
    EXPECT_FLOAT_EQ(AudioSource::musicDuck(), 1.0f);
    const std::size_t heard = log.size();
    // Longer than the 2 s latency, so the load left waiting would have been answered by now if it
    // had survived.
    again.RunSeconds(5.0);
    EXPECT_EQ(log.size(), heard);  // the old run's listeners hear nothing more
}

TEST_F(AdNetworkTest, AnAdStaysOnScreenThroughASceneReload) {
    LoadVideo();
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunSeconds(3.0);
    HouseAdView* view = Network().view();
    ASSERT_NE(view, nullptr);
    run.ReloadScene();  // a new farm cycle under the ad
    run.RunSeconds(1.0);
    EXPECT_TRUE(Network().IsShowing());
    // The same address as before the reload: the view was carried over, not built again.
    EXPECT_EQ(Network().view(), view);
    // 3 s before the reload and 1 s after it: the ad's clock neither restarts nor stops.
    EXPECT_NEAR(Network().showingSeconds(), 4.0, 0.05);
    ASSERT_TRUE(Network().Close());
    run.RunFrame();
    EXPECT_THAT(log, ElementsAre("shown", "closed"));
    EXPECT_EQ(Network().view(), nullptr);
    EXPECT_FALSE(Input::overlay());
}
