// The ads as a player meets them in the farm: the idle interstitial over the farm, and a
// reward-video button of the kind the dialogue panels carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/AdBuilder.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "services/FreeVideoButton.h"
#include "services/MSDKHelper.h"
#include "services/MSDKNoTouchFullScreen.h"
#include "services/OnlineConfigHelper.h"
#include "ui/GamePanel.h"
#include "ui/PopUpPanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"
#include "world/SoundManager.h"

namespace {

namespace fs = std::filesystem;

// The real farm, its art and a fresh save with the notice accepted and the start screen
// passed; a reward-video button sits on the game panel as a dialogue panel's would, its click
// bound the way every button of the game is (the action, then the button sound).
class AdsScene : public ::testing::Test {
protected:
    AdsScene() : run(PhoneScreen()) {
        config = LoadFarmWithBuiltArt();
        StartPanel::isFirst = true;
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
    }
    ~AdsScene() override {
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
        Resources::Clear();
    }

    void Build() {
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        run.LoadScene("Farm", [this](Scene& scene) {
            FarmScene::Build(scene, config);
            AddVideoButton(scene);
        });
        run.RunFrames(10);
        TapObject(*run.scene().Find(ScreenBuilder::kStartButton));
        run.RunFrames(40);
    }

    void AddVideoButton(Scene& scene) {
        Scene::BuildScope build(scene);
        GamePanel* panel = scene.FindObjectOfType<GamePanel>(true);
        GameObject& go = scene.CreateGameObject("VideoButton", &panel->transform());
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.SetSizeDelta({420, 150});
        rect.SetAnchoredPosition({0, -560});
        Image& image = go.AddComponent<Image>();
        image.sprite = "ui_button_orange";
        image.type = Image::Type::Sliced;
        image.border = {36, 36, 36, 44};
        Button& button = go.AddComponent<Button>();
        FreeVideoButton& video = go.AddComponent<FreeVideoButton>();
        video.rewardSuccessEvent.AddListener([this] { ++rewards; });
        button.onClick.AddListener([ref = Ref<FreeVideoButton>(video)] {
            if (ref) {
                ref->VideoButton();
            }
            SoundManager::PlayOneShot("按钮");
        });
        GameObject& caption = scene.CreateGameObject("Caption", &go.transform());
        caption.AddComponent<RectTransform>().StretchToParent();
        Text& text = caption.AddComponent<Text>();
        text.SetText("看视频领奖励");
        text.SetFontSize(52);
        text.alignment = Text::Alignment::MiddleCenter;
        text.raycastTarget = false;
    }

    HouseAdNetwork& Ads() { return run.ads(); }
    static glm::vec2 At(const Transform& t) {
        Canvas::ForceUpdateCanvases();
        const glm::vec3 p = t.position();
        return {p.x, p.y};
    }
    void TapObject(const GameObject& go) {
        run.Tap(At(go.transform()));
        run.RunFrames(3);
    }
    void TapAdButton(HouseAdView::Target target) {
        ASSERT_NE(Ads().view(), nullptr);
        RectTransform* rect = Ads().view()->ButtonRect(target);
        ASSERT_NE(rect, nullptr);
        TapObject(rect->gameObject());
    }
    GameObject& VideoButton() { return *run.scene().Find("VideoButton"); }
    bool PopupShown() { return PublicCanvas::Instance()->popUpPanel->gameObject().activeSelf(); }
    std::string PopupText() { return PublicCanvas::Instance()->popUpPanel->showText->text(); }
    float MusicVolume() {
        AudioSource* music = SoundManager::Instance()->normalBGM.Get();
        for (const RecordingAudio::Played& p : run.audio().played()) {
            if (p.loop && p.path == "Sounds/BGM_Normal") {
                return p.volume;
            }
        }
        return music != nullptr ? -1.0f : -2.0f;
    }
    // The upgrade mode's batch kinds are up.
    bool UpgradeMode() {
        const GameObject* switchRow = run.scene().Find(ScreenBuilder::kUpgradeSwitch);
        return switchRow == nullptr || !switchRow->activeInHierarchy();
    }

    // Saves what the screen shows when VELMORA_SCREENSHOT_DIR names a folder.
    void Shoot(const std::string& name) { ShootScene(renderer, name); }

    FarmConfig config;
    HeadlessRunner run;
    std::unique_ptr<OffscreenRenderer> renderer;
    int rewards = 0;
};

}  // namespace

TEST_F(AdsScene, TheFarmCarriesOneFacadeAndOneIdleTimerAndKeepsAnAdOfEachKindLoaded) {
    Build();
    std::vector<MSDKHelper*> facades;
    std::vector<MSDKNoTouchFullScreen*> timers;
    run.scene().FindObjectsOfType(facades);
    run.scene().FindObjectsOfType(timers);
    EXPECT_EQ(facades.size(), 1u);
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_NE(run.scene().Find(AdBuilder::kFacadeName), nullptr);
    run.RunSeconds(2.1);
    EXPECT_TRUE(MSDKHelper::Instance()->IsRewardLoaded());
    EXPECT_TRUE(run.log().Contains("[MSDK]...InterstitialFullAd OnInterstitialFullAdLoad"));
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "[MSDK]初始化MSDK"));
    // A new farm cycle reloads the scene: a new facade, set up and loaded again.
    run.ReloadScene();
    run.RunSeconds(2.1);
    EXPECT_TRUE(MSDKHelper::Instance()->IsRewardLoaded());
    EXPECT_EQ(Ads().counts(AdKind::RewardVideo).loads, 2);
}

