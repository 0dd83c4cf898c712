#include "ScreenStates.h"

#include <functional>
#include <string>

#include "ScreenTestSupport.h"
#include "economy/TimeManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "services/MSDKHelper.h"
#include "ui/GameCanvas.h"
#include "ui/StartPanel.h"
#include "visitors/NPCController.h"
#include "visitors/NPCManager.h"

namespace {

using Result = ::testing::AssertionResult;
using Step = GuideManager::Step;
using UnitStep = GuideManager::GuideUnitStep;

// Stops a state's play at the first step that fails, with what failed.
#define STATE_STEP(expr)                   \
    do {                                   \
        if (Result step_ = (expr); !step_) \
            return step_;                  \
    } while (false)

// One run into a state: the save it starts from, then what the player does.
class Play {
public:
    Play(HeadlessRunner& run, const FarmConfig& config) : run_(run), config_(config) {}

    // The save: the notice accepted, the tutorial where a state wants it.
    void NoticeAccepted() { run_.store().SetInt("PrivacyFirstNeedShow", 0); }
    // A player past the tutorial: every step done, no goal, visitors and the balloon about.
    void Veteran() { AtStep(Step::SecondRound, UnitStep::Finsih); }
    // Every step before `step` done, `step` itself in `state`, the rest not talked yet.
    void AtStep(Step step, UnitStep state) {
        run_.store().SetInt("GuideStep", static_cast<int>(step));
        for (int s = 0; s < GuideManager::kStepCount; ++s) {
            const UnitStep unit = s < static_cast<int>(step)    ? UnitStep::Finsih
                                  : s == static_cast<int>(step) ? state
                                                                : UnitStep::Talking;
            run_.store().SetInt(
                "GuideUnit" + std::string(GuideManager::StepName(static_cast<Step>(s))),
                static_cast<int>(unit));
        }
        GuideManager::ForgetCachedStep();
    }
    void OpenFields(int count, int seeds = 12) {
        for (int i = 0; i < count; ++i) {
            const std::string key = "FieldData" + std::to_string(i);
            run_.store().SetInt(key + "IsOpen", 1);
            run_.store().SetInt(key + "SeedCount", seeds);
        }
    }
    void Coins(const std::string& coins) { run_.store().SetString("PlayerCoints", coins); }
    void AutomaticFirstField() { run_.store().SetInt("HaveGetField0AutoProduce500", 1); }

    // The process starts: the farm is built and its first frames run. No visitor walks in
    // unasked (the states that want one bring it), so every run of a state looks the same.
    void Launch() {
        StartPanel::isFirst = true;
        run_.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config_); });
        NoVisitors();
        run_.RunFrames(10);
    }
    // Launch, and past the start screen into the farm.
    Result Enter() {
        Launch();
        STATE_STEP(Tap("startButton"));
        run_.RunFrames(40);
        return Settled();
    }

    Result Tap(std::string_view path, int frames = 3) {
        STATE_STEP(Tapped(run_, path));
        run_.RunFrames(frames);
        return ::testing::AssertionSuccess();
    }
    // Opens a panel by its button and waits for its show animation.
    Result Open(std::string_view button) {
        STATE_STEP(Tap(button));
        return Settled();
    }
    // Runs until the open panels' animations are over.
    Result Settled() {
        run_.RunSeconds(0.6);
        return ::testing::AssertionSuccess();
    }
    Result Until(const std::function<bool()>& condition, double seconds, const char* what) {
        const int frames = static_cast<int>(seconds / run_.frameTime()) + 1;
        if (run_.RunUntil(condition, frames)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no " << what << " within " << seconds << " s";
    }
    Result Expect(std::string_view path) {
        if (UIQuery::Lookup found = UIQuery::Find(path); !found) {
            return ::testing::AssertionFailure() << found.error;
        }
        return ::testing::AssertionSuccess();
    }

    // No visitor walks in unasked.
    void NoVisitors() {
        if (NPCManager* spawner = NPCManager::Instance()) {
            spawner->SetEnabled(false);
        }
    }
    // A visitor walks in and is tapped where the player sees it.
    Result TalkToAVisitor() {
        NPCController* visitor = NPCManager::Instance()->CreateRandomNPC();
        if (visitor == nullptr) {
            return ::testing::AssertionFailure() << "no visitor came";
        }
        const std::string name = visitor->gameObject().name();
        // Along its way into the farm, until a finger can reach it.
        std::string why;
        if (Result reached = Until(
                [&] {
                    const UIQuery::Lookup found = UIQuery::FindTappable(name);
                    why = found.error;
                    return bool(found);
                },
                30.0, "visitor a finger reaches");
            !reached) {
            return reached << ": " << why;
        }
        run_.RunSeconds(1.0);
        STATE_STEP(Tap(name, 2));
        // The line typed out, with the invitation under it.
        return Until([] { return bool(UIQuery::Find("npcVideoButton")); }, 6.0, "invitation");
    }
    // The balloon floats in and rests; its gift box is tapped.
    Result OpenTheGift() {
        GiftBalloonManager* balloon = GiftBalloonManager::Instance();
        STATE_STEP(Until([&] { return balloon != nullptr && !balloon->ballonTweener().IsValid(); },
                         30.0, "balloon at rest"));
        run_.RunSeconds(0.5);
        STATE_STEP(Tap("GiftBox", 2));
        run_.RunSeconds(2.5);  // the farm's screens fade, the camera turns to the balloon
        return Expect("giftVideoButton");
    }
    // Away for that long with the game closed, then back: the summary of what the farm made,
    // with its double button (a video is loaded by then).
    Result Away(double seconds) {
        AdsLoaded();
        TimeManager::Instance()->timeCD = 1.0f;  // the clock's next tick in the next frame
        run_.JumpWallClock(seconds);
        STATE_STEP(Settled());
        return Expect("doubleButton");
    }
    // Ads loaded (their first answers take a moment of real time).
    void AdsLoaded() { run_.RunSeconds(2.1); }
    HouseAdNetwork& ads() { return run_.ads(); }
    HeadlessRunner& run() { return run_; }

private:
    HeadlessRunner& run_;
    const FarmConfig& config_;
};

