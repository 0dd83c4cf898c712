/*
 * Gives the ad facade tests a recording ad SDK and a fixture that runs a headless scene with the
 * popups and the facade. Requests flow from the facade into the SDK object, which stores each
 * listener and answers nothing by itself; a test then calls a stored listener to play the SDK's
 * part. A scripted fixture routes ad calls to that object, while an unscripted one leaves the
 * runner's own ad network in place. Build must run before the accessors, because they dereference
 * instances that the scene provides.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/PopupLayout.h"
#include "services/MSDKHelper.h"
#include "services/MSDKInterstitialFullScreen.h"
#include "services/MSDKRewardVideo.h"
#include "ui/PopUpPanel.h"
#include "ui/PublicCanvas.h"

// An SDK that only records what the facade asks of it, so a test can answer with exactly the
// callbacks it wants, in any order a real SDK might use.
class ScriptedAdSdk final : public AdSdk {
public:
    AdSdkConfig config;
    int setups = 0;
    std::vector<RewardVideoSlot> videoSlots;
    // Holding the shared pointers keeps each listener alive after its load or show has ended, so a
    // test can call it late, twice or out of order.
    std::vector<std::shared_ptr<RewardVideoAdLoadListener>> videoLoads;
    std::vector<InterstitialFullSlot> cardSlots;
    std::vector<std::shared_ptr<InterstitialFullAdLoadListener>> cardLoads;
    std::vector<std::shared_ptr<RewardVideoAdInteractionListener>> videoShows;
    std::vector<std::shared_ptr<InterstitialFullAdInteractionListener>> cardShows;
    std::vector<std::string> debugLines;
    // The answer to "is an ad ready", independent of the load callbacks, so a test can make the
    // facade and the SDK disagree.
    bool videoReady = true;
    bool cardReady = true;
    ShownAdInfo videoInfo{"12.5", "901234567", "pangle"};
    ShownAdInfo cardInfo{"3.25", "901234999", "ks"};

    void Setup(const AdSdkConfig& c) override {
        config = c;
        ++setups;
    }
    void LoadRewardVideo(const RewardVideoSlot& slot,
                         std::shared_ptr<RewardVideoAdLoadListener> listener) override {
        videoSlots.push_back(slot);
        videoLoads.push_back(std::move(listener));
    }
    bool IsRewardVideoReady() override { return videoReady; }
    void ShowRewardVideo(std::shared_ptr<RewardVideoAdInteractionListener> listener) override {
        videoShows.push_back(std::move(listener));
    }
    ShownAdInfo RewardVideoShownInfo() override { return videoInfo; }
    void LoadInterstitialFull(const InterstitialFullSlot& slot,
                              std::shared_ptr<InterstitialFullAdLoadListener> listener) override {
        cardSlots.push_back(slot);
        cardLoads.push_back(std::move(listener));
    }
    bool IsInterstitialFullReady() override { return cardReady; }
    void ShowInterstitialFull(
        std::shared_ptr<InterstitialFullAdInteractionListener> listener) override {
        cardShows.push_back(std::move(listener));
    }
    ShownAdInfo InterstitialFullShownInfo() override { return cardInfo; }
    void DebugLog(std::string_view text) override { debugLines.emplace_back(text); }
};

// The shared canvas (for the popups) and the ad facade, headless.
class FacadeTest : public ::testing::Test {
protected:
    // The runner is built first, from `ads`; only then does a scripted fixture install its own
    // SDK, so that one is the last installed.
    explicit FacadeTest(bool scripted = false, HouseAdSettings ads = {}) : run(Options(ads)) {
        if (scripted) {
            AdSdk::Use(&sdk);
        }
    }
    // Unhooks the SDK while `sdk` still exists, since members are destroyed only after this body
    // has run.
    ~FacadeTest() override { AdSdk::Use(nullptr); }

    static HeadlessOptions Options(HouseAdSettings ads) {
        HeadlessOptions o;
        o.ads = ads;
        return o;
    }

    // Builds the scene with the facade (and whatever `more` adds) and runs its first frame.
    template <class More>
    void Build(More more) {
        run.LoadScene("Ads", [more](Scene& scene) {
            Scene::BuildScope build(scene);
            PopupLayout::Build(scene);
            scene.CreateGameObject("MSDKHelper").AddComponent<MSDKHelper>();
            more(scene);
        });
        // The facade sets up the SDK and requests its first ads in this frame, so after Build one
        // load of each kind is already waiting.
        run.RunFrame();
    }
    void Build() {
        Build([](Scene&) {});
    }

    MSDKHelper& Facade() { return *MSDKHelper::Instance(); }
    MSDKRewardVideo& Video() { return *Facade().rewardVideo; }
    MSDKInterstitialFullScreen& Card() { return *Facade().interstitialFullScreen; }
    PopUpPanel& Popup() { return *PublicCanvas::Instance()->popUpPanel; }
    bool PopupShown() { return Popup().gameObject().activeSelf(); }
    std::string PopupText() { return std::string(Popup().showText->text()); }
    // The last log line's text, and all lines that start with the ad tag.
    std::vector<std::string> AdLines() {
        std::vector<std::string> out;
        for (const LogLine& line : run.log().Lines()) {
            // Matches the tag anywhere in the line and at any level, so " [ MSDK ] ...play error"
            // is collected as well.
            if (line.message.find("MSDK") != std::string::npos) {
                out.push_back(line.message);
            }
        }
        return out;
    }

    // Declared before `run` and so destroyed after it: the SDK object is still there while the
    // runner takes its scene down.
    ScriptedAdSdk sdk;
    HeadlessRunner run;
};
