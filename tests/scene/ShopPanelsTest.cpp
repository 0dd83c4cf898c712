// The shop, the sale and the seed help as a player meets them: opened from the HUD, played
// through the real pointer on the real farm scene, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/BuffUnit.h"
#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenTestSupport.h"
#include "ui/GameCanvas.h"
#include "ui/ShopItemPaneUnit.h"
#include "ui/ShopLinePane.h"
#include "ui/ShopLineScroller.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/UIFeedback.h"

namespace {

// Builds the whole farm scene without a window, plays it through pointer taps and drags, and
// checks both what the screen shows and what the economy and the save hold. The fixture starts a
// fresh farm, presses past the start screen and waits for it to settle. Its helpers look panels,
// rows and fields up through the current instances, so they still work after a sale has replaced
// the scene. Balances are written straight into the player data and purchases are then made by
// tapping element paths. Frames have to run after each action, because animations, HUD texts and
// button states catch up only as the scene runs. The two parameterised fixtures reuse all this for
// tables of prices and figures.
class ShopPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // A static flag outlives the fixture, so it is set again before the scene is built;
        // otherwise a test that had gone past the start screen could leave the next one without
        // the startButton tapped below.
        StartPanel::isFirst = true;
        UIFeedback::ClearLog();
        // The shipped pictures (the effect icons are looked up among them).
        Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        // The builder captures this and reads config when it runs, so config is loaded first and
        // is a member rather than a local of SetUp.
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
        Tap("startButton");
        run.RunFrames(30);
    }

    // The ASSERT only leaves this helper: a failed tap is recorded, no frames run and the calling
    // test carries on. Success means that the pointer reached the element, not that a button
    // acted, since tests also tap switched-off buttons through here. Where a tap is expected to be
    // blocked, call Tapped directly.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Tapped(run, path));
        run.RunFrames(3);
    }
    // Asks the current manager on each call, so a test may use it on both sides of a sale; a
    // reference kept from before the sale would belong to the old farm. An id out of range, a
    // negative one included, makes at() throw.
    FieldData& data(int id) {
        return FieldGroupManager::Instance()->fieldDataList.at(static_cast<std::size_t>(id));
    }
    // Replaces the coin balance with exactly the unlock price, so a test that needs a certain
    // balance has to set it after its last Open.
    void Open(int id) {
        PlayerDataManager::SetPlayerCoins(data(id).unLockPriceNumber());
        Tap("FieldPane" + std::to_string(id) + "/unlockButton");
        ASSERT_TRUE(data(id).IsOpen());
    }
    void OpenShop() {
        Tap("shopButton");
        run.RunFrames(30);  // the show animation
    }
    ShopPanel& shop() { return *GameCanvas::Instance()->shopPanel; }
    ShopLinePane& row(MoneyType money) {
        return money == MoneyType::Coin ? *shop().coinPane : *shop().seedPane;
    }
    // Gives a place in the row, not a fixed offer: after a purchase the same pane carries another
    // buffUnit. Keep the BuffUnit itself to follow one offer.
    ShopItemPaneUnit& offer(MoneyType money, int i) {
        return *row(money).unitList.at(static_cast<std::size_t>(i));
    }
    // Path(MoneyType::Seed, 2, "payButton") gives "seedPane/offer2/payButton". The number is the
    // place in the row, counted from 0.
    static std::string Path(MoneyType money, int i, const char* part) {
        return std::string(money == MoneyType::Coin ? "coinPane" : "seedPane") + "/offer" +
               std::to_string(i) + "/" + part;
    }
    // A snapshot of the row in order, for comparing units by identity. The pointers own nothing,
    // and tests read through them after a unit was bought and has left its pane, so the units must
    // be kept alive by something other than the row.
    std::vector<BuffUnit*> Units(MoneyType money) {
        std::vector<BuffUnit*> units;
        for (const Ref<ShopItemPaneUnit>& o : row(money).unitList) {
            units.push_back(o->buffUnit.get());
        }
        return units;
    }
    // A row scrolled by a finger drag from one screen point to another, over `frames`.
    void DragRow(glm::vec2 from, glm::vec2 to, int frames) {
        run.Drag(from, to, frames);
        // Runs the whole length of the drag and three frames more, so that the release has been
        // handled before the caller reads the offset.
        run.RunFrames(frames + 3);
    }
    // Counts exact matches since the log was last cleared. SetUp clears it before tapping the
    // start button, so a test that expects an exact number of button sounds clears it again first.
    int Count(const std::string& sound) {
        int n = 0;
        for (const std::string& s : UIFeedback::Sounds()) {
            n += s == sound ? 1 : 0;
        }
        return n;
    }

    HeadlessRunner run;
    FarmConfig config;
};

