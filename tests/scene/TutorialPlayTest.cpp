// The tutorial as a new player meets it in the farm: the helper's dialogue typed line by line
// and moved on by taps on its cover, the goal banner sliding in after each talk and ticked off
// when the next one opens, the steps finishing and moving on with the farm, the hint hands,
// and the gift balloon's offer opened from its box.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "VisitorScene.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "scene/BalloonBuilder.h"
#include "ui/BallonGiftPanel.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GoalPane.h"
#include "ui/GuidePanel.h"
#include "ui/UIFeedback.h"

namespace {

using Step = GuideManager::Step;
using UnitStep = GuideManager::GuideUnitStep;

class TutorialPlay : public VisitorScene {
protected:
    // Every step before `step` done, `step` itself in `state`, the rest not talked yet.
    void AtStep(Step step, UnitStep state) {
        SetGuideStep(step);
        for (int s = 0; s < GuideManager::kStepCount; ++s) {
            const auto at = static_cast<Step>(s);
            const UnitStep unit = s < static_cast<int>(step) ? UnitStep::Finsih
                                  : at == step               ? state
                                                             : UnitStep::Talking;
            PlayerPrefs::SetInt(UnitKey(at), static_cast<int>(unit));
        }
    }
    static std::string UnitKey(Step step) {
        return "GuideUnit" + std::string(GuideManager::StepName(step));
    }
    static int UnitState(Step step) { return PlayerPrefs::GetInt(UnitKey(step), -1); }
    static Step CurrentStep() { return GuideManager::CurrentStep(); }

    GuidePanel& Guide() { return *GameCanvas::Instance()->guidePanel; }
    GoalPane& Goal() { return *GameCanvas::Instance()->effectPanel->goalPane; }
    bool GuideOpen() { return GuidePanel::IsOpen(); }
    std::string GuideText() { return Guide().talkText->text(); }
    bool GuideTextShown() { return Guide().talkText->gameObject().activeInHierarchy(); }
    float GoalY() { return Goal().rect->anchoredPosition().y; }
    bool GoalIn() { return std::abs(GoalY()) < 1.0f; }
    bool GoalOut() { return std::abs(GoalY() - Goal().rect->sizeDelta().y) < 1.0f; }
    FieldData& Field(int id) {
        return FieldGroupManager::Instance()->fieldDataList.at(static_cast<std::size_t>(id));
    }
    void TapCover() {
        ASSERT_TRUE(Tapped(run, "guideCover"));
        run.RunFrames(2);
    }
    bool TipShown(const std::string& text) {
        for (const UIFeedback::Entry& e : UIFeedback::log()) {
            if (e.kind == UIFeedback::Entry::Kind::Tip && e.text == text) {
                return true;
            }
        }
        return false;
    }
    glm::vec2 OnScreen(const glm::vec3& world) {
        const glm::vec3 p = CameraController::Instance()->worldCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

}  // namespace

TEST_F(TutorialPlay, ALineTypesAtFiveCharactersASecondAfterItsPauseAndTwoTapsMoveOn) {
    const std::string twenty = "点第一块地上的解锁按钮，免费的哦。再见啦";
    ASSERT_EQ(RichText::CodePointCount(twenty), 20u);
    config.guide.at(0).talk = {twenty, "第二句。"};
    AtStep(Step::UnlockFirstField, UnitStep::Talking);
    Build();
    ASSERT_TRUE(GuideOpen());
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 0);
    const double opened = Time::unscaledTimeAsDouble();

