// The facade against a scripted SDK: the requests it makes, its reaction to every callback and
// the lines it writes.
#include <functional>

#include "AdFacadeTestSupport.h"
#include "services/MSDKInterstitialFullAdInteractionCallback.h"
#include "services/MSDKInterstitialFullScreenCallback.h"
#include "services/MSDKRewardVideoAdListener.h"
#include "services/MSDKRewardVideoListener.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The facade fixture with the scripted SDK installed, plus shortcuts that drive one video to the
// point where its interaction callbacks can be called by hand.
class ScriptedFacadeTest : public FacadeTest {
protected:
    ScriptedFacadeTest() : FacadeTest(true) {}

    // The facade's video loaded and cached through its own load listener.
    void CacheVideo() {
        // back() is the newest load listener; earlier ones may stay unanswered, because the cached
        // flag belongs to the facade's video, whichever listener sets it.
        Facade().LoadRewardAD();
        sdk.videoLoads.back()->OnRewardVideoCached();
    }
    // A show of the cached video; its interaction listener.
    MSDKRewardVideoListener& ShowVideo() {
        // Needs `sdk.videoReady` to be true: otherwise the facade refuses, no listener is added,
        // and back() gives an older one or reads an empty vector. The returned reference stays
        // valid as later shows are added, because `videoShows` holds pointers and only those move.
        CacheVideo();
        Facade().ShowRewardAD();
        return static_cast<MSDKRewardVideoListener&>(*sdk.videoShows.back());
    }
    // The newest line of the whole log, whatever wrote it, so read it before another call logs;
    // the log must not be empty.
    std::string Last() { return run.log().Lines().back().message; }

    struct Outcomes {
        int success = 0;
        int unsuccess = 0;
    };
    // Call it once per test: each call adds another pair of listeners, and an outcome would then
    // count twice. They write to the fixture's `outcomes`, so the reference returned shows later
    // changes.
    Outcomes& Listen() {
        Facade().onRewordSuccess.AddListener([this] { ++outcomes.success; });
        Facade().onRewordUnSuccess.AddListener([this] { ++outcomes.unsuccess; });
        return outcomes;
    }
    Outcomes outcomes;
};

// Fixed details in which only the two verification flags vary, so the expected log lines can be
// written out in full. 0.5 has an exact float form and prints as 0.5.
RewardDetails Details(bool verify) {
    RewardDetails d;
    d.rewardName = "金币";
    d.rewardAmount = 3;
    d.tradeId = "t-42";
    d.verify = verify;
    d.serverVerify = verify;
    d.adnName = "pangle";
    d.reason = 1;
    d.errorCode = 0;
    d.errorMsg = "";
    d.rewardType = 2;
    d.rewardPropose = 0.5f;
    return d;
}

}  // namespace

TEST_F(ScriptedFacadeTest, AtItsFirstFrameTheFacadeSetsTheSdkUpAndLoadsOneAdOfEachKind) {
    Build();
    ASSERT_NE(MSDKHelper::Instance(), nullptr);
    EXPECT_EQ(sdk.setups, 1);
    EXPECT_EQ(sdk.config.appId.size(), 7u);
    // The id is checked for length and digits only, so another of the same shape does not break
    // the test.
    EXPECT_EQ(sdk.config.appId.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(sdk.config.appName, "Velmora");
    EXPECT_TRUE(sdk.config.debugLog);
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "[MSDK]初始化MSDK"));

    ASSERT_EQ(sdk.videoSlots.size(), 1u);
    const RewardVideoSlot& video = sdk.videoSlots[0];
    EXPECT_EQ(video.placementId.size(), 9u);
    EXPECT_EQ(video.placementId.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(video.rewardName, "金币");
    EXPECT_EQ(video.rewardAmount, 3);
    EXPECT_EQ(video.userId, "user123");
    EXPECT_EQ(video.scenarioId, "6746004378");
    const std::string json = R"({"key1":"value1","key2":"value2","key3":"value3"})";
    using Entry = std::pair<std::string, std::string>;
    EXPECT_THAT(video.customData, ElementsAre(Entry{"pangle", json}, Entry{"ks", json}));

    ASSERT_EQ(sdk.cardSlots.size(), 1u);
    const InterstitialFullSlot& card = sdk.cardSlots[0];
    EXPECT_EQ(card.placementId.size(), 9u);
    // The two kinds must not share a placement id; the length check alone would let a copied one
    // pass.
    EXPECT_NE(card.placementId, video.placementId);
    EXPECT_EQ(card.imageWidth, 414);
    EXPECT_EQ(card.imageHeight, 300);
    EXPECT_EQ(card.scenarioId, "6746004378");

    // A second farm (a new cycle reloads the scene): set up and loaded again.
    run.ReloadScene();
    run.RunFrame();
    // `sdk` belongs to the fixture and outlives the scene, so its counts add up over the reload:
    // one set-up and one load of each kind per scene.
    EXPECT_EQ(sdk.setups, 2);
    EXPECT_EQ(sdk.videoSlots.size(), 2u);
    EXPECT_EQ(sdk.cardSlots.size(), 2u);
}