// Where the shown element's centre is on the screen (it must be shown).
glm::vec2 ScreenOf(const std::string& path) {
    // A path that is not found records a failure and yields the point (0, 0), so the test goes on
    // with a harmless position instead of reading an empty lookup.
    const UIQuery::Lookup found = UIQuery::Find(path);
    EXPECT_TRUE(found) << found.error;
    return found ? found->screen : glm::vec2(0.0f);
}

// False also covers an element without any interactable state. A missing element fails the test
// here as well, so a mistyped path cannot pass as a button that is switched off.
bool Interactable(const std::string& path) {
    const UIQuery::Lookup found = UIQuery::Find(path);
    EXPECT_TRUE(found) << found.error;
    return found && found->interactable.value_or(false);
}

TEST_F(ShopPanels, ABoughtCoinOfferGivesWayToTheNextAndTheSeedRowStays) {
    Open(0);
    PlayerDataManager::SetPlayerCoins("1000000000000");
    UIFeedback::ClearLog();
    OpenShop();
    ASSERT_TRUE(Shown("ShopPanel"));
    EXPECT_EQ(Count("按钮"), 1);
    ASSERT_EQ(row(MoneyType::Coin).unitList.size(), 10u);
    ASSERT_EQ(row(MoneyType::Seed).unitList.size(), 10u);
    const std::vector<BuffUnit*> before = Units(MoneyType::Coin);
    const std::vector<BuffUnit*> seedsBefore = Units(MoneyType::Seed);
    std::vector<std::string> seedTexts;
    for (int i = 0; i < 3; ++i) {
        seedTexts.push_back(ShownText(Path(MoneyType::Seed, i, "describeText")));
    }
    BuffUnit& first = *before[0];
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, 0, "describeText")), first.describe());
    // Prices read in display form, whatever the table wrote (3000K is shown 3.000M).
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, 0, "priceText")),
              StringMathShow::MarkStringToRule(first.payValue));
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, 1, "priceText")),
              StringMathShow::MarkStringToRule(before[1]->payValue));

    Tap(Path(MoneyType::Coin, 0, "payButton"));
    EXPECT_TRUE(first.haveGet());
    EXPECT_EQ(PlayerDataManager::PlayerCoins(),
              *StringMath::GetStringSub("1000000000000", first.payNumber()));
    EXPECT_EQ(Count("购买完物品"), 1);
    const std::vector<BuffUnit*> after = Units(MoneyType::Coin);
    // The row moves up by one: places 0 to 8 must now hold the former units 1 to 9, compared by
    // identity. Place 9 is left to the next check, which wants a unit that was in none of the ten
    // places.
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i + 1]) << "offer " << i << " is the old offer " << i + 1;
    }
    EXPECT_EQ(std::find(before.begin(), before.end(), after[9]), before.end())
        << "an eleventh unit comes in at the end";
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, 0, "priceText")),
              StringMathShow::MarkStringToRule(before[1]->payValue));
    EXPECT_EQ(Units(MoneyType::Seed), seedsBefore);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ShownText(Path(MoneyType::Seed, i, "describeText")), seedTexts[i]);
    }

    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    EXPECT_TRUE(Hidden("ShopPanel"));
    EXPECT_FALSE(GameCanvas::Instance()->shopPanel->gameObject().activeSelf());
    EXPECT_EQ(Count("按钮"), 2);
}

// One balance to try against the first offer of a row. With a price of 100, shortBy 0 gives a
// balance of 100 and a purchase that leaves 0, while shortBy 1 gives 99 and no purchase.
struct PriceCase {
    const char* name;
    MoneyType money;
    int shortBy;  // the balance is the price less this
    bool buys;
};

// GoogleTest finds this through the namespace of PriceCase, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