    // Nothing is typed while the panel comes in and for half a second after.
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    const double pause = Time::unscaledTimeAsDouble() - opened;
    EXPECT_NEAR(pause, Guide().uiView->showDuration + GuidePanel::kPauseSeconds, 0.05);
    // Half way through its four seconds, half of it; then the whole line, at four seconds.
    const double typingFrom = Time::unscaledTimeAsDouble();
    run.RunSeconds(2.0);
    EXPECT_NEAR(static_cast<double>(RichText::CodePointCount(GuideText())), 10.0, 1.0);
    EXPECT_EQ(twenty.rfind(GuideText(), 0), 0u) << "typed from its start";
    EXPECT_FALSE(Guide().lineShown());
    ASSERT_TRUE(run.RunUntil([&] { return Guide().lineShown(); }, 240));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - typingFrom, 4.0, 0.05);
    EXPECT_EQ(GuideText(), twenty);
    Shoot("guide-dialogue");

    // The next line: a tap while it waits to begin does not skip it; the first tap during its
    // typing shows it whole, the second goes on.
    TapCover();
    EXPECT_TRUE(GuideText().empty());
    TapCover();  // in the pause
    ASSERT_TRUE(run.RunUntil([&] { return !GuideText().empty(); }, 60));
    EXPECT_FALSE(Guide().lineShown());
    TapCover();
    EXPECT_EQ(GuideText(), "第二句。");
    EXPECT_TRUE(Guide().lineShown());
    EXPECT_TRUE(GuideOpen());
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 0) << "still talking until the last tap";

    // After the last line the panel closes and the step waits for the player.
    TapCover();
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 1);
    run.RunSeconds(0.5);
    EXPECT_FALSE(GuideOpen());
    EXPECT_TRUE(Shown("FieldPane0/unlockButton"));
}

TEST_F(TutorialPlay, AStepWithoutLinesOpensAndAtOnceClosesItsDialogueAndWaits) {
    config.guide.at(0).talk.clear();
    AtStep(Step::UnlockFirstField, UnitStep::Talking);
    Build();
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 1);
    run.RunSeconds(0.5);
    EXPECT_FALSE(GuideOpen());
    EXPECT_TRUE(Goal().isShown());
}

TEST_F(TutorialPlay, EveryTalkEndsWithItsGoalSlidingInAndTheLastTwoStepsHaveNone) {
    struct Case {
        Step step;
        const char* goal;  // nullptr: no banner
    };
    const std::vector<Case> cases = {
        {Step::UnlockFirstField, "目标：解锁第一块土地，并产生收益"},
        {Step::GetFirstCoin, "目标：金币累计到10个"},
        {Step::UpgradeFirst, "目标：金币累计到60个"},
        {Step::UnlockSecondField, "目标：金币累计到200个"},
        {Step::Shop, "目标：实现小鸡自动生产"},
        {Step::Npc, "目标：解锁第3块土地"},
        {Step::Party, "目标：解锁第6块土地"},
        {Step::SellAnimal, nullptr},
        {Step::SecondRound, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name(GuideManager::StepName(c.step));
        SCOPED_TRACE(name);
        AtStep(c.step, UnitStep::Talking);
        Build();
        EXPECT_TRUE(GuideOpen());
        ASSERT_TRUE(ListenToTheGuide(run));
        EXPECT_EQ(UnitState(c.step), 1);
        run.RunSeconds(2.0);
        if (c.goal == nullptr) {
            EXPECT_FALSE(Goal().isShown());
            EXPECT_TRUE(GoalOut());
            EXPECT_TRUE(Hidden("goalText"));
            continue;
        }
        EXPECT_TRUE(GoalIn()) << GoalY();
        EXPECT_EQ(ShownText("goalText"), c.goal);
        EXPECT_TRUE(Hidden("goalFinishMark"));
        Shoot("goal-" + name);
    }
}

TEST_F(TutorialPlay, TheTickPopsWhenTheNextTalkOpensAndTheBannerLeavesOneAndAHalfSecondsLater) {
    AtStep(Step::UnlockFirstField, UnitStep::WaitingDo);
    Build();
    run.RunSeconds(2.0);
    ASSERT_TRUE(GoalIn());
    ASSERT_TRUE(Tapped(run, "FieldPane0/unlockButton"));
    run.RunFrames(3);
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 2) << "the field is open";
    EXPECT_EQ(CurrentStep(), Step::UnlockFirstField) << "no coins on it yet";

    // Its first coins move the tutorial on; the next talk opens and the old goal is ticked.
    ASSERT_TRUE(run.RunUntil([&] { return CurrentStep() == Step::GetFirstCoin; }, 200));
    ASSERT_TRUE(run.RunUntil([&] { return GuideOpen(); }, 2));
    const double ticked = Time::unscaledTimeAsDouble();
    EXPECT_TRUE(Shown("goalFinishMark"));
    run.RunSeconds(0.2);
    const float halfway = Goal().finishMark->transform().localScale().x;
    EXPECT_GT(halfway, 0.3f);
    run.RunSeconds(0.3);
    EXPECT_NEAR(Goal().finishMark->transform().localScale().x, 1.0f, 1e-3f);
    Shoot("goal-ticked");
    EXPECT_EQ(ShownText("goalText"), "目标：解锁第一块土地，并产生收益");
    ASSERT_TRUE(run.RunUntil([&] { return !Goal().isShown(); }, 200));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - ticked, 0.4 + 1.5, 0.05);
    run.RunSeconds(2.0);
    EXPECT_TRUE(GoalOut()) << GoalY();

    // The new goal comes once its talk is over.
    ASSERT_TRUE(ListenToTheGuide(run));
    run.RunSeconds(2.0);
    EXPECT_EQ(ShownText("goalText"), "目标：金币累计到10个");
}

