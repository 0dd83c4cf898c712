/*
 * Records load and show requests and answers them later from a per-frame hook, so no listener is
 * called from inside the request itself. Load queues a pending entry. Tick first turns due entries
 * into ready ads or failures, then moves the single show slot from asked to on screen to closed.
 * Requests and queries go through Sync, which empties the state and registers the hook when a new
 * engine session is found. What the player does is kept as flags and a click count on the slot,
 * which RunShow acts on in the next tick.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "platform/ads/HouseAdView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/EventSystem.h"

namespace {

constexpr const char* kLogTag = "ads";
constexpr float kMusicDuck = 0.25f;  // the game's music under an ad

// Our placements at the network, by kind, and what a house ad earns (nothing: it is our own).
constexpr const char* kRitIds[2] = {"house-video-1", "house-card-1"};
constexpr const char* kPreEcpm = "0.00";

// The enum value is the index into the two-element arrays, so a further kind needs every one of
// those arrays to grow with it.
int Index(AdKind kind) {
    return static_cast<int>(kind);
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::Instance() {
    static HouseAdNetwork network;
    return network;
}

// The call runs at once on the caller's stack, so a listener may call back into the network before
// this returns. Callers therefore move or copy what they need out of the shared state first.
void HouseAdNetwork::Deliver(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(kLogTag, std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(kLogTag, std::string(what) + " failed with an unknown exception");
    }
}

// With no engine, or in a session already attached to, this changes nothing. Methods call it
// before touching state, because a reset coming later would wipe what they had just written.
void HouseAdNetwork::Sync() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || Engine::Session() == session_) {
        return;
    }
    // A new run of the engine: what the last one left behind belonged to its scene and its
    // listeners, none of which exist any more.
    Reset();
    session_ = Engine::Session();
    // Added once per session. Tick runs only through this hook, so nothing is answered in a
    // session until some call has reached Sync.
    hook_ = engine->AddHook(FramePhase::Callbacks, [] { HouseAdNetwork::Instance().Tick(); });
}

// Drops loads and shows without telling their listeners. The settings, the hook, the session and
// the ad id counter survive, so ids keep rising across resets.
void HouseAdNetwork::Reset() {
    if (view_) {
        view_->scene().Destroy(view_->gameObject());
    }
    view_.Reset();
    // The overlay and the quieter music are set only when an ad comes on screen, so they are
    // undone only in that case. This has to read showing_ before it is cleared below.
    if (showing_.onScreen) {
        Input::SetOverlay(false);
        AudioSource::SetMusicDuck(1.0f);
    }
    pending_.clear();
    for (auto& list : ready_) {
        list.clear();
    }
    showing_ = {};
    refused_.clear();
    for (auto& info : shownInfo_) {
        info = {};
    }
    for (auto& c : counts_) {
        c = {};
    }
    // Setup has to be called again after a reset; until then new loads are answered with
    // kNotSetUp.
    setUp_ = false;
    config_ = {};
    failNextShow_ = false;
    failNextRender_ = false;
    loadsFrame_ = -1;
    loadsThisFrame_[0] = loadsThisFrame_[1] = 0;
    // Starting from the same seed, the same run of draws gives the same results again.
    draws_.seed(settings_.seed);
}

// The settings are stored first because Reset seeds the draws from them. Reset is called here as
// well because Sync does nothing when the session is unchanged.
void HouseAdNetwork::Configure(const HouseAdSettings& settings) {
    settings_ = settings;
    Sync();
    Reset();
}

// Each setting takes hold where it is read. A new latency applies to loads asked afterwards, a new
// fill rate also to loads already waiting, and a new seed only at the next Reset.
bool HouseAdNetwork::Set(std::string_view key, std::string_view value, std::string& error) {
    return HouseAdSettings::Apply(key, value, settings_, error);
}

namespace {

// The words of an `ad` line: one or two.
bool SplitCommand(std::string_view words, std::string_view& first, std::string_view& second,
                  std::string& error) {
    // Takes the next word off the front of the text and gives an empty view once nothing is left.
    // From "fill off" the three calls give "fill", "off" and an empty word.
    auto next = [&words]() {
        while (!words.empty() && (words.front() == ' ' || words.front() == '\t')) {
            words.remove_prefix(1);
        }
        std::size_t end = 0;
        while (end < words.size() && words[end] != ' ' && words[end] != '\t') {
            ++end;
        }
        std::string_view word = words.substr(0, end);
        words.remove_prefix(end);
        return word;
    };
    first = next();
    second = next();
    const std::string_view third = next();
    // A missing second word is fine here and tells an action from a setting; a third word, as in
    // "fill off now", is refused.
    if (first.empty() || !third.empty()) {
        error =
            "ad wants an action (complete, skip, close, click, fail-show, fail-render) or a "
            "setting and its value (fill off, latency 2, ...)";
        return false;
    }
    return true;
}

bool IsAction(std::string_view word) {
    return word == "complete" || word == "skip" || word == "close" || word == "click" ||
           word == "fail-show" || word == "fail-render";
}

}  // namespace

bool HouseAdNetwork::CheckCommand(std::string_view words, std::string& error) {
    std::string_view first;
    std::string_view second;
    if (!SplitCommand(words, first, second, error)) {
        return false;
    }
    // The word count decides the meaning: "fail-show" alone is a one-off failure of the next show,
    // while "fail-show 0.1" sets a rate.
    if (second.empty()) {
        if (!IsAction(first)) {
            error = "unknown ad action '" + std::string(first) +
                    "' (complete, skip, close, click, fail-show, fail-render)";
            return false;
        }
        return true;
    }
    // The value is applied to a throwaway copy, so checking a line cannot alter the running
    // network.
    HouseAdSettings scratch;
    return HouseAdSettings::Apply(first, second, scratch, error);
}

bool HouseAdNetwork::RunCommand(std::string_view words, std::string& error) {
    std::string_view first;
    std::string_view second;
    // Checking first guarantees that a lone word is a known action. The chain of choices below
    // depends on that, since its last branch takes whatever remains as a click.
    if (!CheckCommand(words, error) || !SplitCommand(words, first, second, error)) {
        return false;
    }
    if (!second.empty()) {
        return Set(first, second, error);
    }
    if (first == "fail-show") {
        FailNextShow();
        return true;
    }
    if (first == "fail-render") {
        FailNextRender();
        return true;
    }
    const bool done = first == "complete" ? Complete()
                      : first == "skip"   ? Skip()
                      : first == "close"  ? Close()
                                          : Click();
    if (!done) {
        error = first == "skip" ? "no reward video is playing to skip" : "no ad is on screen";
    }
    return done;
}

// Rates at or beyond 0 and 1 are settled without using up a random number, so they do not shift
// later draws. Otherwise the number lies from 0 up to but not including 1: with a rate of 0.25, a
// draw of 0.2 succeeds and 0.25 does not.
bool HouseAdNetwork::Draw(double rate) {
    if (rate >= 1.0) {
        return true;
    }
    if (rate <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < rate;
}

void HouseAdNetwork::Setup(const AdSdkConfig& config) {
    // Attach before storing, as a reset for a new session clears both the config and the setUp_
    // flag.
    Sync();
    config_ = config;
    setUp_ = true;
    DebugLog("house network set up for app " + config.appId + " (" + config.appName + ")");
}

void HouseAdNetwork::DebugLog(std::string_view text) {
    if (config_.debugLog) {
        Log::Debug(kLogTag, text);
    }
}

// One of the two listeners is set, matching the kind; the answering code tells the kinds apart by
// which pointer is not null.
void HouseAdNetwork::Load(AdKind kind, std::shared_ptr<RewardVideoAdLoadListener> video,
                          std::shared_ptr<InterstitialFullAdLoadListener> interstitial) {
    Sync();
    const int frame = Time::frameCount();
    // The per-frame tallies restart at the first load of a new frame. Three loads of one kind in
    // the same frame raise maxLoadsInOneFrame to at least 3.
    if (loadsFrame_ != frame) {
        loadsFrame_ = frame;
        loadsThisFrame_[0] = loadsThisFrame_[1] = 0;
    }
    Counts& c = CountsOf(kind);
    ++c.loads;
    c.maxLoadsInOneFrame = std::max(c.maxLoadsInOneFrame, ++loadsThisFrame_[Index(kind)]);
    Pending p;
    p.kind = kind;
    p.frame = frame;
    // No clock reading reaches infinity, so a load asked under "never" stays pending until a
    // reset, even if the latency setting changes meanwhile.
    p.due = settings_.neverAnswer ? std::numeric_limits<double>::infinity()
                                  : Time::unscaledTimeAsDouble() + settings_.latencySeconds;
    // Fixed at the time of asking: a load asked before Setup fails as not set up even when Setup
    // follows before the answer.
    p.setUp = setUp_;
    p.video = std::move(video);
    p.interstitial = std::move(interstitial);
    pending_.push_back(std::move(p));
}

void HouseAdNetwork::LoadRewardVideo(const RewardVideoSlot& slot,
                                     std::shared_ptr<RewardVideoAdLoadListener> listener) {
    if (listener) {
        Load(AdKind::RewardVideo, std::move(listener), nullptr);
        // Load has just appended this entry and calls no listener, so the back of the queue is
        // still this load.
        pending_.back().rewardName = slot.rewardName;
        pending_.back().rewardAmount = slot.rewardAmount;
    }
}

void HouseAdNetwork::LoadInterstitialFull(
    const InterstitialFullSlot&, std::shared_ptr<InterstitialFullAdLoadListener> listener) {
    if (listener) {
        Load(AdKind::InterstitialFull, nullptr, std::move(listener));
    }
}

bool HouseAdNetwork::IsRewardVideoReady() {
    Sync();
    return !ReadyOf(AdKind::RewardVideo).empty();
}

bool HouseAdNetwork::IsInterstitialFullReady() {
    Sync();
    return !ReadyOf(AdKind::InterstitialFull).empty();
}

// Describes the last reward video that came on screen and stays after it closes; it holds default
// values until the first one shows.
ShownAdInfo HouseAdNetwork::RewardVideoShownInfo() {
    Sync();
    return shownInfo_[Index(AdKind::RewardVideo)];
}

ShownAdInfo HouseAdNetwork::InterstitialFullShownInfo() {
    Sync();
    return shownInfo_[Index(AdKind::InterstitialFull)];
}

// Takes the single show slot, which stays active until the ad closes or its failure is reported. A
// show asked in between is set aside in refused_ and does not disturb the slot.
void HouseAdNetwork::Show(AdKind kind, std::shared_ptr<RewardVideoAdInteractionListener> video,
                          std::shared_ptr<InterstitialFullAdInteractionListener> interstitial) {
    Sync();
    ++CountsOf(kind).shows;
    if (showing_.active) {
        refused_.push_back({Time::frameCount(), std::move(video), std::move(interstitial)});
        return;
    }
    showing_ = {};
    showing_.active = true;
    showing_.kind = kind;
    showing_.frame = Time::frameCount();
    showing_.video = std::move(video);
    showing_.interstitial = std::move(interstitial);
    std::vector<Ready>& ready = ReadyOf(kind);
    // Returning here leaves the one-off failure flags set, so they wait for a show that really has
    // an ad.
    if (ready.empty()) {
        showing_.nothingReady = true;
        return;
    }
    // The oldest ad goes on; whether its show or its drawing fails is decided now.
    showing_.adId = ready.front().id;
    showing_.rewardName = ready.front().rewardName;
    showing_.rewardAmount = ready.front().rewardAmount;
    // The ad is used up here, so a show that then fails does not put it back.
    ready.erase(ready.begin());
    // A one-off failure is tested before the rate and so uses no draw. A failed show rules out a
    // failed rendering, and both flags are cleared below even if only the first had an effect.
    showing_.failShow = failNextShow_ || Draw(settings_.showFailRate);
    showing_.failRender = !showing_.failShow && (failNextRender_ || Draw(settings_.renderFailRate));
    failNextShow_ = false;
    failNextRender_ = false;
}

void HouseAdNetwork::ShowRewardVideo(std::shared_ptr<RewardVideoAdInteractionListener> listener) {
    if (listener) {
        Show(AdKind::RewardVideo, std::move(listener), nullptr);
    }
}

void HouseAdNetwork::ShowInterstitialFull(
    std::shared_ptr<InterstitialFullAdInteractionListener> listener) {
    if (listener) {
        Show(AdKind::InterstitialFull, nullptr, std::move(listener));
    }
}

// Only notes the wish; RunShow carries it out. A completed ad stays on screen until a close is
// asked for.
bool HouseAdNetwork::Complete() {
    Sync();
    if (!showing_.onScreen) {
        return false;
    }
    showing_.completeAsked = true;
    return true;
}

bool HouseAdNetwork::Skip() {
    Sync();
    // Once the video has completed its reward has been reported, so there is nothing left to skip.
    if (!showing_.onScreen || showing_.kind != AdKind::RewardVideo || showing_.completed) {
        return false;
    }
    showing_.skipAsked = true;
    return true;
}

bool HouseAdNetwork::Close() {
    Sync();
    if (!showing_.onScreen) {
        return false;
    }
    showing_.closeAsked = true;
    return true;
}

bool HouseAdNetwork::Click() {
    Sync();
    if (!showing_.onScreen) {
        return false;
    }
    // Clicks are counted, so two before the next tick give two callbacks, whereas repeated
    // complete, skip or close requests merge into one flag.
    ++showing_.clicksAsked;
    return true;
}

bool HouseAdNetwork::IsShowing() {
    Sync();
    return showing_.onScreen;
}

// Means something only while an ad shows: an empty slot reports the default kind, and a show still
// waiting already reports its own.
AdKind HouseAdNetwork::showingKind() {
    Sync();
    return showing_.kind;
}

double HouseAdNetwork::showingSeconds() {
    Sync();
    return showing_.onScreen ? showing_.seconds : 0.0;
}

bool HouseAdNetwork::showingCompleted() {
    Sync();
    return showing_.onScreen && showing_.completed;
}

HouseAdView* HouseAdNetwork::view() {
    Sync();
    return view_.Get();
}

HouseAdNetwork::Counts HouseAdNetwork::counts(AdKind kind) {
    Sync();
    return CountsOf(kind);
}

int HouseAdNetwork::pendingLoads(AdKind kind) {
    Sync();
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(),
                                          [kind](const Pending& p) { return p.kind == kind; }));
}

int HouseAdNetwork::readyAds(AdKind kind) {
    Sync();
    return static_cast<int>(ReadyOf(kind).size());
}

// Reads the show slot, so it must be called before EndShow clears it. An ad with id 7 gets the
// trade id "house-7".
RewardDetails HouseAdNetwork::Details() const {
    RewardDetails d;
    d.rewardName = showing_.rewardName;
    d.rewardAmount = showing_.rewardAmount;
    d.tradeId = "house-" + std::to_string(showing_.adId);
    d.verify = true;
    d.serverVerify = true;
    d.adnName = kNetworkName;
    d.rewardType = 0;
    d.rewardPropose = 1.0f;
    return d;
}

// Loads come first, so an ad filled in this tick is ready at once. A show asked from a load
// callback carries this frame's number, and RunShow leaves it for the next frame.
void HouseAdNetwork::Tick() {
    const int frame = Time::frameCount();
    AnswerLoads(frame, Time::unscaledTimeAsDouble());
    RunShow(frame);
}

void HouseAdNetwork::AnswerLoads(int frame, double now) {
    // Only loads asked in an earlier frame whose latency has passed: what their failures ask
    // for again waits for a later frame. Most frames nothing is due, and nothing is moved.
    const auto due = [&](const Pending& p) { return p.frame < frame && now >= p.due; };
    if (std::none_of(pending_.begin(), pending_.end(), due)) {
        return;
    }
    // The due loads are taken out before any listener runs, because a listener that loads again
    // appends to pending_ and would upset a loop over it. With zero latency, a load asked in frame
    // 10 is answered in frame 11 at the earliest.
    std::vector<Pending> batch;
    std::vector<Pending> waiting;
    for (Pending& p : pending_) {
        (due(p) ? batch : waiting).push_back(std::move(p));
    }
    pending_ = std::move(waiting);
    for (Pending& p : batch) {
        Counts& c = CountsOf(p.kind);
        // A load asked before setup fails without using a draw; otherwise the fill rate in force
        // now decides.
        if (!p.setUp || !Draw(settings_.fillRate)) {
            ++c.unfilled;
            const int code = p.setUp ? kNoFill : kNotSetUp;
            const std::string message =
                p.setUp ? "no fill: the house network has no ad for this placement now"
                        : "the SDK is not set up";
            if (p.video) {
                Deliver("reward video load error",
                        [&] { p.video->OnRewardVideoAdLoadError(code, message); });
            } else {
                Deliver("interstitial load error", [&] { p.interstitial->OnError(code, message); });
            }
            continue;
        }
        ++c.filled;
        const LoadedAd ad{p.kind, nextAdId_++, kNetworkName};
        // Stored before the callbacks, so a listener that asks whether an ad is ready, or shows it
        // straight away, finds it.
        ReadyOf(p.kind).push_back({ad.id, p.rewardName, p.rewardAmount});
        if (p.video) {
            Deliver("reward video loaded", [&] { p.video->OnRewardVideoAdLoad(ad); });
            Deliver("reward video cached", [&] { p.video->OnRewardVideoCached(); });
        } else {
            Deliver("interstitial loaded", [&] { p.interstitial->OnInterstitialFullAdLoad(ad); });
            Deliver("interstitial cached", [&] { p.interstitial->OnInterstitialFullAdCached(); });
        }
    }
}

// Works through three stages: report refused shows, start or fail a show asked in an earlier
// frame, then advance the ad on screen. An ad gets at most one stage per tick, so it starts in one
// frame and begins counting time in the next.
void HouseAdNetwork::RunShow(int frame) {
    // Shows refused because another ad was under way fail now, a frame after they were asked.
    if (!refused_.empty()) {
        // Split off before the callbacks for the same reason as the loads: a listener may ask for
        // another show, which can add to refused_.
        std::vector<Refused> due;
        std::vector<Refused> later;
        for (Refused& r : refused_) {
            (r.frame < frame ? due : later).push_back(std::move(r));
        }
        refused_ = std::move(later);
        for (Refused& r : due) {
            const std::string message = "another ad is on screen";
            if (r.video) {
                Deliver("reward video show failed",
                        [&] { r.video->OnAdShowFailed(kAlreadyShowing, message); });
            } else {
                Deliver("interstitial show failed",
                        [&] { r.interstitial->OnAdShowFailed(kAlreadyShowing, message); });
            }
        }
    }
    if (!showing_.active) {
        return;
    }
    if (!showing_.onScreen) {
        if (showing_.frame >= frame) {
            return;  // asked in this frame: the answer comes with the next
        }
        // The copy keeps the listener and flags alive while the slot is emptied before the failure
        // is reported. The listener can then ask for a new show from its callback and get the
        // slot, answered next frame.
        Showing failed = showing_;
        if (failed.nothingReady || failed.failShow) {
            showing_ = {};
            const int code = failed.nothingReady ? kNothingReady : kShowFailed;
            const std::string message =
                failed.nothingReady ? "no ad is ready to show" : "the ad could not be shown";
            if (failed.video) {
                Deliver("reward video show failed",
                        [&] { failed.video->OnAdShowFailed(code, message); });
            } else {
                Deliver("interstitial show failed",
                        [&] { failed.interstitial->OnAdShowFailed(code, message); });
            }
            return;
        }
        if (failed.failRender) {
            showing_ = {};
            const std::string message = "the ad's view could not be drawn";
            if (failed.video) {
                Deliver("reward video render failed",
                        [&] { failed.video->OnViewRenderFail(kRenderFailed, message); });
            } else {
                Deliver("interstitial render failed",
                        [&] { failed.interstitial->OnViewRenderFail(kRenderFailed, message); });
            }
            return;
        }
        StartShow();
        return;  // its time runs from the next frame
    }

    if (!view_) {
        // The ad's view went away under it (its scene was torn down): the ad is over.
        showing_.closeAsked = true;
    }
    const bool video = showing_.kind == AdKind::RewardVideo;
    // Own references to the listeners, as EndShow clears the slot and the close callback still has
    // to be made after it.
    const auto videoListener = showing_.video;
    const auto cardListener = showing_.interstitial;
    showing_.seconds += Time::unscaledDeltaTime();
    for (; showing_.clicksAsked > 0; --showing_.clicksAsked) {
        if (view_) {
            view_->Clicked();
        }
        if (video) {
            Deliver("reward video bar click", [&] { videoListener->OnAdVideoBarClick(); });
        } else {
            Deliver("interstitial click", [&] { cardListener->OnAdClicked(); });
        }
    }
    // Skip is looked at before completion, so when both fall in the same tick the skip wins and no
    // reward is reported.
    if (video && showing_.skipAsked && !showing_.completed) {
        Deliver("reward video skipped", [&] { videoListener->OnVideoSkip(); });
        // The slot is freed before the close is reported, so a listener that shows the next ad
        // from that callback is not refused.
        EndShow();
        Deliver("reward video closed", [&] { videoListener->OnAdClose(); });
        return;
    }
    const double length = video ? settings_.videoSeconds : settings_.interstitialCloseSeconds;
    // Ends either by request or by time, and the completed flag makes the callbacks below come
    // once.
    if (!showing_.completed && (showing_.completeAsked || showing_.seconds >= length)) {
        showing_.completed = true;
        // An ad completed early jumps to its end: asked at 2 seconds of a 15 second video, the
        // time shown becomes 15.
        showing_.seconds = std::max(showing_.seconds, length);
        if (video) {
            // Built before the callbacks, since one of them could reset the network and empty the
            // slot.
            const RewardDetails details = Details();
            Deliver("reward video completed", [&] { videoListener->OnVideoComplete(); });
            Deliver("reward verified", [&] { videoListener->OnRewardVerify(true); });
            Deliver("reward verified with details",
                    [&] { videoListener->OnRewardVerifyWithDetails(true, details); });
        } else {
            Deliver("interstitial completed", [&] { cardListener->OnVideoComplete(); });
        }
    }
    // The active flag is read again because a callback above may have reset the network. Coming
    // after completion, a close asked in the tick where the ad ends still lets the reward through;
    // a close before that reports only the close.
    if (showing_.active && showing_.closeAsked) {
        EndShow();
        if (video) {
            Deliver("reward video closed", [&] { videoListener->OnAdClose(); });
        } else {
            Deliver("interstitial closed", [&] { cardListener->OnAdClose(); });
        }
    }
}

// Everything a listener might ask about (the on-screen flag, the shown info, the view) is in place
// before OnAdShow is delivered at the end.
void HouseAdNetwork::StartShow() {
    Engine* engine = Engine::Current();
    showing_.onScreen = true;
    showing_.seconds = 0.0;
    const AdKind kind = showing_.kind;
    ++CountsOf(kind).shown;
    shownInfo_[Index(kind)] = {kPreEcpm, kRitIds[Index(kind)], kNetworkName};
    // The ad takes the screen: the pointer leaves whatever the game had under it, the game
    // hears nothing until the ad closes, and its music steps back.
    if (EventSystem* events = EventSystem::current()) {
        events->ResetPointer();
    }
    Input::SetOverlay(true);
    AudioSource::SetMusicDuck(kMusicDuck);
    // Without an engine no view is built, and RunShow then closes the ad in its next tick because
    // view_ is empty.
    if (engine != nullptr) {
        HouseAdView& view = HouseAdView::Build(engine->scene(), kind, settings_);
        view_ = view;
    }
    if (kind == AdKind::RewardVideo) {
        // A copy of the pointer, so the listener outlives its own callback even if that clears the
        // slot.
        const auto listener = showing_.video;
        Deliver("reward video shown", [&] { listener->OnAdShow(); });
    } else {
        const auto listener = showing_.interstitial;
        Deliver("interstitial shown", [&] { listener->OnAdShow(); });
    }
}

// Undoes what StartShow did to the input, the music and the scene, and frees the slot. It does not
// tell the listener; the caller does so afterwards with its own reference. The closed count comes
// first because it needs the kind, which the last line clears.
void HouseAdNetwork::EndShow() {
    ++CountsOf(showing_.kind).closed;
    if (view_) {
        view_->scene().Destroy(view_->gameObject());
    }
    view_.Reset();
    Input::SetOverlay(false);
    AudioSource::SetMusicDuck(1.0f);
    showing_ = {};
}