// ShopPanels already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShopPrices : public ShopPanels, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPrices, AnOfferPricedAtTheBalanceIsBuyableAndLeavesZeroOneShortIsNot) {
    const PriceCase& c = GetParam();
    Open(0);
    DataManager& economy = *DataManager::Instance();
    // Taken from the economy before the shop opens and held for the whole test, because after a
    // purchase place 0 of the row shows another unit and could no longer tell whether this one was
    // bought.
    BuffUnitPtr first = c.money == MoneyType::Coin
                            ? economy.shopCoinData->firstTenShopCoinList().front()
                            : economy.shopSeedData->firstTenShopSeedList().front();
    std::string balance = first->payNumber();
    // Prices are decimal strings that may be longer than any integer type, so the shortfall is
    // taken off in steps of 1 with the string arithmetic. The price has to be at least shortBy.
    for (int i = 0; i < c.shortBy; ++i) {
        balance = *StringMath::GetStringSub(balance, "1");
    }
    if (c.money == MoneyType::Coin) {
        PlayerDataManager::SetPlayerCoins(balance);
    } else {
        PlayerDataManager::SetPlayerSeeds(balance);
    }
    OpenShop();
    const std::string button = Path(c.money, 0, "payButton");
    EXPECT_EQ(Interactable(button), c.buys);
    Tap(button);
    // A balance equal to the price means that the purchase would spend the last seeds, so the
    // first tap only arms the offer. Coins have no such question and are gone after one tap.
    if (c.buys && c.money == MoneyType::Seed) {
        EXPECT_FALSE(first->haveGet()) << "spending the last seeds asks for a second tap";
        Tap(button);
    }
    EXPECT_EQ(first->haveGet(), c.buys);
    const std::string left = c.money == MoneyType::Coin ? PlayerDataManager::PlayerCoins()
                                                        : PlayerDataManager::PlayerSeeds();
    EXPECT_EQ(left, c.buys ? std::string("0") : balance);
    if (c.buys && c.money == MoneyType::Coin) {
        EXPECT_EQ(ShownText("coinText"), "0") << "the HUD hears the wallet";
    }
    EXPECT_EQ(Count("购买完物品"), c.buys ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopPrices,
                         ::testing::Values(PriceCase{"CoinsExactly", MoneyType::Coin, 0, true},
                                           PriceCase{"CoinsOneShort", MoneyType::Coin, 1, false},
                                           PriceCase{"SeedsExactly", MoneyType::Seed, 0, true},
                                           PriceCase{"SeedsOneShort", MoneyType::Seed, 1, false}),
                         [](const ::testing::TestParamInfo<PriceCase>& param) {
                             // GoogleTest builds the test's name from this, so each name must be
                             // unique in its suite and hold only letters, digits and underscores.
                             return param.param.name;
                         });

TEST_F(ShopPanels, OpeningTheShopAgainMakesNoNewOffers) {
    OpenShop();
    Transform& strip = row(MoneyType::Coin).layout->transform();
    const int children = strip.childCount();
    EXPECT_EQ(children, 11) << "ten offers beside the template";
    // The panes are remembered by address, since a count alone would not notice a shop that
    // destroyed its ten panes and made ten others on reopening.
    const std::vector<ShopItemPaneUnit*> offers = [&] {
        std::vector<ShopItemPaneUnit*> v;
        for (const Ref<ShopItemPaneUnit>& o : row(MoneyType::Coin).unitList) {
            v.push_back(o.Get());
        }
        return v;
    }();
    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    OpenShop();
    EXPECT_EQ(strip.childCount(), children);
    ASSERT_EQ(row(MoneyType::Coin).unitList.size(), offers.size());
    for (std::size_t i = 0; i < offers.size(); ++i) {
        EXPECT_EQ(row(MoneyType::Coin).unitList[i].Get(), offers[i]);
    }
    EXPECT_EQ(row(MoneyType::Seed).layout->transform().childCount(), 11);
}