TEST_F(TutorialPlay, TenCoinsCollectedInOneFrameFinishTheStepAndMoveOn) {
    AtStep(Step::GetFirstCoin, UnitStep::WaitingDo);
    OpenFields(1);
    PlayerPrefs::SetInt("FieldData0SeedCount", 5);  // ten coins a period
    Build();
    ASSERT_TRUE(run.RunUntil([&] { return Field(0).haveCoin(); }, 600));
    run.RunSeconds(1.0);  // the cover of a new cycle lifts
    ASSERT_EQ(Field(0).currentCoin(), "10");
    ASSERT_TRUE(Shown("FieldPane0/produceCoinMark"));
    ASSERT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_EQ(UnitState(Step::GetFirstCoin), 1);
    const UIQuery::Lookup tapped = run.TapNamed("FieldPane0/produceCoinMark");
    ASSERT_TRUE(tapped) << tapped.error;
    // Frame by frame: the frame that brings the coins finishes the step and moves on.
    for (int frame = 0; frame < 3 && PlayerDataManager::PlayerCoins() == "0"; ++frame) {
        EXPECT_EQ(CurrentStep(), Step::GetFirstCoin);
        run.RunFrame();
    }
    ASSERT_EQ(PlayerDataManager::PlayerCoins(), "10");
    EXPECT_EQ(UnitState(Step::GetFirstCoin), 2);
    EXPECT_EQ(CurrentStep(), Step::UpgradeFirst);
    EXPECT_EQ(PlayerPrefs::GetInt("GuideStep", 0), static_cast<int>(Step::UpgradeFirst));
    // The next step's talk opens on the following frame.
    EXPECT_EQ(UnitState(Step::UpgradeFirst), 0);
    run.RunFrame();
    EXPECT_TRUE(GuideOpen());
}

