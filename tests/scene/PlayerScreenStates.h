#pragma once

// Every screen state a player meets, each reached by playing the real farm headless from a save
// of its own, at any screen shape: the list that checks over all the screens run over (the
// texts of both languages, their fitting). A state is a name and the play that reaches it on a
// ScreenStatePlay; checks build one play per state (and language, and shape) and read what is
// drawn at the end.
//
//     for (const ScreenState& state : PlayerScreenStates()) {
//         ScreenStatePlay play(1080, 1920);
//         state.reach(play);            // gtest assertions inside; stop on a fatal one
//         ... draw and check ...
//     }

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "economy/DateTime.h"
#include "economy/TimeManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/VisitorBuilder.h"
#include "services/MSDKNoTouchFullScreen.h"
#include "services/OnlineConfigHelper.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCWalkPath.h"
#include "world/CameraController.h"

// The shapes of the screens the game is played on, from a tablet to today's tall phones and a
// landscape window.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"3x4", 1536, 2048},  {"9x16", 1080, 1920}, {"9x19_5", 1080, 2340},
    {"9x20", 1080, 2400}, {"9x21", 1080, 2520}, {"landscape", 1920, 1080},
};

// One play of the farm from a fresh save at one screen shape: the save is written first, then
// the farm is built and played by taps on its elements, by the clock and by the ad network.
class ScreenStatePlay {
public:
    ScreenStatePlay(int width, int height) : run(Options(width, height)) {
        config = LoadFarmWithBuiltArt();
        StartPanel::isFirst = true;
        GuideManager::ForgetCachedStep();
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
        store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(store());
    }
    ~ScreenStatePlay() {
        OnlineConfigHelper::configDic().erase(MSDKNoTouchFullScreen::kWaitTimeKey);
        GuideManager::ForgetCachedStep();
        Resources::Clear();
    }
    ScreenStatePlay(const ScreenStatePlay&) = delete;
    ScreenStatePlay& operator=(const ScreenStatePlay&) = delete;

    MemoryStore& store() { return run.store(); }

    // The save of a player who chose `language` in the settings.
    void ChooseLanguage(const std::string& language) {
        store().SetString("SettingLanguage", language);
    }
    void ShowPrivacyNotice() { store().SetInt("PrivacyFirstNeedShow", 1); }
    // The first `count` fields open with `animals` animals each.
    void OpenFields(int count, int animals = 12) {
        for (int i = 0; i < count; ++i) {
            const std::string key = "FieldData" + std::to_string(i);
            store().SetInt(key + "IsOpen", 1);
            store().SetInt(key + "SeedCount", animals);
        }
    }
    void SaveCoins(const std::string& coins, const std::string& total = "0",
                   const std::string& seeds = "0") {
        store().SetString("PlayerCoints", coins);
        store().SetString("PlayerTotalCoints", total);
        store().SetString("PlayerSeeds", seeds);
    }
    // The tutorial at `step`: the steps before it done, `step` itself `state`, none after it
    // talked yet.
    void AtStep(GuideManager::Step step, GuideManager::GuideUnitStep state) {
        store().SetInt("GuideStep", static_cast<int>(step));
        for (int s = 0; s < GuideManager::kStepCount; ++s) {
            const auto at = static_cast<GuideManager::Step>(s);
            const auto unit = s < static_cast<int>(step) ? GuideManager::GuideUnitStep::Finsih
                              : at == step               ? state
                                                         : GuideManager::GuideUnitStep::Talking;
            store().SetInt("GuideUnit" + std::string(GuideManager::StepName(at)),
                           static_cast<int>(unit));
        }
        GuideManager::ForgetCachedStep();
    }
    // The tutorial at `step` with every talk heard: visitors and the balloon come as at that
    // step, and no dialogue covers the farm.
    void AtHeardStep(GuideManager::Step step) {
        store().SetInt("GuideStep", static_cast<int>(step));
        GuideManager::ForgetCachedStep();
    }
    // A guest on post `post`, `secondsLeft` of its stay to go.
    void SaveGuest(int post, const std::string& identity, double secondsLeft) {
        store().SetString(NPCBuffPointUnit::InfoKey(post), identity);
        store().SetString(NPCBuffPointUnit::EndDateKey(post),
                          TimeManager::GetTimeStamp(DateTime::Now().AddSeconds(secondsLeft)));
        store().SetInt(NPCBuffGroupManager::kLastTimeIDKey, post);
    }