TEST_F(AdsScene, TheIdleAdCoversTheFarmTakesItsTouchesDucksTheMusicAndClosesAfterThreeSeconds) {
    OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = "20";
    Build();
    const float music = MusicVolume();
    ASSERT_GT(music, 0.0f);
    run.RunSeconds(20.0);
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_EQ(Ads().showingKind(), AdKind::InterstitialFull);
    EXPECT_EQ(PlayerPrefs::GetInt("NoTouchShowFullScreenAD", 0), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), music * 0.25f);
    run.RunFrames(5);
    Shoot("ad-interstitial");

    // The upgrade switch under the ad does nothing: the ad has the screen.
    GameObject& upgrade = *run.scene().Find(ScreenBuilder::kUpgradeSwitch);
    TapObject(upgrade);
    EXPECT_FALSE(UpgradeMode());
    EXPECT_FALSE(Ads().view()->closeShown());
    run.RunSeconds(3.0);
    ASSERT_TRUE(Ads().view()->closeShown());
    Shoot("ad-interstitial-closable");
    TapAdButton(HouseAdView::Target::Close);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_FLOAT_EQ(MusicVolume(), music);
    EXPECT_TRUE(run.log().Contains("[MSDK]...InterstitialFullAd OnAdClose"));

    // Back on the farm: the switch answers again; the idle timer waits for a touch of the
    // farm (the tap on the ad was the ad's), and that tap starts it again.
    MSDKNoTouchFullScreen& timer = *run.scene().FindObjectOfType<MSDKNoTouchFullScreen>();
    EXPECT_EQ(timer.cd, -1.0f);
    TapObject(upgrade);
    EXPECT_TRUE(UpgradeMode());
    EXPECT_GE(timer.cd, 0.0f);
    run.RunSeconds(20.0);
    EXPECT_TRUE(Ads().IsShowing());  // the next one had loaded meanwhile
    EXPECT_EQ(PlayerPrefs::GetInt("NoTouchShowFullScreenAD", 0), 2);
}

TEST_F(AdsScene, AVideoWatchedToTheEndRewardsAndOneClosedEarlyTellsThePlayer) {
    Build();
    TapObject(VideoButton());  // nothing cached yet
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), FreeVideoButton::kNotReadyText);
    EXPECT_EQ(run.audio().Count("按钮"), 2);  // the start button and this one
    PublicCanvas::Instance()->popUpPanel->CloseButton();
    run.RunSeconds(2.0);

    TapObject(VideoButton());
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_EQ(Ads().showingKind(), AdKind::RewardVideo);
    run.RunSeconds(6.0);
    ASSERT_TRUE(Ads().view()->skipShown());
    Shoot("ad-reward-video");
    run.RunSeconds(9.5);
    ASSERT_TRUE(Ads().view()->closeShown());
    Shoot("ad-reward-video-end");
    EXPECT_EQ(rewards, 0);
    TapAdButton(HouseAdView::Target::Close);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(PopupShown());

    // The next video was cached while this one played: the button shows it at once.
    TapObject(VideoButton());
    ASSERT_TRUE(Ads().IsShowing());
    run.RunSeconds(5.5);
    TapAdButton(HouseAdView::Target::Skip);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), FreeVideoButton::kNotEarnedText);
    run.RunFrames(40);
    Shoot("ad-reward-not-earned");
}

TEST_F(AdsScene, APlayScriptDrivesTheNetworkThroughTheFarm) {
    Build();
    HeadlessScriptHost host(run);
    Canvas::ForceUpdateCanvases();
    const glm::vec3 button = VideoButton().transform().position();
    // Script points are reference-canvas points, top left, y down.
    const float x = button.x / 540.0f * 1080.0f;
    const float y = (960.0f - button.y) / 960.0f * 1920.0f;
    const std::string tap = "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const ScriptPlayer::Outcome outcome = ScriptPlayer::PlayText(
        "ad fill off\n"
        "wait 5\n" +
            tap +  // nothing filled: "being prepared"
            "frames 2\n"
            "ad fill on\n"
            "wait 2.5\n" +
            tap +  // the popup's dim takes this tap: it is still up
            "frames 2\n",
        host);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(Ads().IsShowing());
    PublicCanvas::Instance()->popUpPanel->CloseButton();
    const ScriptPlayer::Outcome watched = ScriptPlayer::PlayText(
        tap + "frames 2\nad complete\nframes 1\nad close\nframes 2\nad close\n", host);
    EXPECT_EQ(watched.exitCode, 1);  // the second close finds no ad on screen
    EXPECT_EQ(watched.error, "line 7: ad close: no ad is on screen");
    EXPECT_EQ(rewards, 1);
}