// A step can move on while its lines are still read: the dialogue marks the unit whose lines it
// showed, so the next step's talk still comes, and a unit already finished stays finished.
TEST_F(TutorialPlay, AStepThatMovesOnDuringItsTalkKeepsTheNextTalkAndItsFinish) {
    AtStep(Step::UpgradeFirst, UnitStep::Talking);
    OpenFields(1);
    PlayerPrefs::SetInt("FieldData0SeedCount", 2);  // its upgrade done before
    Build();
    ASSERT_TRUE(GuideOpen());
    EXPECT_EQ(UnitState(Step::UpgradeFirst), 2) << "finished while it talks";
    PlayerDataManager::AddCoin("60");
    run.RunFrame();
    ASSERT_EQ(CurrentStep(), Step::UnlockSecondField) << "60 coins move it on";
    const std::string upgradeLine = config.guide.at(static_cast<int>(Step::UpgradeFirst)).talk[0];
    ASSERT_TRUE(run.RunUntil([&] { return !GuideText().empty(); }, 120));
    EXPECT_EQ(upgradeLine.rfind(GuideText(), 0), 0u) << "still the upgrade's lines";

    for (int tap = 0; tap < 4; ++tap) {  // two lines, each tapped whole and then on
        run.RunFrames(60);
        TapCover();
    }
    EXPECT_EQ(UnitState(Step::UpgradeFirst), 2) << "a finished unit is never lowered";
    EXPECT_EQ(UnitState(Step::UnlockSecondField), 0) << "its talk is still to come";
    run.RunFrame();
    ASSERT_TRUE(GuideOpen());
    const std::string secondFieldLine =
        config.guide.at(static_cast<int>(Step::UnlockSecondField)).talk[0];
    EXPECT_TRUE(run.RunUntil([&] { return GuideText() == secondFieldLine; }, 900));
    ASSERT_TRUE(ListenToTheGuide(run));
    EXPECT_EQ(UnitState(Step::UnlockSecondField), 1);
}