    // Loads the farm on the save and lets it settle; the start screen waits.
    void Build() {
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(10);
    }
    // Only the visitors a state brings walk the farm.
    void NoVisitorsOfTheirOwn() {
        if (NPCManager* spawner = NPCManager::Instance()) {
            spawner->SetEnabled(false);
        }
    }
    // Builds the farm and passes the start screen as a player does.
    void Start() {
        Build();
        NoVisitorsOfTheirOwn();
        Tap(ScreenBuilder::kStartButton);
        run.RunFrames(40);
    }
    // A player's tap on a shown, uncovered element; a few frames after it.
    void Tap(std::string_view name) {
        const UIQuery::Lookup tapped = run.TapNamed(name);
        ASSERT_TRUE(tapped) << "cannot tap @" << name << ": " << tapped.error;
        run.RunFrames(3);
    }
    // A tap on a point of the world (a visitor's chest, the gift box).
    void TapWorld(const glm::vec3& world) {
        const glm::vec3 at = CameraController::Instance()->worldCamera->WorldToScreenPoint(world);
        run.Tap({at.x, at.y});
        run.RunFrames(2);
    }
    void TapVisitor(const NPCController& visitor) {
        TapWorld(visitor.transform().position() +
                 glm::vec3(0.0f, VisitorBuilder::kVisitorScale * 0.5f, 0.0f));
    }
    // A visitor walking on the front stretch of its route, clear of the field panes.
    NPCController* WalkingVisitor() {
        NPCController* visitor = NPCManager::Instance()->CreateRandomNPC();
        EXPECT_NE(visitor, nullptr);
        if (visitor != nullptr) {
            EXPECT_TRUE(
                run.RunUntil([&] { return visitor->navMesh->nextPointIndex() == 2; }, 1200));
            run.RunSeconds(1.0);
        }
        return visitor;
    }
    // A touch on the sky, away from every control.
    void TouchTheSky() {
        run.Tap({static_cast<float>(Screen::width()) * 0.5f,
                 static_cast<float>(Screen::height()) * 0.1f});
        run.RunFrames(2);
    }