TEST_F(ShopPanels, AnOfferShowsItsFieldsAnimalOrTheAllFieldsMarker) {
    Open(0);
    PlayerDataManager::SetPlayerCoins("1000000000000");
    OpenShop();
    // The place of an offer depends on the loaded tables, so both are searched for. The value -1
    // means not found, and the ASSERTs below stop the test before it could be used as an index.
    int single = -1;
    int all = -1;
    for (int i = 0; i < 10; ++i) {
        const BuffUnit& unit = *offer(MoneyType::Coin, i).buffUnit;
        if (unit.buffObject == BuffObject::Field0 && unit.buffType == BuffType::AutoProduce) {
            single = i;
        } else if (unit.buffObject == BuffObject::FieldAll && all < 0) {
            all = i;
        }
    }
    ASSERT_GE(single, 0) << "the open field's automatic production is on offer";
    ASSERT_GE(all, 0);
    DataManager& economy = *DataManager::Instance();

    ShopItemPaneUnit& auto0 = offer(MoneyType::Coin, single);
    ASSERT_NE(auto0.animal(), nullptr);
    EXPECT_EQ(auto0.animal()->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(&auto0.animal()->transform().parent()->gameObject(),
              &auto0.animalPoint->gameObject());
    EXPECT_TRUE(Shown(Path(MoneyType::Coin, single, "animalImage")));
    EXPECT_EQ(auto0.animalImage->sprite, "animal_chick");
    EXPECT_TRUE(Hidden(Path(MoneyType::Coin, single, "allMark")));
    EXPECT_TRUE(Hidden(Path(MoneyType::Coin, single, "valueBadge")))
        << "automatic production has no value";
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, single, "describeText")), "执行小鸡自动生产");
    // The sprite list is indexed by the numeric value of BuffType, so its order has to follow the
    // enum.
    EXPECT_EQ(auto0.buffMark->sprite,
              economy.buffTypeSprite[static_cast<std::size_t>(BuffType::AutoProduce)].path());
    // Without this the comparison above would also hold if both paths were empty.
    EXPECT_FALSE(auto0.buffMark->sprite.empty());

    ShopItemPaneUnit& everyField = offer(MoneyType::Coin, all);
    EXPECT_EQ(everyField.animal(), nullptr);
    EXPECT_TRUE(Shown(Path(MoneyType::Coin, all, "allMark")));
    EXPECT_TRUE(Hidden(Path(MoneyType::Coin, all, "animalImage")));
    EXPECT_EQ(ShownText(Path(MoneyType::Coin, all, "valueBadge")),
              everyField.buffUnit->buffValueShow());
    EXPECT_EQ(
        everyField.buffMark->sprite,
        economy.buffTypeSprite[static_cast<std::size_t>(everyField.buffUnit->buffType)].path());

    // Bought, the offer moves on to the next unit and its model goes.
    const Ref<GameObject> model(auto0.animal());
    // The Ref taken above turns false once its object is destroyed, where a plain pointer would
    // dangle. auto0 stays valid because the pane survives the purchase and only its unit changes.
    Tap(Path(MoneyType::Coin, single, "payButton"));
    EXPECT_NE(auto0.buffUnit->buffObject, BuffObject::Field0);
    EXPECT_FALSE(model) << "the old model is destroyed";
}

// More than the whole first row costs.
const std::string kRich = "1" + std::string(30, '0');