TEST_F(ScriptedFacadeTest, TheVideosLoadCallbacksRetryAtOnceOrMarkItCached) {
    Build();
    // The reference survives growth of `videoLoads`: the vector moves its shared pointers, not the
    // listener, so it can be used after the retry has added a second.
    auto& load = *sdk.videoLoads[0];
    load.OnRewardVideoAdLoadError(20001, "no fill");
    EXPECT_EQ(Last(), "[MSDK]...OnRewardVideoAdLoadError-- code : 20001--message : no fill");
    EXPECT_EQ(run.log().Lines().back().level, LogLevel::Error);
    // The retry comes from inside the error callback, with no frame run in between.
    EXPECT_EQ(sdk.videoLoads.size(), 2u);  // at once
    load.OnRewardVideoAdLoad(LoadedAd{});
    EXPECT_EQ(Last(), "[MSDK]...OnRewardVideoAdLoad");
    EXPECT_FALSE(Video().rewardVideoAdLoadSuccess);  // loaded is not yet cached
    EXPECT_FALSE(Facade().IsRewardLoaded());
    sdk.videoLoads[1]->OnRewardVideoCached();
    EXPECT_EQ(Last(), "[MSDK]...OnRewardVideoCached");
    EXPECT_TRUE(Video().rewardVideoAdLoadSuccess);
    EXPECT_TRUE(Facade().IsRewardLoaded());
    sdk.videoReady = false;  // the SDK must agree
    EXPECT_FALSE(Facade().IsRewardLoaded());
    EXPECT_EQ(sdk.videoLoads.size(), 2u);
}

TEST_F(ScriptedFacadeTest, TheInterstitialsLoadCallbacksRetryAtOnceOrMarkItLoaded) {
    Build();
    auto& load = *sdk.cardLoads[0];
    load.OnError(20001, "no fill");
    EXPECT_EQ(Last(), "[MSDK]...InterstitialFullAd OnError, code20001, messageno fill");
    // The interstitial's load error goes out at info level, unlike the video's, which is an error
    // line.
    EXPECT_EQ(run.log().Lines().back().level, LogLevel::Info);
    EXPECT_EQ(sdk.cardLoads.size(), 2u);
    // The two kinds wait for different callbacks: a video counts from the cached one, an
    // interstitial from the loaded one, so the calls here come in the reverse order of the video
    // test.
    sdk.cardLoads[1]->OnInterstitialFullAdCached();
    EXPECT_EQ(Last(), "[MSDK]...InterstitialFullAd OnInterstitialFullAdCached");
    EXPECT_FALSE(Card().interstitialFullAdLoadSuccess);  // cached is not yet loaded
    sdk.cardLoads[1]->OnInterstitialFullAdLoad(LoadedAd{});
    EXPECT_EQ(Last(), "[MSDK]...InterstitialFullAd OnInterstitialFullAdLoad");
    EXPECT_TRUE(Card().interstitialFullAdLoadSuccess);
}

TEST_F(ScriptedFacadeTest, ShowingAVideoTwiceWithoutANewCacheOnlyLogsTheSecondTime) {
    Build();
    // The start-up load has been requested but not answered, so the cached flag is still false.
    Facade().ShowRewardAD();
    EXPECT_EQ(Last(), "[MSDK]...请先加载广告或等广告加载完成");
    EXPECT_THAT(sdk.videoShows, IsEmpty());
    CacheVideo();
    Facade().ShowRewardAD();
    ASSERT_EQ(sdk.videoShows.size(), 1u);
    // The show uses the flag up before any interaction callback arrives, which is what turns the
    // next call away.
    EXPECT_FALSE(Video().rewardVideoAdLoadSuccess);
    const std::size_t lines = run.log().Lines().size();
    Facade().ShowRewardAD();
    EXPECT_EQ(sdk.videoShows.size(), 1u);
    EXPECT_EQ(run.log().Lines().size(), lines + 1);
    EXPECT_EQ(Last(), "[MSDK]...请先加载广告或等广告加载完成");
    // Cached here but not ready in the SDK: not shown either.
    CacheVideo();
    // Now the facade's own flag is true and only the SDK says no; both have to agree.
    sdk.videoReady = false;
    Facade().ShowRewardAD();
    EXPECT_EQ(sdk.videoShows.size(), 1u);
}