    FarmConfig config;
    HeadlessRunner run;

private:
    static HeadlessOptions Options(int width, int height) {
        HeadlessOptions o;
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
};

struct ScreenState {
    const char* name;
    void (*reach)(ScreenStatePlay&);
    // The state stays on screen while the language is switched (an ad, drawn by the ad
    // network for its show and taking every touch, does not: no switch can happen under it).
    bool switchable = true;
};

namespace screen_states {

using Step = GuideManager::Step;
using Unit = GuideManager::GuideUnitStep;

inline void Shop(ScreenStatePlay& p) {
    p.OpenFields(6);
    p.SaveCoins("250000", "36000000000", "150");
    p.Start();
    p.Tap(ScreenBuilder::kShopButton);
    p.run.RunFrames(30);
}

inline void VisitorTalk(ScreenStatePlay& p) {
    p.AtHeardStep(Step::Npc);
    p.OpenFields(4);
    p.Start();
    p.run.RunSeconds(2.5);  // a reward video is loaded by then
    NPCController* visitor = p.WalkingVisitor();
    ASSERT_NE(visitor, nullptr);
    p.TapVisitor(*visitor);
    ASSERT_TRUE(Shown("npcTalkPanel"));
    p.run.RunSeconds(0.4);
    p.TouchTheSky();  // the line whole at once
    p.run.RunFrames(10);
    ASSERT_TRUE(Shown("npcVideoButton"));
}

// The invitation's reward video, just begun.
inline void RewardVideo(ScreenStatePlay& p) {
    VisitorTalk(p);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    p.Tap("npcVideoButton");
    ASSERT_TRUE(p.run.ads().IsShowing());
    p.run.RunFrames(30);
}

inline void GiftOffer(ScreenStatePlay& p) {
    p.AtStep(Step::Party, Unit::WaitingDo);
    p.OpenFields(2);
    p.Start();
    GiftBalloonManager& balloon = *GiftBalloonManager::Instance();
    ASSERT_TRUE(p.run.RunUntil([&] { return !balloon.ballonTweener().IsValid(); }, 600));
    p.run.RunSeconds(0.5);
    p.TapWorld(p.run.scene().Find("GiftBox")->transform().position());
    p.run.RunSeconds(5.0);  // the camera settles on the balloon
    ASSERT_TRUE(Shown("giftVideoButton"));
}

inline void Goal(ScreenStatePlay& p, Step step) {
    p.AtStep(step, Unit::WaitingDo);
    p.OpenFields(step >= Step::Party          ? 3
                 : step >= Step::Npc          ? 2
                 : step >= Step::UpgradeFirst ? 1
                                              : 0);
    p.Start();
    p.run.RunSeconds(3.0);  // the banner slides in
    ASSERT_TRUE(Shown("goalText"));
}

inline void SaveNotice(ScreenStatePlay& p, SettingsStore::Notice::Kind kind) {
    p.Start();
    // What the game says at start after such a save: the message box, as it raises it.
    PopUpPanel::Show(PublicCanvas::SaveNoticeText(kind), {}, "确定");
    p.run.RunSeconds(1.0);
    ASSERT_TRUE(Shown("PopUpPanel/pane/closeButton"));
}

}  // namespace screen_states

inline const std::vector<ScreenState>& PlayerScreenStates() {
    using namespace screen_states;
    static const std::vector<ScreenState> states = {
        {"start", [](ScreenStatePlay& p) { p.Build(); }},
        {"privacy-notice",
         [](ScreenStatePlay& p) {
             p.ShowPrivacyNotice();
             p.Build();
             ASSERT_TRUE(Shown("okButton"));
         }},
        {"farm-view0",
         [](ScreenStatePlay& p) {
             p.OpenFields(4);
             p.SaveCoins("2500");
             p.Start();
             p.run.RunSeconds(2.0);
         }},
        {"farm-view1",
         [](ScreenStatePlay& p) {
             p.OpenFields(4);
             p.Start();
             p.Tap("cameraButton");
             p.run.RunSeconds(6.0);
         }},
        {"farm-view2",
         [](ScreenStatePlay& p) {
             p.OpenFields(4);
             p.Start();
             p.Tap("cameraButton");
             p.Tap("cameraButton");
             p.run.RunSeconds(6.0);
         }},
        {"upgrade-mode",
         [](ScreenStatePlay& p) {
             p.OpenFields(7, 10);
             p.SaveCoins("12345678");
             p.Start();
             p.Tap(ScreenBuilder::kUpgradeSwitch);
             p.run.RunSeconds(1.0);
         }},
        {"upgrade-mode-max",
         [](ScreenStatePlay& p) {
             p.OpenFields(7, 10);
             p.SaveCoins("12345678");
             p.Start();
             p.Tap(ScreenBuilder::kUpgradeSwitch);
             p.Tap("selectMaxButton");
             p.run.RunSeconds(1.0);
         }},
        {"level-tip",
         [](ScreenStatePlay& p) {
             p.OpenFields(1, 24);
             p.SaveCoins("1000000");
             p.Start();
             p.Tap(ScreenBuilder::kUpgradeSwitch);
             p.Tap("FieldPane0/upgradeButton");
             p.run.RunSeconds(0.5);  // the tip has slid in
             ASSERT_TRUE(Shown("TipPanel"));
         }},
        {"shop", Shop},
        {"shop-slid-along",
         [](ScreenStatePlay& p) {
             Shop(p);
             for (const char* row : {"coinPane", "seedPane"}) {
                 for (int i = 0; i < 3; ++i) {
                     const std::string from = std::string(row) + "/offer" + std::to_string(i + 2);
                     const std::string to = std::string(row) + "/offer" + std::to_string(i);
                     ASSERT_TRUE(Dragged(p.run, from, to, 20));
                     p.run.RunFrames(10);
                 }
             }
             p.run.RunSeconds(1.5);
         }},
        {"sale",
         [](ScreenStatePlay& p) {
             p.OpenFields(6);
             p.SaveCoins("250000", "36000000000", "150");
             p.Start();
             p.Tap("sellAnimalButton");
             p.run.RunFrames(30);
         }},
        {"seed-help",
         [](ScreenStatePlay& p) {
             p.OpenFields(6);
             p.SaveCoins("250000", "36000000000", "150");
             p.Start();
             p.Tap("seedHelpButton");
             p.run.RunFrames(30);
         }},
        {"new-farm-cover",
         [](ScreenStatePlay& p) {
             p.OpenFields(6);
             p.SaveCoins("250000", "36000000000", "150");
             p.Start();
             p.Tap("sellAnimalButton");
             p.run.RunFrames(30);
             p.Tap("sellButton");
             p.run.RunFrames(10);
             ASSERT_TRUE(Shown("coverText"));
         }},
        {"settings",
         [](ScreenStatePlay& p) {
             p.Start();
             p.Tap("settingsButton");
             p.run.RunFrames(30);
         }},
        {"settings-privacy",
         [](ScreenStatePlay& p) {
             p.Start();
             p.Tap("settingsButton");
             p.run.RunFrames(30);
             p.Tap("privacyButton");
             p.run.RunFrames(10);
             ASSERT_TRUE(Shown("okButton"));
         }},
        {"welcome-back",
         [](ScreenStatePlay& p) {
             p.store().SetInt("FieldData0IsOpen", 1);
             p.store().SetInt("HaveGetField0AutoProduce500", 1);
             p.Start();
             p.run.RunSeconds(2.5);  // a reward video is loaded: the double button shows
             p.run.JumpWallClock(7300);
             p.run.RunFrames(70);
             ASSERT_TRUE(Shown("doubleButton"));
         }},
        {"save-notice-backup",
         [](ScreenStatePlay& p) { SaveNotice(p, SettingsStore::Notice::Kind::BackupRestored); }},
        {"save-notice-fresh-start",
         [](ScreenStatePlay& p) { SaveNotice(p, SettingsStore::Notice::Kind::SaveReset); }},
        {"save-notice-not-saving",
         [](ScreenStatePlay& p) { SaveNotice(p, SettingsStore::Notice::Kind::NotSaving); }},
        {"helper-talking",
         [](ScreenStatePlay& p) {
             p.AtStep(Step::UnlockFirstField, Unit::Talking);
             p.Start();
             ASSERT_TRUE(p.run.RunUntil([] { return Shown("guideTalkText"); }, 120));
             p.run.RunFrames(5);
             p.Tap("guideCover");  // the line whole
             p.run.RunFrames(5);
         }},
        {"goal-UnlockFirstField", [](ScreenStatePlay& p) { Goal(p, Step::UnlockFirstField); }},
        {"goal-GetFirstCoin", [](ScreenStatePlay& p) { Goal(p, Step::GetFirstCoin); }},
        {"goal-UpgradeFirst", [](ScreenStatePlay& p) { Goal(p, Step::UpgradeFirst); }},
        {"goal-UnlockSecondField", [](ScreenStatePlay& p) { Goal(p, Step::UnlockSecondField); }},
        {"goal-Shop", [](ScreenStatePlay& p) { Goal(p, Step::Shop); }},
        {"goal-Npc", [](ScreenStatePlay& p) { Goal(p, Step::Npc); }},
        {"goal-Party", [](ScreenStatePlay& p) { Goal(p, Step::Party); }},
        {"visitor-talk", VisitorTalk},
        {"visitor-guest",
         [](ScreenStatePlay& p) {
             p.SaveGuest(1, "1;0;2;1;星星;4;2", 1800);
             p.AtHeardStep(Step::Npc);
             p.OpenFields(4);
             p.Start();
             p.run.RunSeconds(2.0);
             NPCController* guest = NPCBuffGroupManager::Instance()->unitList.at(1)->npc.Get();
             ASSERT_NE(guest, nullptr);
             p.TapVisitor(*guest);
             ASSERT_TRUE(Shown("npcTalkPanel"));
             p.run.RunSeconds(3.0);
         }},
        {"visitor-invited",
         [](ScreenStatePlay& p) {
             RewardVideo(p);
             if (::testing::Test::HasFatalFailure()) {
                 return;
             }
             ASSERT_TRUE(p.run.ads().Complete());
             ASSERT_TRUE(p.run.ads().Close());
             p.run.RunSeconds(0.5);  // the tip has slid in
             ASSERT_TRUE(Shown("TipPanel"));
         }},
        {"reward-video",
         [](ScreenStatePlay& p) {
             RewardVideo(p);
             p.run.RunSeconds(5.5);  // its skip button is up
         },
         false},
        {"reward-video-end",
         [](ScreenStatePlay& p) {
             RewardVideo(p);
             if (::testing::Test::HasFatalFailure()) {
                 return;
             }
             ASSERT_TRUE(p.run.ads().Complete());
             p.run.RunFrames(5);
         },
         false},
        {"reward-not-earned",
         [](ScreenStatePlay& p) {
             RewardVideo(p);
             if (::testing::Test::HasFatalFailure()) {
                 return;
             }
             ASSERT_TRUE(p.run.ads().Skip());
             p.run.RunSeconds(1.0);
             ASSERT_TRUE(Shown("PopUpPanel/pane/closeButton"));
         }},
        {"video-not-ready",
         [](ScreenStatePlay& p) {
             GiftOffer(p);
             if (::testing::Test::HasFatalFailure()) {
                 return;
             }
             std::string error;
             ASSERT_TRUE(p.run.ads().Set("fill", "off", error)) << error;
             p.Tap("giftVideoButton");  // its video: the one loaded at start is shown...
             ASSERT_TRUE(p.run.ads().Skip());
             p.run.RunSeconds(1.0);
             p.Tap("PopUpPanel/pane/closeButton");
             p.Tap("giftVideoButton");  // ... and no other comes
             p.run.RunSeconds(1.0);
             ASSERT_TRUE(Shown("PopUpPanel/pane/closeButton"));
         }},
        {"gift-offer", GiftOffer},
        {"party",
         [](ScreenStatePlay& p) {
             GiftOffer(p);
             if (::testing::Test::HasFatalFailure()) {
                 return;
             }
             p.Tap("giftVideoButton");
             ASSERT_TRUE(p.run.ads().Complete());
             ASSERT_TRUE(p.run.ads().Close());
             p.run.RunSeconds(1.5);
             ASSERT_TRUE(GiftBalloonManager::IsParty());
         }},
        {"idle-ad",
         [](ScreenStatePlay& p) {
             OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = "5";
             p.Start();
             p.run.RunSeconds(7.0);
             ASSERT_TRUE(p.run.ads().IsShowing());
         },
         false},
        {"idle-ad-closable",
         [](ScreenStatePlay& p) {
             OnlineConfigHelper::configDic()[MSDKNoTouchFullScreen::kWaitTimeKey] = "5";
             p.Start();
             p.run.RunSeconds(11.0);
             ASSERT_TRUE(p.run.ads().IsShowing());
         },
         false},
    };
    return states;
}
