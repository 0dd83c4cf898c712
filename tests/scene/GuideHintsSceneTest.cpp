// The farm helper's hints past the tutorial as a player meets them on the real farm: the next
// thing worth doing named on the helper's card, one hand on the button for it, following the
// player through the shop and the upgrade mode, and never over a busy player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerScreensFixture.h"
#include "economy/BuffUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/TimeManager.h"
#include "events/GuideHintManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/PathFollower.h"
#include "scene/GuideHintLayout.h"
#include "scene/WelcomeBackLayout.h"
#include "ui/GameCanvas.h"
#include "ui/ShopItemPaneUnit.h"
#include "ui/ShopLinePane.h"
#include "ui/ShopPanel.h"
#include "visitors/NPCController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCWalkPath.h"

namespace {

using Step = GuideManager::Step;

constexpr const char* kAutoLine =
    "自动生产买得起啦！去商店买下，不用动手也一直赚，离开时也照样赚。";
constexpr const char* kBatchLine = "点“升级”，再选“最大”，一次买下能买的所有动物！";

class GuideHints : public PlayerScreensFixture {
protected:
    // A player at `step` of the tutorial (its talks heard) on a farm with the first `fields`
    // open and `coins` in hand; without `videos` no reward video is ever ready (so no visitor
    // is worth a word).
    void Farm(int fields, const char* coins, Step step = Step::SecondRound, bool videos = false) {
        std::string error;
        ASSERT_TRUE(run.ads().Set("fill", videos ? "on" : "off", error)) << error;
        run.store().SetInt("GuideStep", static_cast<int>(step));
        for (int i = 0; i < fields; ++i) {
            run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
        run.store().SetString("PlayerCoints", coins);
        StartPanel::isFirst = true;
        Build();
    }
    // Lets the helper look (once a second), the finger's calm pass and the line type out.
    void Look() { run.RunSeconds(3.0); }

    // Every hand the helper may show, by the path a player's script names it.
    static std::vector<std::string> Hands() {
        std::vector<std::string> hands = {"shopGuidePane", "sellGuidePane",
                                          "upgradeSwitchGuidePane", "maxGuidePane",
                                          GuideHintLayout::kVisitorHand};
        for (int i = 0; i < 9; ++i) {
            hands.push_back("FieldPane" + std::to_string(i) + "/openGuidePane");
            hands.push_back("FieldPane" + std::to_string(i) + "/upgradeGuidePane");
        }
        for (int i = 0; i < 10; ++i) {
            hands.push_back("coinPane/offer" + std::to_string(i) + "/autoGuidePane");
        }
        return hands;
    }
    // The hands on screen now: one at most, whatever the helper says.
    std::vector<std::string> HandsShown() {
        std::vector<std::string> shown;
        for (const std::string& hand : Hands()) {
            if (UIQuery::Find(hand)) {
                shown.push_back(hand);
            }
        }
        return shown;
    }
    std::string OnlyHand() {
        const std::vector<std::string> shown = HandsShown();
        if (shown.size() == 1) {
            return shown.front();
        }
        std::string all = "<" + std::to_string(shown.size()) + " hands:";
        for (const std::string& hand : shown) {
            all += " " + hand;
        }
        return all + ">";
    }
    std::string Line() { return ShownText(GuideHintLayout::kText); }
    // The coin row's offer the hint is about, as the shop shows it.
    std::string OfferSlot() {
        const ShopLinePane& row = *GameCanvas::Instance()->shopPanel->coinPane;
        for (std::size_t i = 0; i < row.unitList.size(); ++i) {
            if (row.unitList[i]->buffUnit.get() == GuideHintManager::Instance()->offer()) {
                return "coinPane/offer" + std::to_string(i);
            }
        }
        return "<not in the row>";
    }
};

}  // namespace

// The tutorial leads until its visitor step and points at the sale itself; from then on, while
// it neither talks nor points, the helper's hints take over.
TEST_F(GuideHints, TheHelperWaitsForTheTutorialToSayItsPiece) {
    struct Case {
        Step step;
        bool hints;
    };
    for (const Case& c : {Case{Step::Shop, false}, Case{Step::Npc, true}, Case{Step::Party, true},
                          Case{Step::SecondRound, true}}) {
        SCOPED_TRACE(GuideManager::StepName(c.step));
        run.store().SetInt("GuideUnitShop", 2);  // its offer was bought: no tutorial hand
        Farm(2, "800", c.step);
        Look();
        EXPECT_EQ(static_cast<bool>(UIQuery::Find(GuideHintLayout::kCard)), c.hints);
        EXPECT_LE(HandsShown().size(), 1u);
    }
    // The sale's step: the tutorial's own hand on 出售 until the sell panel was seen.
    run.store().SetString("PlayerTotalCoints", "900000000");
    Farm(6, "0", Step::SellAnimal);
    Look();
    EXPECT_EQ(OnlyHand(), "sellGuidePane");
    EXPECT_TRUE(Hidden(GuideHintLayout::kCard));
    TapNamed("sellAnimalButton");
    run.RunFrames(30);
    TapNamed("AnimalSellPanel/closeButton");
    Look();
    EXPECT_EQ(Line(), "这座农场能换种子啦！点“出售”，带着种子开一座更快的新农场。");
    EXPECT_EQ(OnlyHand(), "sellGuidePane") << "now the helper's";
}

// The automatic production the coins afford: the card names it, the hand and the red dot show
// the shop, inside the hand shows the offer, and once it is bought the helper moves on.
TEST_F(GuideHints, AnAffordableAutomaticProductionIsPointedAtThroughTheShop) {
    Farm(2, "800");
    Look();
    EXPECT_EQ(Line(), kAutoLine);
    EXPECT_EQ(OnlyHand(), "shopGuidePane");
    EXPECT_TRUE(Shown("shopRedPoint"));
    Shoot("hint-auto-production");

    TapNamed("shopButton");
    Look();
    const std::string offer = OfferSlot();
    EXPECT_EQ(OnlyHand(), offer + "/autoGuidePane");
    EXPECT_TRUE(Hidden(GuideHintLayout::kCard)) << "the line stays on the farm, under the panel";
    Shoot("hint-auto-offer");
    TapNamed(offer + "/payButton");
    run.RunFrames(5);
    EXPECT_TRUE(Field(0).IsAutoProduce());
    Look();
    EXPECT_TRUE(HandsShown().empty()) << OnlyHand();
    TapNamed("ShopPanel/closeButton");
    run.RunFrames(30);
    Look();
    EXPECT_EQ(Line(), kBatchLine) << "300 coins left: animals by the batch";
    EXPECT_EQ(OnlyHand(), "upgradeSwitchGuidePane");
}

// 最大, found by accident before: the hand leads through the upgrade mode to the batch and the
// field where it buys the most animals.
TEST_F(GuideHints, ABatchWorthBuyingIsLedThroughTheUpgradeModeToMax) {
    run.store().SetInt("HaveGetField0AutoProduce500", 1);
    Farm(2, "2000");
    Look();
    EXPECT_EQ(Line(), kBatchLine);
    EXPECT_EQ(OnlyHand(), "upgradeSwitchGuidePane");
    TapNamed("upgradeSwitch");
    Look();
    EXPECT_EQ(OnlyHand(), "maxGuidePane");
    Shoot("hint-max-batch");
    TapNamed("selectMaxButton");
    Look();
    EXPECT_EQ(OnlyHand(), "FieldPane0/upgradeGuidePane");
    const int before = Field(0).SeedCount();
    TapNamed("FieldPane0/upgradeButton");
    EXPECT_GE(Field(0).SeedCount(), before + GuideHintManager::kWorthBatch);
    Look();
    EXPECT_TRUE(HandsShown().empty()) << OnlyHand();
}

// The next field, the sale, a visitor: each names its own button, the worthiest first.
TEST_F(GuideHints, TheNextFieldTheSaleAndAVisitorEachGetTheirHand) {
    run.store().SetInt("HaveGetField0AutoProduce500", 1);
    run.store().SetInt("HaveGetField1AutoProduce3K", 1);
    Farm(2, "30000");
    Look();
    EXPECT_EQ(Line(), "金币够开新土地了，点它的解锁按钮吧！");
    EXPECT_EQ(OnlyHand(), "FieldPane2/openGuidePane");
    TapNamed("FieldPane2/unlockButton");
    ASSERT_TRUE(Field(2).IsOpen());

    // A sale worth making comes before anything to buy; one that does not double the seeds is
    // not worth a word.
    for (int i = 3; i < 6; ++i) {
        Field(i).SetIsOpen(true);
    }
    PlayerDataManager::SetPlayerSeeds("5");
    PlayerDataManager::SetPlayerTotalCoins("400000000");
    Look();
    EXPECT_NE(OnlyHand(), "sellGuidePane") << "+4 seeds on 5";
    PlayerDataManager::SetPlayerTotalCoins("500000000");
    Look();
    EXPECT_EQ(OnlyHand(), "sellGuidePane") << "+5 seeds on 5";
    Shoot("hint-sale");
    PlayerDataManager::SetPlayerTotalCoins("0");

    // A visitor walking by while a post is free and a video is ready.
    std::string error;
    ASSERT_TRUE(run.ads().Set("fill", "on", error)) << error;
    NPCController* walker = NPCManager::Instance()->CreateRandomNPC();
    ASSERT_NE(walker, nullptr);
    // Its hand follows it along the front of the farm, clear of the fields' panes.
    ASSERT_TRUE(
        run.RunUntil([] { return GuideHintManager::Instance()->VisitorOnFront(); }, 60 * 60))
        << "no visitor worth a word";
    run.RunSeconds(0.5);
    EXPECT_EQ(OnlyHand(), GuideHintLayout::kVisitorHand);
    Shoot("hint-visitor");
    // Once no visitor strolls along the front any more (each on its way out), the hand goes.
    auto anyOnFront = [this] {
        std::vector<NPCController*> visitors;
        run.scene().FindObjectsOfType(visitors);
        const NPCWalkPath& path = *NPCManager::Instance()->walkPath;
        return std::any_of(visitors.begin(), visitors.end(), [&](const NPCController* v) {
            return !v->IsDestroying() && v->navMesh &&
                   path.OnFrontLeg(v->navMesh->nextPointIndex());
        });
    };
    ASSERT_TRUE(run.RunUntil([&] { return !anyOnFront(); }, 60 * 60));
    run.RunSeconds(1.0);
    EXPECT_TRUE(HandsShown().empty()) << "every visitor on its way out: " << OnlyHand();
    EXPECT_EQ(Line(), "有村民路过！点一下他，请他来做客，收益翻倍。");
}

// Never over a busy player: a finger down (and a moment after), a panel or a popup hide both the
// card and the hand; they come back once the player is free.
TEST_F(GuideHints, NothingShowsOverABusyPlayer) {
    Farm(2, "800");
    Look();
    ASSERT_EQ(OnlyHand(), "shopGuidePane");
    run.PointerDown({270, 780});
    run.RunFrames(10);
    EXPECT_TRUE(HandsShown().empty()) << "mid-swipe";
    EXPECT_TRUE(Hidden(GuideHintLayout::kCard));
    run.PointerMove({450, 780});
    run.PointerUp({450, 780});
    run.RunFrames(20);
    EXPECT_TRUE(HandsShown().empty()) << "just after";
    Look();
    EXPECT_EQ(OnlyHand(), "shopGuidePane");

    for (const char* opens : {"settingsButton", "seedHelpButton"}) {
        SCOPED_TRACE(opens);
        TapNamed(opens);
        Look();
        EXPECT_TRUE(HandsShown().empty()) << OnlyHand();
        EXPECT_TRUE(Hidden(GuideHintLayout::kCard));
        Escape();
        Look();
        EXPECT_EQ(OnlyHand(), "shopGuidePane");
    }
}

// A hint left alone half a minute rests for three, and then comes back; meanwhile the next one
// has its turn.
TEST_F(GuideHints, AHintLeftAloneRestsAndComesBack) {
    Farm(2, "800");
    Look();
    ASSERT_EQ(OnlyHand(), "shopGuidePane");
    run.RunSeconds(GuideHintManager::kIgnoredSeconds);
    Look();
    EXPECT_EQ(OnlyHand(), "upgradeSwitchGuidePane") << "animals by the batch, next";
    run.RunSeconds(GuideHintManager::kIgnoredSeconds);
    EXPECT_TRUE(HandsShown().empty()) << OnlyHand();
    EXPECT_TRUE(Hidden(GuideHintLayout::kCard));
    run.RunSeconds(GuideHintManager::kRestSeconds - GuideHintManager::kIgnoredSeconds + 2.0);
    EXPECT_EQ(OnlyHand(), "shopGuidePane");
}

// Back after hours with fields worked by hand: the summary says what automatic production would
// have paid, and once it closes the helper points at it before anything else.
TEST_F(GuideHints, AfterTheHoursAwayTheHelperPointsAtTheMissingAutomaticProduction) {
    // The chick and the cow produce on their own, the rabbit is worked by hand; the sale pays.
    run.store().SetInt("FieldData5IsOpen", 1);
    run.store().SetInt("HaveGetField0AutoProduce500", 1);
    run.store().SetInt("HaveGetField5AutoProduce500M", 1);
    run.store().SetString("PlayerTotalCoints", "1000000000");
    Farm(2, "3500");
    Look();
    ASSERT_EQ(OnlyHand(), "sellGuidePane") << "the sale first, on a day like any other";
    TimeManager::Instance()->timeCD = 1.0f;
    run.JumpWallClock(3 * 3600);
    run.RunFrames(40);
    ASSERT_TRUE(Shown(WelcomeBackLayout::kPopup));
    // The rabbit would have made 12 coins every 4 s: 3 a second for 3 hours.
    EXPECT_EQ(ShownText(WelcomeBackLayout::kMissedText), "+32.40K");
    EXPECT_TRUE(HandsShown().empty()) << "not over the summary";
    Shoot("welcome-back-missed");
    TapNamed(WelcomeBackLayout::kCloseButton);
    run.RunFrames(30);
    Look();
    EXPECT_EQ(Line(), kAutoLine);
    EXPECT_EQ(OnlyHand(), "shopGuidePane");
    EXPECT_TRUE(Shown("shopRedPoint"));
    TapNamed("shopButton");
    Look();
    EXPECT_EQ(OnlyHand(), OfferSlot() + "/autoGuidePane");
    EXPECT_EQ(GuideHintManager::Instance()->offer()->buffObject, BuffObject::Field1);
}
