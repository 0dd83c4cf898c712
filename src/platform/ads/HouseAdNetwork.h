#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/engine/object/Ref.h"

class HouseAdView;

// Our own ad network, the SDK the game ships: it fills loads with house ads (the game's own
// promotion) and shows them full-screen over the game in the game's window. A load is answered
// after the configured latency of real time (never sooner than the next frame, so a load
// retried at once from its failure runs at the network's pace, not the CPU's), filled at the
// configured rate. A reward video runs its length with a skip button from `skip` seconds (a
// skip forfeits the reward) and a close button at its end; an interstitial can be closed
// after `close` seconds. Shows and their rendering fail at the configured rates. While an ad
// shows, the game gets no input and its music is ducked; game time runs on.
//
// Every callback is delivered in the Callbacks phase of a frame, in the order a mediation SDK
// reports it: shown; for a video played through, completed, verified, verified with details;
// closed. Ads run on real time (a party's double speed does not shorten them).
//
// Scripts and tests drive what a player would do with the ad on screen (Complete, Skip, Close,
// Click) and change the settings while the game runs. A new engine (a new run of the game, a
// new test) finds the network empty: nothing loading, nothing ready, nothing on screen.
class HouseAdNetwork final : public AdSdk {
public:
    static constexpr const char* kNetworkName = "house";
    // Failure codes, as the callbacks report them.
    static constexpr int kNoFill = 20001;
    static constexpr int kNotSetUp = 40001;
    static constexpr int kShowFailed = 41001;
    static constexpr int kNothingReady = 41002;
    static constexpr int kAlreadyShowing = 41003;
    static constexpr int kRenderFailed = 50001;

    static HouseAdNetwork& Instance();

    // New settings; everything loading, ready or on screen is dropped, the draws start again
    // from the settings' seed.
    void Configure(const HouseAdSettings& settings);
    const HouseAdSettings& settings() const { return settings_; }
    // One setting while the game runs (what a play script's `ad fill off` does); the draws go
    // on. False with the reason for a bad key or value.
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // The next show fails before anything appears / cannot be drawn, whatever the rates say.
    void FailNextShow() { failNextShow_ = true; }
    void FailNextRender() { failNextRender_ = true; }

    // AdSdk
    void Setup(const AdSdkConfig& config) override;
    void LoadRewardVideo(const RewardVideoSlot& slot,
                         std::shared_ptr<RewardVideoAdLoadListener> listener) override;
    bool IsRewardVideoReady() override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoAdInteractionListener> listener) override;
    ShownAdInfo RewardVideoShownInfo() override;
    void LoadInterstitialFull(const InterstitialFullSlot& slot,
                              std::shared_ptr<InterstitialFullAdLoadListener> listener) override;
    bool IsInterstitialFullReady() override;
    void ShowInterstitialFull(
        std::shared_ptr<InterstitialFullAdInteractionListener> listener) override;
    ShownAdInfo InterstitialFullShownInfo() override;
    void DebugLog(std::string_view text) override;

    // A play script's `ad ...` line, the words after "ad": one word is what the player does
    // (complete, skip, close, click) or a one-off failure of the next show (fail-show,
    // fail-render); two words set a setting (fill off, latency never, fail-show 0.1, ...).
    // Check only reads the words; Run carries them out (false when the ad asked for is not on
    // screen).
    static bool CheckCommand(std::string_view words, std::string& error);
    bool RunCommand(std::string_view words, std::string& error);

    // What the player does with the ad on screen; each takes effect in the next Callbacks
    // phase. False when no ad is on screen (or, for Skip, when it is no video).
    // Complete: the ad runs to its end at once (a video completes and verifies its reward).
    bool Complete();
    // Skip: the video's skip button (also before it appears): no reward, the ad closes.
    bool Skip();
    // Close: the close button, or leaving the ad before its end (a video's reward forfeited).
    bool Close();
    // Click: the ad's call to action.
    bool Click();

    // What shows: whether an ad is on screen (from its show callback to its close), its kind,
    // the real seconds it has run, and whether it has reached its end.
    bool IsShowing();
    AdKind showingKind();
    double showingSeconds();
    bool showingCompleted();
    // The view drawing the ad on screen, if one shows.
    HouseAdView* view();

    // Counts since the last Configure (or new engine), per kind.
    struct Counts {
        int loads = 0;     // loads asked for
        int filled = 0;    // answered with an ad
        int unfilled = 0;  // answered with no fill (or not set up)
        int shows = 0;     // shows asked for
        int shown = 0;     // ads that came on screen
        int closed = 0;    // ads that closed
        int maxLoadsInOneFrame = 0;
    };
    Counts counts(AdKind kind);
    // Loads not yet answered, and ads loaded and not yet shown.
    int pendingLoads(AdKind kind);
    int readyAds(AdKind kind);