TEST_F(ShopPanels, ADragSlidesTheRowWithoutBuyingAndStopsAtBothEnds) {
    Open(0);
    PlayerDataManager::SetPlayerCoins(kRich);
    OpenShop();
    ShopLineScroller& scroller = *row(MoneyType::Coin).GetComponent<ShopLineScroller>();
    const std::vector<BuffUnit*> units = Units(MoneyType::Coin);
    ASSERT_FLOAT_EQ(scroller.offset(), 0.0f);
    // The offset is 0 at the first offer and goes negative as the row moves left, down to
    // minOffset at the last one.
    EXPECT_LT(scroller.minOffset(), -2000.0f) << "ten offers are wider than the screen";

    // A slow drag that starts on an affordable offer's button scrolls and buys nothing.
    const glm::vec2 start = ScreenOf(Path(MoneyType::Coin, 1, "payButton"));
    UIFeedback::ClearLog();
    DragRow(start, start + glm::vec2(-500.0f, 0.0f), 30);
    EXPECT_NEAR(scroller.offset(), -500.0f, 60.0f);
    EXPECT_EQ(Units(MoneyType::Coin), units);
    EXPECT_EQ(Count("购买完物品"), 0);
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), kRich);
    for (BuffUnit* unit : units) {
        EXPECT_FALSE(unit->haveGet());
    }

    // A quick flick glides on a little after the finger lifts, then rests.
    const float held = scroller.offset();
    // 200 units in 4 frames is 50 a frame, against about 17 a frame for the slow drag above; that
    // speed at release is what the glide needs. The six frames that follow cover the drag and its
    // release, so lifted is read with the glide still ahead.
    run.Drag(start, start + glm::vec2(-200.0f, 0.0f), 4);
    run.RunFrames(6);
    const float lifted = scroller.offset();
    run.RunFrames(120);
    EXPECT_LT(scroller.offset(), lifted) << "a glide after the flick";
    EXPECT_GT(scroller.offset(), lifted - 400.0f) << "only a little";
    EXPECT_FLOAT_EQ(scroller.velocity(), 0.0f);
    EXPECT_LT(lifted, held);

    // Far to the right: the row stops at its first offer; far to the left: at its last.
    DragRow(ScreenOf("coinPane"), ScreenOf("coinPane") + glm::vec2(3000.0f, 0.0f), 20);
    run.RunFrames(60);
    EXPECT_FLOAT_EQ(scroller.offset(), 0.0f);
    // Three drags of 1500 offer 4500 units of travel, which has to exceed the distance to
    // minOffset; a much longer row would need more of them. Each starts 400 right of the centre to
    // leave room for the movement to the left.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 from = ScreenOf("coinPane") + glm::vec2(400.0f, 0.0f);
        DragRow(from, from + glm::vec2(-1500.0f, 0.0f), 20);
        run.RunFrames(60);
    }
    EXPECT_FLOAT_EQ(scroller.offset(), scroller.minOffset());
    // The last offer is then on screen, and a tap on it buys it.
    Tap(Path(MoneyType::Coin, 9, "payButton"));
    // Nothing was bought before this tap, so place 9 still carries the unit that the snapshot
    // holds at index 9.
    EXPECT_TRUE(units[9]->haveGet());
    // The seed row never moved.
    EXPECT_FLOAT_EQ(row(MoneyType::Seed).GetComponent<ShopLineScroller>()->offset(), 0.0f);
    // A wider screen (a phone turned, a window resized) brings the row's end back to its edge.
    auto& viewport = *row(MoneyType::Coin).GetComponent<RectTransform>();
    const float endBefore = scroller.minOffset();
    // The check below counts on the former width delta being 0, so that 400 is the full growth. An
    // end at -2600, for example, moves to -2200, and a row resting at the old end has to be pulled
    // back to it.
    viewport.SetSizeDelta({400.0f, viewport.sizeDelta().y});
    run.RunFrames(2);
    EXPECT_FLOAT_EQ(scroller.minOffset(), endBefore + 400.0f);
    EXPECT_FLOAT_EQ(scroller.offset(), scroller.minOffset());
}

TEST_F(ShopPanels, TheRedDotFollowsWhetherAnythingIsAffordable) {
    Open(0);
    PlayerDataManager::SetPlayerCoins("0");
    run.RunFrames(2);
    EXPECT_TRUE(Hidden("shopRedPoint"));
    // Exactly the price of the first offer: enough to light the dot, and nothing is left once the
    // offer is bought.
    PlayerDataManager::SetPlayerCoins(
        DataManager::Instance()->shopCoinData->firstTenShopCoinList().front()->payNumber());
    run.RunFrames(2);
    EXPECT_TRUE(Shown("shopRedPoint"));
    OpenShop();
    Tap(Path(MoneyType::Coin, 0, "payButton"));
    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    EXPECT_TRUE(Hidden("shopRedPoint")) << "the coins went on the offer";
}