Result Farm(Play& p, int view) {
    p.NoticeAccepted();
    p.Veteran();
    p.OpenFields(7);
    p.Coins("2500000");
    STATE_STEP(p.Enter());
    for (int i = 0; i < view; ++i) {
        STATE_STEP(p.Tap("cameraButton"));
    }
    p.run().RunSeconds(2.0);  // the camera glides to the view
    return ::testing::AssertionSuccess();
}

// A goal of the tutorial on screen, its talk heard, with the farm as that step finds it.
Result Goal(Play& p, Step step) {
    p.NoticeAccepted();
    p.AtStep(step, UnitStep::WaitingDo);
    switch (step) {
        case Step::UnlockFirstField:
            break;
        case Step::GetFirstCoin:
            p.OpenFields(1, 1);
            break;
        case Step::UpgradeFirst:
            p.OpenFields(1, 1);
            p.Coins("40");
            break;
        case Step::UnlockSecondField:
            p.OpenFields(1, 2);
            p.Coins("150");
            break;
        case Step::Shop:
            p.OpenFields(2, 2);
            p.Coins("1000");
            break;
        case Step::Npc:
            p.OpenFields(2, 2);
            p.AutomaticFirstField();
            break;
        case Step::Party:
            p.OpenFields(4, 2);
            p.AutomaticFirstField();
            break;
        default:
            break;
    }
    STATE_STEP(p.Enter());
    p.run().RunSeconds(3.0);  // the goal slides in, a field's first period passes
    return p.Expect("goalText");
}