TEST_F(ScriptedFacadeTest, TheInterstitialShowsOnlyWhenLoadedAndThroughTheClassWideEntry) {
    MSDKHelper::ShowFullScreenAD();  // no facade: nothing
    Build();
    MSDKHelper::ShowFullScreenAD();
    EXPECT_EQ(Last(), "[MSDK]...请先加载广告或等待广告加载完成");
    EXPECT_THAT(sdk.cardShows, IsEmpty());
    sdk.cardLoads[0]->OnInterstitialFullAdLoad(LoadedAd{});
    MSDKHelper::ShowFullScreenAD();
    EXPECT_EQ(sdk.cardShows.size(), 1u);
}

TEST_F(ScriptedFacadeTest, EveryVideoCallbackWritesItsLineAndReloadsWhereItShould) {
    Build();
    // One row per callback. Each is checked alone for its log lines, their level, and whether it
    // asks for exactly one new load.
    struct Case {
        const char* name;
        std::function<void(MSDKRewardVideoListener&)> call;
        std::vector<std::string> lines;  // info unless the case says error
        bool error;
        bool reloads;
        const char* debugLine;  // through the SDK's own debug log
    };
    const std::vector<Case> cases = {
        {"shown",
         [](auto& l) { l.OnAdShow(); },
         {"[MSDK]...expressRewardAd show",
          "[MSDK]..., ecpm:12.5,  ritID:901234567,  adnName:pangle"},
         false,
         true,
         nullptr},
        {"render failed",
         [](auto& l) { l.OnViewRenderFail(5, "no view"); },
         {},
         false,
         true,
         "[MSDK]...code : 5--message = no view"},
        {"bar click",
         [](auto& l) { l.OnAdVideoBarClick(); },
         {"[MSDK]...expressRewardAd bar click"},
         false,
         false,
         nullptr},
        {"closed",
         [](auto& l) { l.OnAdClose(); },
         {"[MSDK]...expressRewardAd close"},
         false,
         false,
         nullptr},
        {"completed",
         [](auto& l) { l.OnVideoComplete(); },
         {"[MSDK]...expressRewardAd complete"},
         false,
         false,
         nullptr},
        {"video error",
         [](auto& l) { l.OnVideoError(7, "decoder"); },
         {" [ MSDK ] ...play error code:7,errMsg:decoder"},
         true,
         false,
         nullptr},
        {"verified",
         [](auto& l) { l.OnRewardVerify(true); },
         {"[MSDK]...verify:True"},
         false,
         false,
         nullptr},
        {"not verified",
         [](auto& l) { l.OnRewardVerify(false); },
         {"[MSDK]...verify:False"},
         false,
         false,
         nullptr},
        {"skipped",
         [](auto& l) { l.OnVideoSkip(); },
         {"[MSDK]...expressrewardAd OnSkippedVideo for Android"},
         false,
         false,
         nullptr},
        {"waterfall",
         [](auto& l) { l.OnWaterfallRitFillFail("all empty"); },
         {"[MSDK]...fillFailMessageInfo:all empty"},
         false,
         true,
         nullptr},
        {"show failed",
         [](auto& l) { l.OnAdShowFailed(41001, "gone"); },
         {"[MSDK]...OnAdShowFailed Errcode:41001, errMsg:gone"},
         false,
         true,
         nullptr},
        {"verified with details",
         [](auto& l) { l.OnRewardVerifyWithDetails(true, Details(true)); },
         {"[MSDK]...InterstitialFullAd OnRewardVerify, rewardName : 金币, rewardAmount : 3, "
          "tradeId : t-42, verify : True, serverVerify : True, adnName : pangle, reason : 1, "
          "errorCode : 0, errorMsg : , rewardType : 2, rewardPropose : 0.5",
          "[MSDK]...verify:True"},
         false,
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh listener on the facade's video for each row, without a real show, so a
        // verification from one row is not held by the next row's listener.
        MSDKRewardVideoListener listener(Facade().rewardVideo);
        const std::size_t before = run.log().Lines().size();
        const std::size_t loads = sdk.videoLoads.size();
        c.call(listener);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < run.log().Lines().size(); ++i) {
            const LogLine& line = run.log().Lines()[i];
            EXPECT_EQ(line.level, c.error ? LogLevel::Error : LogLevel::Info) << line.message;
            lines.push_back(line.message);
        }
        // Compared as a whole: an extra line fails as surely as a missing one. "render failed"
        // expects an empty list, since its text goes to the SDK's debug log.
        EXPECT_EQ(lines, c.lines);
        // Reloading rows add one load even though the start-up load is still unanswered.
        EXPECT_EQ(sdk.videoLoads.size(), loads + (c.reloads ? 1u : 0u));
        // Without an expected debug line nothing is checked, so a null does not prove that the
        // callback stayed off the debug log.
        if (c.debugLine != nullptr) {
            ASSERT_FALSE(sdk.debugLines.empty());
            EXPECT_EQ(sdk.debugLines.back(), c.debugLine);
        }
    }
}