// Any seed at all cuts every production period to a third: an offer that would spend the last
// seeds says so on the offer and buys only on a second tap; one that leaves a seed buys at once.
TEST_F(ShopPanels, ASeedOfferThatSpendsTheLastSeedsWarnsAndAsksForASecondTap) {
    Open(0);
    // With two seeds the first three offers cover each case: the price of 1 leaves a seed, the
    // price of 2 leaves none, and the third cannot be paid. The ASSERTs below pin the two prices,
    // which come from the tables.
    PlayerDataManager::SetPlayerSeeds("2");
    OpenShop();
    ASSERT_EQ(offer(MoneyType::Seed, 0).buffUnit->payNumber(), "1");
    ASSERT_EQ(offer(MoneyType::Seed, 1).buffUnit->payNumber(), "2");
    EXPECT_TRUE(Hidden(Path(MoneyType::Seed, 0, "lastSeedWarning"))) << "a seed stays after it";
    EXPECT_EQ(ShownText(Path(MoneyType::Seed, 1, "lastSeedWarning")),
              "买下后种子用光，生产不再加速");
    EXPECT_TRUE(Hidden(Path(MoneyType::Seed, 2, "lastSeedWarning"))) << "not affordable";
    EXPECT_TRUE(Hidden(Path(MoneyType::Coin, 0, "lastSeedWarning")));

    // The first tap on the warned offer only asks; closing the shop forgets it.
    BuffUnit* warned = offer(MoneyType::Seed, 1).buffUnit.get();
    Tap(Path(MoneyType::Seed, 1, "payButton"));
    EXPECT_FALSE(warned->haveGet());
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "2");
    EXPECT_EQ(ShownText(Path(MoneyType::Seed, 1, "lastSeedWarning")), "再点一次确认购买");
    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    OpenShop();
    EXPECT_EQ(ShownText(Path(MoneyType::Seed, 1, "lastSeedWarning")),
              "买下后种子用光，生产不再加速");
    Tap(Path(MoneyType::Seed, 1, "payButton"));
    EXPECT_FALSE(warned->haveGet());
    Tap(Path(MoneyType::Seed, 1, "payButton"));
    EXPECT_TRUE(warned->haveGet()) << "the second tap buys";
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Hidden(Path(MoneyType::Seed, i, "lastSeedWarning"))) << "no seed left";
    }

    // An offer that leaves a seed buys at the first tap.
    PlayerDataManager::SetPlayerSeeds("2");
    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    OpenShop();
    // The unit bought above stood at place 1, so place 0 still holds the offer that costs 1 and
    // leaves one of the two seeds.
    BuffUnit* cheap = offer(MoneyType::Seed, 0).buffUnit.get();
    ASSERT_EQ(cheap->payNumber(), "1");
    Tap(Path(MoneyType::Seed, 0, "payButton"));
    EXPECT_TRUE(cheap->haveGet());
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "1");
}