struct Entry {
    ScreenStates::State state;
    std::function<Result(Play&)> play;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"privacy", "PrivacePanel"},
         [](Play& p) {
             p.Veteran();
             p.Launch();
             return p.Expect("okButton");
         }},
        {{"start", "StartPanel"},
         [](Play& p) {
             p.NoticeAccepted();
             p.Veteran();
             p.Launch();
             p.run().RunSeconds(1.0);
             return p.Expect("startButton");
         }},
        {{"farm-view0", ""}, [](Play& p) { return Farm(p, 0); }},
        {{"farm-view1", ""}, [](Play& p) { return Farm(p, 1); }},
        {{"farm-view2", ""}, [](Play& p) { return Farm(p, 2); }},
        {{"upgrade", ""},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             return p.Open("upgradeSwitch");
         }},
        {{"upgrade-bought", ""},
         [](Play& p) {
             // Just after a purchase: the count's pop at its largest.
             STATE_STEP(Farm(p, 0));
             STATE_STEP(p.Open("upgradeSwitch"));
             STATE_STEP(p.Tap("FieldPane0/upgradeButton", 1));
             p.run().RunSeconds(0.35);
             return ::testing::AssertionSuccess();
         }},
        {{"shop", "ShopPanel"},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             return p.Open("shopButton");
         }},
        {{"sell", "AnimalSellPanel"},
         [](Play& p) {
             p.run().store().SetString("PlayerTotalCoints", "36000000000");
             p.run().store().SetString("PlayerSeeds", "150");
             STATE_STEP(Farm(p, 0));
             return p.Open("sellAnimalButton");
         }},
        {{"seed-help", "SeedHelpPanel"},
         [](Play& p) {
             // Over a goal of the tutorial: its banner under the panel's dim.
             p.run().store().SetString("PlayerSeeds", "150");
             STATE_STEP(Goal(p, Step::Shop));
             return p.Open("seedHelpButton");
         }},
        {{"settings", "SettingsPanel"},
         [](Play& p) {
             STATE_STEP(Goal(p, Step::Shop));
             return p.Open("settingsButton");
         }},
        {{"settings-privacy", "PrivacePanel"},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             STATE_STEP(p.Open("settingsButton"));
             return p.Open("privacyButton");
         }},
        {{"message-box", "PopUpPanel"},
         [](Play& p) {
             // A video asked for while none can be had: the one-button message.
             p.NoticeAccepted();
             p.AtStep(Step::Npc, UnitStep::WaitingDo);
             p.OpenFields(2, 2);
             STATE_STEP(p.Enter());
             std::string error;
             if (!p.ads().Set("fill", "off", error)) {
                 return ::testing::AssertionFailure() << error;
             }
             STATE_STEP(p.TalkToAVisitor());
             STATE_STEP(p.Tap("npcVideoButton"));
             STATE_STEP(p.Settled());
             return p.Expect("PopUpPanel/closeButton");
         }},
        {{"helper-talking", "guidePanel"},
         [](Play& p) {
             p.NoticeAccepted();
             p.AtStep(Step::UnlockFirstField, UnitStep::Talking);
             STATE_STEP(p.Enter());
             p.run().RunSeconds(1.5);  // the pause, then a part of the line typed
             return p.Expect("guideTalkText");
         }},
        {{"goal-UnlockFirstField", ""}, [](Play& p) { return Goal(p, Step::UnlockFirstField); }},
        {{"goal-GetFirstCoin", ""}, [](Play& p) { return Goal(p, Step::GetFirstCoin); }},
        {{"goal-UpgradeFirst", ""}, [](Play& p) { return Goal(p, Step::UpgradeFirst); }},
        {{"goal-UpgradeFirst-upgrade", ""},
         [](Play& p) {
             STATE_STEP(Goal(p, Step::UpgradeFirst));
             return p.Open("upgradeSwitch");
         }},
        {{"goal-UnlockSecondField", ""}, [](Play& p) { return Goal(p, Step::UnlockSecondField); }},
        {{"goal-Shop", ""}, [](Play& p) { return Goal(p, Step::Shop); }},
        {{"goal-Shop-open", "ShopPanel"},
         [](Play& p) {
             STATE_STEP(Goal(p, Step::Shop));
             STATE_STEP(p.Open("shopButton"));
             return p.Expect("autoGuidePane");
         }},
        {{"goal-Npc", ""}, [](Play& p) { return Goal(p, Step::Npc); }},
        {{"goal-Party", ""},
         [](Play& p) {
             STATE_STEP(Goal(p, Step::Party));
             // The balloon comes in and rests over the buff posts.
             GiftBalloonManager* balloon = GiftBalloonManager::Instance();
             return p.Until(
                 [&] { return balloon != nullptr && !balloon->ballonTweener().IsValid(); }, 30.0,
                 "balloon at rest");
         }},
        {{"goal-toast", ""},
         [](Play& p) {
             // The welcome-back earnings doubled while a goal is up: the toast and the banner
             // at once.
             STATE_STEP(Goal(p, Step::Npc));
             STATE_STEP(p.Away(2 * 3600.0));
             STATE_STEP(p.Tap("doubleButton"));
             if (!p.ads().Complete() || (p.run().RunFrames(2), !p.ads().Close())) {
                 return ::testing::AssertionFailure() << "the doubling video did not play";
             }
             p.run().RunSeconds(1.0);  // the summary gone, the toast up
             return p.Expect("TipPanel/showText");
         }},
        {{"sell-tutorial", "AnimalSellPanel"},
         [](Play& p) {
             p.NoticeAccepted();
             p.AtStep(Step::SellAnimal, UnitStep::WaitingDo);
             p.OpenFields(6, 2);
             p.run().store().SetString("PlayerTotalCoints", "36000000000");
             STATE_STEP(p.Enter());
             STATE_STEP(p.Expect("sellGuidePane"));
             return p.Open("sellAnimalButton");
         }},
        {{"visitor-talk", "npcTalkPanel"},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             return p.TalkToAVisitor();
         }},
        {{"gift-offer", "ballonGiftPanel"},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             return p.OpenTheGift();
         }},
        {{"party", ""},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             STATE_STEP(p.OpenTheGift());
             STATE_STEP(p.Tap("giftVideoButton"));
             if (!p.ads().Complete() || (p.run().RunFrames(2), !p.ads().Close())) {
                 return ::testing::AssertionFailure() << "the party's video did not play";
             }
             p.run().RunSeconds(3.0);  // rainbows, jumping animals, the balloon flying off
             if (!GiftBalloonManager::IsParty()) {
                 return ::testing::AssertionFailure() << "no party";
             }
             return ::testing::AssertionSuccess();
         }},
        {{"ad-interstitial", "", true},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             MSDKHelper::ShowFullScreenAD();  // as the idle timer does
             return p.Until([&] { return p.ads().IsShowing(); }, 1.0, "interstitial");
         }},
        {{"ad-interstitial-closable", "", true},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             MSDKHelper::ShowFullScreenAD();
             STATE_STEP(p.Until([&] { return p.ads().IsShowing(); }, 1.0, "interstitial"));
             p.run().RunSeconds(3.5);
             return ::testing::AssertionSuccess();
         }},
        {{"ad-video", "", true},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             STATE_STEP(p.OpenTheGift());
             STATE_STEP(p.Tap("giftVideoButton"));
             return p.Until([&] { return p.ads().IsShowing(); }, 1.0, "reward video");
         }},
        {{"ad-video-skippable", "", true},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             STATE_STEP(p.OpenTheGift());
             STATE_STEP(p.Tap("giftVideoButton"));
             STATE_STEP(p.Until([&] { return p.ads().IsShowing(); }, 1.0, "reward video"));
             p.run().RunSeconds(6.0);
             return ::testing::AssertionSuccess();
         }},
        {{"ad-video-end", "", true},
         [](Play& p) {
             STATE_STEP(Farm(p, 0));
             p.AdsLoaded();
             STATE_STEP(p.OpenTheGift());
             STATE_STEP(p.Tap("giftVideoButton"));
             STATE_STEP(p.Until([&] { return p.ads().IsShowing(); }, 1.0, "reward video"));
             p.ads().Complete();
             p.run().RunFrames(3);
             return ::testing::AssertionSuccess();
         }},
        {{"welcome-back", "welcomeBackPopup"},
         [](Play& p) {
             p.NoticeAccepted();
             p.Veteran();
             p.OpenFields(4);
             p.AutomaticFirstField();
             STATE_STEP(p.Enter());
             return p.Away(2 * 3600.0);
         }},
        {{"new-cycle", "ChangeScenePane"},
         [](Play& p) {
             // The sale: the cover comes up over the old farm.
             p.run().store().SetString("PlayerTotalCoints", "36000000000");
             STATE_STEP(Farm(p, 0));
             STATE_STEP(p.Open("sellAnimalButton"));
             STATE_STEP(p.Tap("AnimalSellPanel/sellButton", 2));
             p.run().RunSeconds(0.2);
             return p.Expect("ChangeScenePane");
         }},
        {{"new-cycle-fade", "ChangeScenePane"},
         [](Play& p) {
             // The new farm behind the cover, as it fades.
             p.run().store().SetString("PlayerTotalCoints", "36000000000");
             STATE_STEP(Farm(p, 0));
             STATE_STEP(p.Open("sellAnimalButton"));
             const GameCanvas* old = GameCanvas::Instance();
             STATE_STEP(p.Tap("AnimalSellPanel/sellButton", 2));
             STATE_STEP(p.Until([&] { return GameCanvas::Instance() != old; }, 5.0, "new farm"));
             p.run().RunSeconds(0.25);
             return p.Expect("ChangeScenePane");
         }},
    };
    return entries;
}

}  // namespace

const std::vector<ScreenStates::State>& ScreenStates::All() {
    static const std::vector<State> all = [] {
        std::vector<State> out;
        for (const Entry& e : Entries()) {
            out.push_back(e.state);
        }
        return out;
    }();
    return all;
}

const ScreenStates::State* ScreenStates::Named(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.state.name == name) {
            return &e.state;
        }
    }
    return nullptr;
}

::testing::AssertionResult ScreenStates::PlayInto(HeadlessRunner& run, const FarmConfig& config,
                                                  std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.state.name == name) {
            Play play(run, config);
            return e.play(play) << " (playing into " << name << ")";
        }
    }
    return ::testing::AssertionFailure() << "no screen state named " << name;
}