TEST_F(ScriptedFacadeTest, EveryInterstitialCallbackWritesItsLineAndReloadsWhereItShould) {
    Build();
    struct Case {
        const char* name;
        std::function<void(MSDKInterstitialFullAdInteractionCallback&)> call;
        std::vector<std::string> lines;
        bool reloads;
    };
    const std::vector<Case> cases = {
        {"clicked",
         [](auto& l) { l.OnAdClicked(); },
         {"[MSDK]...InterstitialFullAd OnAdClicked"},
         false},
        {"closed",
         [](auto& l) { l.OnAdClose(); },
         {"[MSDK]...InterstitialFullAd OnAdClose"},
         false},
        {"shown",
         [](auto& l) { l.OnAdShow(); },
         {"[MSDK]...InterstitialFullAd OnAdShow",
          "[MSDK]..., ecpm:3.25,  ritID:901234999,  adnName:ks"},
         true},
        {"show failed",
         [](auto& l) { l.OnAdShowFailed(41003, "busy"); },
         {"[MSDK]...InterstitialFullAd OnAdShowFailed, errcode41003, errorMsgbusy"},
         true},
        {"verified with details",
         [](auto& l) { l.OnRewardVerifyWithDetails(false, Details(false)); },
         {"[MSDK]...InterstitialFullAd OnRewardVerify, rewardName : 金币, rewardAmount : 3, "
          "tradeId : t-42, verify : False, serverVerify : False, adnName : pangle, reason : 1, "
          "errorCode : 0, errorMsg : , rewardType : 2, rewardPropose : 0.5"},
         false},
        {"skipped",
         [](auto& l) { l.OnSkippedVideo(); },
         {"[MSDK]...InterstitialFullAd OnSkippedVideo"},
         false},
        {"completed",
         [](auto& l) { l.OnVideoComplete(); },
         {"[MSDK]...InterstitialFullAd OnVideoComplete"},
         false},
        {"render failed",
         [](auto& l) { l.OnViewRenderFail(50001, "no view"); },
         {"[MSDK]...InterstitialFullAd OnViewRenderFail, code50001, messageno view"},
         true},
        {"waterfall",
         [](auto& l) { l.OnWaterfallRitFillFail("all empty"); },
         {"[MSDK]...InterstitialFullAd OnWaterfallRitFillFail, fillFailMessageInfoall empty"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built straight on the facade's interstitial, which has not been shown: the callbacks log
        // and reload without asking whether a show came first.
        MSDKInterstitialFullAdInteractionCallback listener(Facade().interstitialFullScreen);
        const std::size_t before = run.log().Lines().size();
        const std::size_t loads = sdk.cardLoads.size();
        c.call(listener);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < run.log().Lines().size(); ++i) {
            lines.push_back(run.log().Lines()[i].message);
        }
        // "shown" gives two lines, the second with the figures the SDK reports for the ad on
        // screen, here those of `cardInfo`.
        EXPECT_EQ(lines, c.lines);
        // A close that leaves nothing loaded and nothing loading loads (at start-up one load
        // is in flight, so here only the named callbacks load).
        EXPECT_EQ(sdk.cardLoads.size(), loads + (c.reloads ? 1u : 0u));
    }
}

TEST_F(ScriptedFacadeTest, ARewardCountsOnlyWhenTheLastDetailedVerificationBeforeTheCloseSaidSo) {
    Build();
    using Step = std::function<void(MSDKRewardVideoListener&)>;
    const Step close = [](auto& l) { l.OnAdClose(); };
    // Each detailed verification replaces the last, so in "true then false" the close finds false
    // and gives 0 successes and 1 failure; the other order gives 1 and 0.
    const Step yes = [](auto& l) { l.OnRewardVerifyWithDetails(true, Details(true)); };
    const Step no = [](auto& l) { l.OnRewardVerifyWithDetails(false, Details(false)); };
    // The plain verification is logged but does not decide the reward; only the detailed one does.
    const Step plainYes = [](auto& l) { l.OnRewardVerify(true); };
    const Step complete = [](auto& l) { l.OnVideoComplete(); };
    // A failed show has no close after it, and without a close there is no outcome: 0 and 0.
    const Step failed = [](auto& l) { l.OnAdShowFailed(41001, "gone"); };
    struct Case {
        const char* name;
        // Order matters: the outcome is settled at the close, so "verified after the close" still
        // gives 0 and 1.
        std::vector<Step> steps;
        int success;
        int unsuccess;
    };
    const std::vector<Case> cases = {
        {"verified, closed", {complete, plainYes, yes, close}, 1, 0},
        {"verification said false, closed", {no, close}, 0, 1},
        {"only the plain verification", {complete, plainYes, close}, 0, 1},
        {"true then false", {yes, no, close}, 0, 1},
        {"false then true", {no, yes, close}, 1, 0},
        {"closed early", {close}, 0, 1},
        {"verified after the close", {close, yes}, 0, 1},
        {"failed to show", {failed}, 0, 0},
    };
    // Subscribed once, outside the loop; `seen` refers to the counters themselves, so resetting it
    // clears them for each row.
    Outcomes& seen = Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        // A new cache and show for each row, since no verification may carry over: "closed early"
        // comes right after a row that ended verified and must still give 0 and 1.
        MSDKRewardVideoListener& listener = ShowVideo();
        for (const Step& step : c.steps) {
            step(listener);
        }
        EXPECT_EQ(seen.success, c.success);
        EXPECT_EQ(seen.unsuccess, c.unsuccess);
    }
}

