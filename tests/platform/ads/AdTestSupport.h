#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/InterstitialFullAdInteractionListener.h"
#include "platform/ads/InterstitialFullAdLoadListener.h"
#include "platform/ads/RewardVideoAdInteractionListener.h"
#include "platform/ads/RewardVideoAdLoadListener.h"
#include "platform/headless/HeadlessRunner.h"

// Writes every callback it hears into a shared list, as "name" or "name(arguments)", so a test
// can read the order the network reported in. onLoadError runs after a load failure is noted
// (a facade retries there).
class AdLog final : public RewardVideoAdLoadListener,
                    public RewardVideoAdInteractionListener,
                    public InterstitialFullAdLoadListener,
                    public InterstitialFullAdInteractionListener {
public:
    explicit AdLog(std::vector<std::string>& into) : log(into) {}

    std::vector<std::string>& log;
    std::function<void()> onLoadError;
    RewardDetails details;

    // RewardVideoAdLoadListener
    void OnRewardVideoAdLoadError(int code, const std::string&) override {
        Note("video load error", code);
        if (onLoadError) {
            onLoadError();
        }
    }
    void OnRewardVideoAdLoad(const LoadedAd& ad) override { Note("video loaded " + ad.network); }
    void OnRewardVideoCached() override { Note("video cached"); }

    // RewardVideoAdInteractionListener
    void OnAdShow() override { Note("shown"); }
    void OnViewRenderFail(int code, const std::string&) override { Note("render failed", code); }
    void OnAdVideoBarClick() override { Note("bar click"); }
    void OnAdClose() override { Note("closed"); }
    void OnVideoComplete() override { Note("completed"); }
    void OnVideoError(int code, const std::string&) override { Note("video error", code); }
    void OnRewardVerify(bool verified) override {
        Note(verified ? "verify(true)" : "verify(false)");
    }
    void OnVideoSkip() override { Note("skipped"); }
    void OnWaterfallRitFillFail(const std::string&) override { Note("waterfall fill failed"); }
    void OnAdShowFailed(int code, const std::string&) override { Note("show failed", code); }
    void OnRewardVerifyWithDetails(bool verified, const RewardDetails& d) override {
        details = d;
        Note(verified ? "verify details(true)" : "verify details(false)");
    }

    // InterstitialFullAdLoadListener
    void OnError(int code, const std::string&) override {
        Note("card load error", code);
        if (onLoadError) {
            onLoadError();
        }
    }
    void OnInterstitialFullAdCached() override { Note("card cached"); }
    void OnInterstitialFullAdLoad(const LoadedAd& ad) override {
        Note("card loaded " + ad.network);
    }

    // InterstitialFullAdInteractionListener (shown, closed, show failed, verify details and
    // render failed are shared with the video's)
    void OnAdClicked() override { Note("clicked"); }
    void OnSkippedVideo() override { Note("skipped"); }

private:
    void Note(const std::string& what) { log.push_back(what); }
    void Note(const std::string& what, int code) {
        log.push_back(what + "(" + std::to_string(code) + ")");
    }
};

// A headless run with an empty scene and our network set up, with settings of the test's own.
class AdNetworkTest : public ::testing::Test {
protected:
    static HeadlessOptions Options(HouseAdSettings ads) {
        HeadlessOptions o;
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.ads = ads;
        return o;
    }
    AdNetworkTest() : run(Options({})) {
        run.LoadScene("Ads", [](Scene&) {});
        Network().Setup({"1234567", "Velmora", false});
    }

    // Starts the network again with other settings (set up again, nothing loaded).
    void Use(const HouseAdSettings& ads) {
        Network().Configure(ads);
        Network().Setup({"1234567", "Velmora", false});
    }
    static HouseAdSettings Settings(const std::string& items) {
        HouseAdSettings ads;
        std::string error;
        EXPECT_TRUE(HouseAdSettings::Parse(items, ads, error)) << error;
        return ads;
    }

    HouseAdNetwork& Network() { return run.ads(); }
    std::shared_ptr<AdLog> Listener() { return std::make_shared<AdLog>(log); }
    // Loads one video and runs until it is cached.
    void LoadVideo() {
        Network().LoadRewardVideo(RewardVideoSlot{}, Listener());
        ASSERT_TRUE(run.RunUntil([&] { return Network().IsRewardVideoReady(); }, 600));
    }
    void LoadCard() {
        Network().LoadInterstitialFull(InterstitialFullSlot{}, Listener());
        ASSERT_TRUE(run.RunUntil([&] { return Network().IsInterstitialFullReady(); }, 600));
    }

    std::vector<std::string> log;
    HeadlessRunner run;
};