TEST_F(TutorialPlay, HintHandsPointAtWhatEachStepAsksForOnlyOnceItsTalkIsOver) {
    struct Case {
        Step step;
        int openFields;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const std::vector<Case> cases = {
        {Step::UnlockFirstField,
         0,
         {"FieldPane0/openGuidePane"},
         {"FieldPane1/openGuidePane", "upgradeSwitchGuidePane", "shopGuidePane"}},
        {Step::UpgradeFirst, 1, {"upgradeSwitchGuidePane"}, {"shopGuidePane"}},
        {Step::UnlockSecondField,
         1,
         {"FieldPane1/openGuidePane"},
         {"upgradeSwitchGuidePane", "shopGuidePane"}},
        {Step::Shop, 2, {"shopGuidePane"}, {"upgradeSwitchGuidePane", "FieldPane1/openGuidePane"}},
        {Step::SellAnimal, 6, {"sellGuidePane"}, {"shopGuidePane"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GuideManager::StepName(c.step)));
        AtStep(c.step, UnitStep::Talking);
        for (int i = 0; i < 9; ++i) {
            PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", i < c.openFields);
        }
        Build();
        run.RunFrames(3);
        for (const char* name : c.shown) {
            EXPECT_TRUE(Hidden(name)) << "while the helper talks: " << name;
        }
        ASSERT_TRUE(ListenToTheGuide(run));
        run.RunFrames(2);
        for (const char* name : c.shown) {
            EXPECT_TRUE(Shown(name)) << name;
        }
        for (const char* name : c.hidden) {
            EXPECT_TRUE(Hidden(name)) << name;
        }
        if (c.step == Step::UpgradeFirst) {
            // In the upgrade mode the hand waits at the first field's buy button, and both go
            // once the chick is bought.
            PlayerDataManager::AddCoin("50");  // not the 60 that would move the step on
            ASSERT_TRUE(Tapped(run, "upgradeSwitch"));
            run.RunFrames(40);
            EXPECT_TRUE(Shown("FieldPane0/upgradeGuidePane"));
            ASSERT_TRUE(Tapped(run, "FieldPane0/upgradeButton"));
            run.RunFrames(3);
            EXPECT_EQ(UnitState(Step::UpgradeFirst), 2);
            EXPECT_TRUE(Hidden("FieldPane0/upgradeGuidePane"));
        }
    }
}

TEST_F(TutorialPlay, TheThirdFieldCallsTheBalloonInOverTwoSecondsAtThePartyStep) {
    AtStep(Step::Npc, UnitStep::WaitingDo);
    OpenFields(2);
    PlayerPrefs::SetString("PlayerCoints", "25000");  // field 2 unlocks for 25K
    Build();
    Spawner().SetEnabled(false);
    run.RunSeconds(3.0);
    GiftBalloonManager& balloon = *GiftBalloonManager::Instance();
    const glm::vec3 rest = balloon.startPos();
    EXPECT_GT(balloon.ballon->position().y, rest.y + 9.0f) << "still up, out of sight";
    ASSERT_TRUE(Tapped(run, "FieldPane2/unlockButton"));
    run.RunFrames(3);
    EXPECT_EQ(CurrentStep(), Step::Party);
    run.RunSeconds(1.0);
    EXPECT_GT(balloon.ballon->position().y, rest.y + 0.5f);
    run.RunSeconds(1.1);
    EXPECT_LT(glm::distance(balloon.ballon->position(), rest), 1e-3f);
}

TEST_F(TutorialPlay, TheGiftBoxOpensTheOfferOnceAndAWatchedVideoStartsTheParty) {
    AtStep(Step::Party, UnitStep::WaitingDo);
    OpenFields(2);
    Build();
    Spawner().SetEnabled(false);
    GiftBalloonManager& balloon = *GiftBalloonManager::Instance();
    Transform& box = *run.scene().Find("GiftBox")->GetComponent<Transform>();
    ASSERT_TRUE(run.RunUntil([&] { return !balloon.ballonTweener().IsValid(); }, 600));
    run.RunSeconds(0.5);
    EXPECT_TRUE(Hidden("ballonGiftPanel"));

    run.Tap(OnScreen(box.position()));
    run.RunFrames(2);
    BallonGiftPanel& panel = *GameCanvas::Instance()->ballonGiftPanel;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(CameraController::Instance()->lookTarget(), balloon.ballon.Get());
    run.RunSeconds(1.5);
    EXPECT_LT(GameCanvas::Instance()->alpha(), 0.05f) << "the farm's screens fade out";
    EXPECT_TRUE(Shown("giftVideoButton"));
    run.RunSeconds(4.0);  // the camera settles, turned towards the balloon
    const glm::vec2 seen = OnScreen(balloon.ballon->position());
    EXPECT_GT(seen.x, 270.0f) << "the view turned to the balloon at the farm's right";
    EXPECT_LT(seen.x, 540.0f);
    Shoot("gift-panel");

    // A second tap on the box while the offer is open changes nothing.
    UIFeedback::ClearLog();
    run.Tap(OnScreen(box.position()));
    run.RunFrames(3);
    EXPECT_FALSE(panel.uiView->IsShowAnimationRunning());
    EXPECT_TRUE(UIFeedback::log().empty());
    EXPECT_TRUE(Shown("giftVideoButton"));

    // The party, for a video watched to its end.
    ASSERT_TRUE(Tapped(run, "giftVideoButton"));
    run.RunFrames(3);
    ASSERT_TRUE(run.ads().IsShowing());
    EXPECT_FALSE(GiftBalloonManager::IsParty()) << "not before the video's end";
    ASSERT_TRUE(run.ads().Complete());
    ASSERT_TRUE(run.ads().Close());
    run.RunFrames(2);
    EXPECT_TRUE(GiftBalloonManager::IsParty());
    EXPECT_EQ(PlayerPrefs::GetInt("VideoParty", 0), 1);
    EXPECT_TRUE(TipShown(BallonGiftPanel::kPartyTip));
    run.RunSeconds(1.0);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_GT(GameCanvas::Instance()->alpha(), 0.9f);
    EXPECT_EQ(CameraController::Instance()->cameraState, CameraController::CameraState::Normal);
}

TEST_F(TutorialPlay, TheBackKeyGoesThroughTheTalkAsATapDoesAndClosesTheGiftOffer) {
    config.guide.at(0).talk = {"第一句话，慢慢地说完。", "第二句。"};
    AtStep(Step::UnlockFirstField, UnitStep::Talking);
    Build();
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    run.RunFrames(5);
    run.PressKey("Escape");
    run.RunFrames(2);
    EXPECT_TRUE(Guide().lineShown()) << "the line is shown whole";
    run.PressKey("Escape");
    run.RunFrames(2);
    EXPECT_EQ(Guide().linesLeft(), 0u) << "on to the last line";
    EXPECT_TRUE(GuideOpen());

    ASSERT_TRUE(ListenToTheGuide(run));

    // The gift offer closes by the back key as by its close control.
    GameCanvas::Instance()->ballonGiftPanel->Show();
    run.RunFrames(30);
    ASSERT_TRUE(Shown("giftCloseButton"));
    run.PressKey("Escape");
    run.RunFrames(30);
    EXPECT_TRUE(Hidden("ballonGiftPanel"));
}

TEST_F(TutorialPlay, TheShopStepMovesOnOnlyOnceTheShopClosesAndAVisitorComesAtOnce) {
    AtStep(Step::Shop, UnitStep::WaitingDo);
    OpenFields(2);
    PlayerPrefs::SetString("PlayerCoints", "1000");
    Build();
    Spawner().SetEnabled(false);  // only the tutorial's visitor
    run.RunSeconds(1.0);
    EXPECT_TRUE(Shown("shopGuidePane")) << "the talk is over and the shop not opened yet";
    ASSERT_TRUE(Tapped(run, "shopButton"));
    run.RunFrames(30);
    ASSERT_TRUE(Shown("ShopPanel"));
    EXPECT_EQ(UnitState(Step::Shop), 2) << "opening the shop finishes the step";
    EXPECT_TRUE(Hidden("shopGuidePane"));

    // The first field's automatic production, bought in the shop that stays open.
    int offer = 0;
    for (; offer < 10; ++offer) {
        if (ShownText("coinPane/offer" + std::to_string(offer) + "/describeText") ==
            "执行小鸡自动生产") {
            break;
        }
    }
    ASSERT_LT(offer, 10) << "no offer of the chick's automatic production";
    const std::string autoOffer = "coinPane/offer" + std::to_string(offer);
    EXPECT_TRUE(Shown(autoOffer + "/autoGuidePane")) << "the hand points at it";
    Shoot("shop-tutorial-hand");
    EXPECT_TRUE(Hidden("coinPane/offer" + std::to_string(offer == 0 ? 1 : 0) + "/autoGuidePane"));
    ASSERT_TRUE(Tapped(run, "coinPane/offer" + std::to_string(offer) + "/payButton"));
    run.RunFrames(5);
    ASSERT_TRUE(Field(0).IsAutoProduce());
    EXPECT_TRUE(Hidden(autoOffer + "/autoGuidePane")) << "another offer took its place";
    run.RunFrames(30);
    EXPECT_EQ(CurrentStep(), Step::Shop) << "not while the shop is open";
    EXPECT_TRUE(Visitors().empty());

    ASSERT_TRUE(Tapped(run, "ShopPanel/closeButton"));
    ASSERT_TRUE(run.RunUntil([&] { return CurrentStep() == Step::Npc; }, 60));
    EXPECT_TRUE(Hidden("ShopPanel"));
    EXPECT_EQ(Visitors().size(), 1u) << "the tutorial brings the first visitor";
    run.RunFrame();
    EXPECT_TRUE(GuideOpen()) << "and tells of it";
}

TEST_F(TutorialPlay, TheSaleFinishesTheLastStepAndItsSeedsBringTheSecondRound) {
    AtStep(Step::SellAnimal, UnitStep::WaitingDo);
    OpenFields(6);
    PlayerPrefs::SetString("PlayerTotalCoints", "250000000");
    Build();
    run.RunSeconds(1.0);
    EXPECT_TRUE(Shown("sellGuidePane"));
    ASSERT_TRUE(Tapped(run, "sellAnimalButton"));
    run.RunFrames(30);
    ASSERT_TRUE(Shown("AnimalSellPanel"));
    EXPECT_EQ(UnitState(Step::SellAnimal), 2);
    EXPECT_EQ(CurrentStep(), Step::SellAnimal);
    ASSERT_TRUE(Tapped(run, "AnimalSellPanel/sellButton"));
    ASSERT_TRUE(run.RunUntil([&] { return CurrentStep() == Step::SecondRound; }, 10));
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "2");
    // The next farm opens with the helper's word for it, and no goal.
    ASSERT_TRUE(run.RunUntil([&] { return GuideOpen(); }, 300));
    ASSERT_TRUE(ListenToTheGuide(run));
    EXPECT_EQ(UnitState(Step::SecondRound), 1);
    run.RunSeconds(2.0);
    EXPECT_FALSE(Goal().isShown());
    EXPECT_EQ(CurrentStep(), Step::SecondRound);
}