private:
    HouseAdNetwork() = default;

    struct Ready {
        std::uint64_t id = 0;
        std::string rewardName;
        int rewardAmount = 0;
    };
    struct Pending {
        AdKind kind = AdKind::RewardVideo;
        int frame = 0;       // asked in this frame: answered in a later one
        double due = 0.0;    // real time of the answer
        bool setUp = false;  // the SDK was set up when asked
        std::string rewardName;
        int rewardAmount = 0;
        std::shared_ptr<RewardVideoAdLoadListener> video;
        std::shared_ptr<InterstitialFullAdLoadListener> interstitial;
    };
    // A show asked for and not yet on screen, or the ad on screen.
    struct Showing {
        bool active = false;
        bool onScreen = false;
        AdKind kind = AdKind::RewardVideo;
        int frame = 0;
        std::uint64_t adId = 0;
        std::string rewardName;
        int rewardAmount = 0;
        bool failShow = false;
        bool failRender = false;
        bool nothingReady = false;
        double seconds = 0.0;
        bool completed = false;
        bool completeAsked = false;
        bool skipAsked = false;
        bool closeAsked = false;
        int clicksAsked = 0;
        std::shared_ptr<RewardVideoAdInteractionListener> video;
        std::shared_ptr<InterstitialFullAdInteractionListener> interstitial;
    };
    // A show asked while another was under way: it fails in the next Callbacks phase.
    struct Refused {
        int frame = 0;
        std::shared_ptr<RewardVideoAdInteractionListener> video;
        std::shared_ptr<InterstitialFullAdInteractionListener> interstitial;
    };

    // Attaches to the running engine (a new engine: everything starts empty).
    void Sync();
    void Reset();
    void Tick();
    void AnswerLoads(int frame, double now);
    void RunShow(int frame);
    void StartShow();
    void EndShow();
    void Load(AdKind kind, std::shared_ptr<RewardVideoAdLoadListener> video,
              std::shared_ptr<InterstitialFullAdLoadListener> interstitial);
    void Show(AdKind kind, std::shared_ptr<RewardVideoAdInteractionListener> video,
              std::shared_ptr<InterstitialFullAdInteractionListener> interstitial);
    bool Draw(double rate);
    RewardDetails Details() const;
    Counts& CountsOf(AdKind kind) { return counts_[static_cast<int>(kind)]; }
    std::vector<Ready>& ReadyOf(AdKind kind) { return ready_[static_cast<int>(kind)]; }
    // Calls into a listener; what it throws is logged and the network goes on.
    static void Deliver(const char* what, const std::function<void()>& call);

    HouseAdSettings settings_;
    std::mt19937 draws_{1};
    AdSdkConfig config_;
    bool setUp_ = false;
    bool failNextShow_ = false;
    bool failNextRender_ = false;
    std::uint64_t session_ = 0;  // the engine this state belongs to
    std::uint32_t hook_ = 0;
    std::uint64_t nextAdId_ = 1;
    std::vector<Pending> pending_;
    std::vector<Ready> ready_[2];
    Showing showing_;
    std::vector<Refused> refused_;
    ShownAdInfo shownInfo_[2];
    Counts counts_[2];
    int loadsFrame_ = -1;
    int loadsThisFrame_[2] = {0, 0};
    Ref<HouseAdView> view_;
};