// The expected texts follow two rules. A sale gives one seed for each full hundred million coins,
// so 99999999 gives 0, 250000000 gives 2 and 1000000000000 gives 10000, shown as +10.00K. Each
// seed is worth 2%, so those 2 seeds add 4%, and 150 seeds already held stand for 300%.
struct FigureCase {
    const char* name;
    const char* totalCoins;
    const char* seeds;
    const char* sellSeeds;
    const char* sellBonus;
    const char* perSeed;
    const char* seedBonus;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelFigures : public ShopPanels, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(PanelFigures, TheSellPanelAndTheSeedHelpShowTheirFiguresWhenOpened) {
    const FigureCase& c = GetParam();
    Open(5);  // the sale comes with the sixth field
    PlayerDataManager::SetPlayerTotalCoins(c.totalCoins);
    PlayerDataManager::SetPlayerSeeds(c.seeds);
    // Only a few frames may pass between opening the field and reading the sale. Coins waiting on
    // a field count towards it, and 99999999 with one output of 500000 on top would already make a
    // seed.
    run.RunFrames(2);
    UIFeedback::ClearLog();
    Tap("sellAnimalButton");
    run.RunFrames(30);
    EXPECT_EQ(ShownText("AnimalSellPanel/seedText"), c.sellSeeds);
    EXPECT_EQ(ShownText("AnimalSellPanel/valuePerText"), c.sellBonus);
    Tap("AnimalSellPanel/closeButton");
    run.RunFrames(30);
    EXPECT_TRUE(Hidden("AnimalSellPanel"));

    Tap("seedHelpButton");
    run.RunFrames(30);
    EXPECT_EQ(ShownText("SeedHelpPanel/addPerText"), c.perSeed);
    EXPECT_EQ(ShownText("SeedHelpPanel/currentText"), c.seedBonus);
    Tap("SeedHelpPanel/closeButton");
    run.RunFrames(30);
    EXPECT_TRUE(Hidden("SeedHelpPanel"));
    EXPECT_EQ(Count("按钮"), 4) << "two openings and two closings";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelFigures,
    ::testing::Values(
        FigureCase{"BelowAHundredMillionNoSeeds", "99999999", "0", "+0", "+0%", "2%", "0%"},
        FigureCase{"HundredFiftySeeds", "99999999", "150", "+0", "+0%", "2%", "300%"},
        FigureCase{"TwoAndAHalfHundredMillion", "250000000", "0", "+2", "+4%", "2%", "0%"},
        FigureCase{"ThreeThousandSeeds", "1000000000000", "3000", "+10.00K", "+20.00K%", "2%",
                   "6.000K%"}),
    [](const ::testing::TestParamInfo<FigureCase>& param) { return param.param.name; });

// A sale that would bring no seed used to wipe the farm for nothing. Its button stays off and
// says how many coins the farm must still earn (the coins waiting on the fields count), and it
// comes on by itself once the fields earn the rest while the panel is open.
TEST_F(ShopPanels, ASaleThatBringsNoSeedCannotBeMadeAndSaysWhatIsStillNeeded) {
    Open(0);
    Open(5);
    // Both fields produce once and wait to be collected: 2 coins and 500K stand on them.
    run.RunSeconds(12.5);
    // These two amounts are part of every sum below. Neither field is automatic, so each holds its
    // one output until it is collected, and the 500002 coins stay the same however many frames the
    // test runs.
    ASSERT_EQ(data(0).currentCoin(), "2");
    ASSERT_EQ(data(5).currentCoin(), "500000");
    struct Case {
        const char* total;
        const char* caption;
    };
    // The target is 100000000 coins, of which 500002 wait on the fields. From a total of 0,
    // 99499998 are missing, shown as 99.49M because the display cuts off further digits instead of
    // rounding. From 99499997 the sum is 99999999, one coin short.
    const Case cases[] = {
        {"0", "还差99.49M金币"},
        {"99499997", "还差1金币"},
    };
    for (const Case& c : cases) {
        PlayerDataManager::SetPlayerTotalCoins(c.total);
        Tap("sellAnimalButton");
        run.RunFrames(30);
        EXPECT_EQ(ShownText("AnimalSellPanel/seedText"), "+0");
        EXPECT_EQ(ShownText("AnimalSellPanel/sellButton"), c.caption) << c.total;
        EXPECT_FALSE(Interactable("AnimalSellPanel/sellButton")) << c.total;
        // The tap does reach the button, which must ignore it: no cover, no closed field and no
        // sale in the save.
        Tap("AnimalSellPanel/sellButton");
        run.RunFrames(10);
        EXPECT_TRUE(Hidden("ChangeScenePane")) << "no new farm for no seed";
        EXPECT_TRUE(data(5).IsOpen());
        EXPECT_EQ(run.store().GetInt("SellAll", 0), 0);
        Tap("AnimalSellPanel/closeButton");
        run.RunFrames(30);
    }

    // The last coin comes in while the panel is open: the sale pays, and the button says so.
    Tap("sellAnimalButton");
    run.RunFrames(30);
    ASSERT_FALSE(Interactable("AnimalSellPanel/sellButton"));
    // One more than the total left by the last case: 99499998 and the 500002 on the fields make
    // exactly 100000000, one seed. The second that follows gives the open panel time to notice.
    PlayerDataManager::SetPlayerTotalCoins("99499998");
    run.RunSeconds(1.0);
    EXPECT_TRUE(Interactable("AnimalSellPanel/sellButton"));
    EXPECT_EQ(ShownText("AnimalSellPanel/sellButton"), "出售");
    EXPECT_EQ(ShownText("AnimalSellPanel/seedText"), "+0")
        << "the figures are those it opened with";
    // Kept only to be compared: once the sale has loaded the next farm, the old canvas must not be
    // read through this pointer.
    const GameCanvas* oldCanvas = GameCanvas::Instance();
    Tap("AnimalSellPanel/sellButton");
    ASSERT_TRUE(run.RunUntil([&] { return GameCanvas::Instance() != oldCanvas; }, 120));
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "1");
    EXPECT_EQ(run.store().GetInt("SellAll", 0), 1);
}