TEST_F(TutorialPlay, AVoiceClipPlaysWithItsLineAndALineWithoutOneIsSilent) {
    config.guide.at(0).talk = {"有声音的一句。", "没有声音的一句。"};
    config.guide.at(0).voice = {"金币"};  // a clip the game ships
    AtStep(Step::UnlockFirstField, UnitStep::Talking);
    Build();
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    EXPECT_EQ(run.audio().Count("金币"), 1) << "with the line's first character";
    run.audio().Clear();
    TapCover();
    TapCover();
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    run.RunSeconds(1.0);
    EXPECT_TRUE(run.audio().played().empty());
}

// A step reached with its talk heard before (no talk opens to tick the old goal off): the old
// goal is ticked off all the same and the new one comes.
TEST_F(TutorialPlay, AGoalPassedWithoutATalkIsTickedOffAndTheNextComes) {
    AtStep(Step::UnlockFirstField, UnitStep::WaitingDo);
    PlayerPrefs::SetInt(UnitKey(Step::GetFirstCoin), static_cast<int>(UnitStep::WaitingDo));
    Build();
    run.RunSeconds(2.0);
    ASSERT_EQ(ShownText("goalText"), "目标：解锁第一块土地，并产生收益");
    ASSERT_TRUE(Tapped(run, "FieldPane0/unlockButton"));
    ASSERT_TRUE(run.RunUntil([&] { return CurrentStep() == Step::GetFirstCoin; }, 200));
    run.RunFrames(2);
    EXPECT_FALSE(GuideOpen());
    EXPECT_TRUE(Shown("goalFinishMark"));
    run.RunSeconds(2.5);
    EXPECT_EQ(ShownText("goalText"), "目标：金币累计到10个");
    EXPECT_TRUE(Hidden("goalFinishMark"));
}