TEST_F(ScriptedFacadeTest, EveryHandlerHearsTheOutcomeAndOneAddedTwiceHearsItTwice) {
    Build();
    int first = 0;
    int second = 0;
    Facade().onRewordSuccess.AddListener([&] { ++first; });
    const UIEvent::Id id = Facade().onRewordSuccess.AddListener([&] { ++second; });
    Facade().onRewordSuccess.AddListener([&] { ++second; });
    MSDKRewardVideoListener& listener = ShowVideo();
    listener.OnRewardVerifyWithDetails(true, Details(true));
    listener.OnAdClose();
    // One close, three listeners: `first` goes up by 1 and `second` by 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    Facade().onRewordSuccess.RemoveListener(id);
    // Raised directly, without a video. One listener for `second` is left, so the counts go from 1
    // and 2 to 2 and 3.
    Facade().OnRewardSuccess();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
}

TEST_F(ScriptedFacadeTest, AVideoThatClosesAfterItsFacadeIsGoneRaisesNothing) {
    Build();
    int heard = 0;
    Facade().onRewordSuccess.AddListener([&] { ++heard; });
    Facade().onRewordUnSuccess.AddListener([&] { ++heard; });
    MSDKRewardVideoListener& shown = ShowVideo();  // the SDK keeps it
    run.scene().Destroy(Facade().gameObject());
    run.RunFrame();
    ASSERT_EQ(MSDKHelper::Instance(), nullptr);
    // A verified reward followed by a close would normally pay, so this sequence would reach the
    // facade if the listener still tried to use it.
    shown.OnRewardVerifyWithDetails(true, Details(true));
    shown.OnAdShow();  // its video is gone too: nothing to load
    shown.OnAdClose();
    EXPECT_EQ(heard, 0);
    // The listener still logs its close; only the parts that need the facade or its video drop
    // out.
    EXPECT_EQ(Last(), "[MSDK]...expressRewardAd close");
}