TEST_F(ShopPanels, AWholeFarmCycleEndsInANewFarmWithTheSeedsBonus) {
    Open(0);
    Open(5);
    // Open left its own balances in the wallet, so it is emptied to make the two collected coins
    // the exact start of the doubling.
    PlayerDataManager::SetPlayerCoins("0");
    // Earn: the first chick's coins, collected by touching its coin mark, then doubled (M).
    run.RunSeconds(2.1);
    Tap("FieldPane0/produceCoinMark");
    run.RunFrames(60);
    ASSERT_EQ(PlayerDataManager::PlayerCoins(), "2");
    for (int i = 0; i < 33; ++i) {
        run.PressKey("m");
        run.RunFrames(2);
    }
    ASSERT_EQ(PlayerDataManager::PlayerCoins(), "17179869184");  // 2 × 2^33

    // The shop: field 0's automatic production.
    OpenShop();
    int autoOffer = -1;
    for (int i = 0; i < 10; ++i) {
        const BuffUnit& unit = *offer(MoneyType::Coin, i).buffUnit;
        if (unit.buffObject == BuffObject::Field0 && unit.buffType == BuffType::AutoProduce) {
            autoOffer = i;
        }
    }
    ASSERT_GE(autoOffer, 0);
    Tap(Path(MoneyType::Coin, autoOffer, "payButton"));
    ASSERT_TRUE(data(0).IsAutoProduce());
    Tap("ShopPanel/closeButton");
    run.RunFrames(30);
    // The field fills by itself: a manual field would hold one output, this one adds one every
    // two seconds, untouched.
    const std::string output = data(0).produceCoinNumber();
    const std::string waiting = data(0).currentCoin();
    run.RunSeconds(6.1);
    const std::string filled = data(0).currentCoin();
    // 6.1 seconds hold three whole periods of two seconds and 0.1 more, so a fourth output arrives
    // if the field was within that 0.1 of finishing when the clock started. Either count is
    // therefore accepted.
    const std::string grown = *StringMath::GetStringSub(filled, waiting);
    EXPECT_TRUE(grown == StringMath::GetStringMultiply(output, "3") ||
                grown == StringMath::GetStringMultiply(output, "4"))
        << waiting << " became " << filled;
    EXPECT_EQ(ShownText("FieldPane0/produceCoinText"), filled);

    // The sale: the seeds it promises are the seeds it gives.
    const std::string gain = DataManager::CanGetSeedCount();
    // Over 50 seeds, the 2% for each adds up to at least one whole multiple of the output, so the
    // last check of this test can see the bonus in a field that earns just 2 coins.
    ASSERT_EQ(StringMath::CompareTwoStringNum(gain, "50"), 1) << "enough for a whole bonus";
    Tap("sellAnimalButton");
    run.RunFrames(30);
    // The plain digits match only while the gain is too short to be abbreviated; 10000 seeds would
    // read +10.00K.
    EXPECT_EQ(ShownText("AnimalSellPanel/seedText"), "+" + gain);
    const GameCanvas* oldCanvas = GameCanvas::Instance();
    // Tapped is called directly to run two frames instead of the three in Tap, and to leave the
    // second tap below free to fail, as it should once the cover lies over the button.
    ASSERT_TRUE(Tapped(run, "AnimalSellPanel/sellButton"));
    run.RunFrames(2);
    EXPECT_TRUE(Shown("ChangeScenePane")) << "the cover comes up first";
    EXPECT_FALSE(Tapped(run, "AnimalSellPanel/sellButton")) << "the cover takes a second tap";
    ASSERT_TRUE(run.RunUntil([&] { return GameCanvas::Instance() != oldCanvas; }, 120));
    run.RunFrames(40);

    // The next farm: no start screen, the seeds and their bonus kept, the farm reset.
    EXPECT_TRUE(Hidden("StartPanel"));
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), gain);
    EXPECT_EQ(ShownText("seedText"), gain);
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    // Back to the 2% a seed that a fresh farm starts with; the seeds are carried over, what the
    // shop added to their worth is not.
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.02f);
    EXPECT_FALSE(data(0).IsOpen());
    EXPECT_FALSE(data(0).IsAutoProduce());
    EXPECT_EQ(run.store().GetInt("SellAll", 0), 1);
    int sales = 0;
    // The events are read from the runner, which outlives both farms, so a sale reported twice,
    // once on each side of the scene change, would be counted here.
    for (const AnalyticsRecord& e : run.analytics().events()) {
        if (e.name == "SellAll") {
            ++sales;
            EXPECT_EQ(e.label, "1");
        }
    }
    EXPECT_EQ(sales, 1);

    // The first field's chick now earns its 2 coins and the seeds' whole bonus on top.
    const std::string k =
        StringMath::GetStringDivide(StringMath::GetStringMultiply(gain, "2"), "100");
    Open(0);
    // Owning seeds shortens the period to a third, so several periods fit into this time. The
    // field is manual again after the sale and holds a single output, which keeps the expected
    // amount exact.
    run.RunSeconds(2.1);
    // The bonus comes on top of the base output. With 171 seeds, for example, k is 342 / 100, cut
    // to 3, and the field earns 2 + 2 × 3 = 8 coins.
    const std::string raised = StringMath::GetStringAdd("2", StringMath::GetStringMultiply("2", k));
    EXPECT_EQ(data(0).currentCoin(), raised);
    EXPECT_EQ(ShownText("FieldPane0/produceCoinText"), raised);
}

}  // namespace