TEST_F(TutorialPlay, OnlyATapThatBeganAfterALineAppearedMovesTheTalkOn) {
    config.guide.at(0).talk = {"第一句话，慢慢地说完。", "第二句话，也慢慢地说。"};
    AtStep(Step::UnlockFirstField, UnitStep::Talking);
    Build();
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    run.RunFrames(5);
    const glm::vec2 left = UIQuery::ToScreen({200.0f, 1000.0f});
    const glm::vec2 right = UIQuery::ToScreen({900.0f, 1000.0f});

    // The collecting swipe across the cover, back and forth: no tap, the line types on.
    for (int i = 0; i < 3; ++i) {
        run.Drag(i % 2 == 0 ? left : right, i % 2 == 0 ? right : left, 12);
        run.RunFrames(14);
        EXPECT_FALSE(Guide().lineShown()) << "swipe " << i;
    }
    ASSERT_TRUE(Tapped(run, "guideCover"));
    run.RunFrames(2);
    ASSERT_TRUE(Guide().lineShown());
    for (int i = 0; i < 2; ++i) {
        run.Drag(left, right, 12);
        run.RunFrames(14);
    }
    EXPECT_EQ(Guide().linesLeft(), 1u) << "the whole line stays for a tap";

    // A finger down before the next line appears, lifted once it types: the line stays.
    TapCover();
    ASSERT_FALSE(GuideTextShown());
    run.PointerDown(left);
    ASSERT_TRUE(run.RunUntil([&] { return GuideTextShown(); }, 120));
    run.RunFrames(3);
    run.PointerUp(left);
    run.RunFrames(3);
    EXPECT_FALSE(Guide().lineShown()) << "a press from before the line does not complete it";
    // Down while it types, lifted after it is whole: it does not go on.
    run.PointerDown(left);
    ASSERT_TRUE(run.RunUntil([&] { return Guide().lineShown(); }, 600));
    run.PointerUp(left);
    run.RunFrames(3);
    EXPECT_TRUE(GuideOpen());
    EXPECT_EQ(GuideText(), "第二句话，也慢慢地说。");
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 0) << "still talking";
    // A tap that began after the line was whole goes on.
    TapCover();
    EXPECT_EQ(UnitState(Step::UnlockFirstField), 1);
}

TEST_F(TutorialPlay, TheShopSlidesTheOfferTheHandPointsAtIntoView) {
    AtStep(Step::Shop, UnitStep::WaitingDo);
    OpenFields(2);
    PlayerPrefs::SetString("PlayerCoints", "1000");
    Build();
    Spawner().SetEnabled(false);
    run.RunSeconds(1.0);
    ASSERT_TRUE(Tapped(run, "shopButton"));
    run.RunSeconds(0.6);
    int offer = 0;
    for (; offer < 10; ++offer) {
        if (Shown("coinPane/offer" + std::to_string(offer) + "/autoGuidePane")) {
            break;
        }
    }
    ASSERT_LT(offer, 10) << "no hand on an offer";
    const std::string pay = "coinPane/offer" + std::to_string(offer) + "/payButton";
    ASSERT_TRUE(UIQuery::FindTappable(pay));

    // The player slides the row to its far end and leaves without buying.
    for (int i = 0; i < 4; ++i) {
        run.Drag(UIQuery::ToScreen({1000.0f, 700.0f}), UIQuery::ToScreen({80.0f, 700.0f}), 10);
        run.RunSeconds(1.0);
    }
    ASSERT_FALSE(UIQuery::FindTappable(pay)) << "slid out of sight";
    ASSERT_TRUE(Tapped(run, "ShopPanel/closeButton"));
    run.RunSeconds(0.6);

    // Back for the automatic production: the offer with the hand is there to tap.
    ASSERT_TRUE(Tapped(run, "shopButton"));
    run.RunSeconds(0.6);
    ASSERT_TRUE(Shown("coinPane/offer" + std::to_string(offer) + "/autoGuidePane"));
    const UIQuery::Lookup button = UIQuery::FindTappable(pay);
    ASSERT_TRUE(button) << button.error;
    EXPECT_GE(button->topLeft.x, 0.0f);
    EXPECT_LE(button->topLeft.x + button->size.x, UIQuery::kReferenceWidth);
    ASSERT_TRUE(Tapped(run, pay));
    run.RunFrames(5);
    EXPECT_TRUE(Field(0).IsAutoProduce());
}

TEST_F(TutorialPlay, TheWelcomeBackSummaryWaitsUntilTheHelperHasHadItsSay) {
    AtStep(Step::GetFirstCoin, UnitStep::Talking);
    OpenFields(1);
    PlayerPrefs::SetInt("HaveGetField0AutoProduce500", 1);  // it earns while the game is closed
    Build();
    run.RunSeconds(2.1);  // a reward video is loaded
    // Back after an hour, while the helper is talking.
    TimeManager::Instance()->timeCD = 1.0f;
    run.JumpWallClock(3600.0);
    run.RunSeconds(1.0);
    ASSERT_TRUE(GuideOpen());
    EXPECT_TRUE(Hidden("welcomeBackPopup")) << "not over the helper's lines";
    ASSERT_TRUE(ListenToTheGuide(run));
    run.RunSeconds(1.0);
    EXPECT_TRUE(Shown("welcomeBackPopup"));
    EXPECT_EQ(ShownText("awayText"), "你离开了1小时");
}
