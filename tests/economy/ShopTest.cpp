/*
 * Tests the coin shop, the seed shop and the buff units they sell, from parsing and generating
 * units to their effect on fields and saved flags. Tests on FarmTest build the whole farm, so a
 * purchase can be followed into field data and through a sale of the animals. Tests on
 * CoinShopTest load one shop component alone and step through its price groups, where each group
 * belongs to the next price mark. The table tests call the seed shop's parser directly.
 */
#include <algorithm>
#include "FarmTestSupport.h"
#include "economy/ContentError.h"
#include "numbers/StringMathShow.h"

namespace {

// Gives each unit as type, value and price, as in "Profit 2 5". An empty value leaves two spaces,
// as in "HalfTime  2.5K". Passing the old list size as from limits the result to units added
// since.
std::vector<std::string> Describe(const std::vector<BuffUnitPtr>& units, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < units.size(); ++i) {
        out.push_back(std::string(BuffTypeName(units[i]->buffType)) + " " + units[i]->buffValue +
                      " " + units[i]->payValue);
    }
    return out;
}

}  // namespace

using ::testing::ElementsAre;

TEST_F(FarmTest, TwoAllFieldsProfitBuysMultiplyEveryFieldLockedOnesToo) {
    Build();
    // The saved flag is built from target, type and price, so the two units need different prices
    // to count as separate purchases.
    BuffUnit a(BuffObject::FieldAll, BuffType::Profit, "2", MoneyType::Coin, "5");
    BuffUnit b(BuffObject::FieldAll, BuffType::Profit, "2", MoneyType::Coin, "50");
    a.Buy();
    b.Buy();
    // No field was opened, so this covers locked ones as well: 2 x 2 = 4.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Field(i).shopProduceMultiply(), "4") << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("HaveGetFieldAllProfit5", 0), 1);
}

TEST_F(FarmTest, EachBuffTypeActsOnItsTarget) {
    Build();
    BuffUnit(BuffObject::Field2, BuffType::GetSeed, "10", MoneyType::Seed, "1K").Buy();
    // A field starts with one animal, so a gift of ten makes eleven.
    EXPECT_EQ(Field(2).SeedCount(), 11);
    BuffUnit(BuffObject::FieldAll, BuffType::HalfTime, "", MoneyType::Coin, "2.5K").Buy();
    EXPECT_EQ(Field(5).shopProduceHalfTimes(), 1);
    BuffUnit(BuffObject::FieldAll, BuffType::SeedPer, "2", MoneyType::Coin, "3dd").Buy();
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.04f);
    BuffUnit(BuffObject::Field1, BuffType::SeedPer, "2", MoneyType::Coin, "9")
        .Buy();  // marks itself only
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.04f);
    // Three cuts of 50 percent would add up to 150, but the price factor stops at 0.01. The loop
    // index serves as the price to keep the three keys apart.
    for (int i = 0; i < 3; ++i) {
        BuffUnit(BuffObject::Field3, BuffType::ReducePricePer, "50", MoneyType::Seed,
                 std::to_string(i))
            .Buy();
    }
    EXPECT_FLOAT_EQ(Field(3).shopReducePricePer(), 0.01f);
    EXPECT_FALSE(Field(0).IsAutoProduce());
    BuyAutoProduce(0);
    EXPECT_TRUE(Field(0).IsAutoProduce());
    EXPECT_EQ(PlayerPrefs::GetInt("HaveGetField0AutoProduce100", 0), 1);
    // Gifts of animals stop at the field's bound instead of overflowing the count.
    Field(4).SetSeedCount(FieldData::kMaxSeedCount - 5);
    // Only five of the million animals fit below the bound.
    BuffUnit(BuffObject::Field4, BuffType::GetSeed, "1000000", MoneyType::Seed, "7").Buy();
    EXPECT_EQ(Field(4).SeedCount(), FieldData::kMaxSeedCount);
}

TEST_F(FarmTest, BuffTextsNameTheFieldsAnimal) {
    Build();
    const BuffUnit& autoUnit = *CoinShop().autoProduceList[1];
    EXPECT_EQ(autoUnit.key(), "Field1AutoProduce200");
    EXPECT_EQ(autoUnit.buffValueShow(), "");
    EXPECT_EQ(autoUnit.describe(), "执行小兔自动生产");
    BuffUnit all(BuffObject::FieldAll, BuffType::Profit, "3", MoneyType::Coin, "2.5K");
    EXPECT_EQ(all.describe(), "所有利润x3");
    EXPECT_EQ(all.buffValueShow(), "x3");
    // payNumber() writes the mark out as digits, 2.5K becoming 2500, while removeMarkValue() drops
    // the mark and keeps 2.5.
    EXPECT_EQ(all.payNumber(), "2500");
    EXPECT_FLOAT_EQ(all.removeMarkValue(), 2.5f);
}

TEST_F(FarmTest, SeedsASaleWouldGiveCountOpenFieldsWithoutPartyDoubling) {
    Build();
    PlayerDataManager::SetPlayerTotalCoins("99999999");
    EXPECT_EQ(DataManager::CanGetSeedCount(), "0");
    // One seed is given per 100,000,000 coins, rounded down: 99,999,999 gives 0 and 250,000,000
    // gives 2.
    PlayerDataManager::SetPlayerTotalCoins("250000000");
    EXPECT_EQ(DataManager::CanGetSeedCount(), "2");
    Field(1).SetCurrentCoin("50000000");  // locked: not counted
    Unit(0).SetOpen();
    Field(0).SetCurrentCoin("50000000");
    GiftBalloonManager::Instance()->partyTime = 10.0f;
    // 250,000,000 plus the open field's 50,000,000. Counting the locked field or doubling for the
    // party would give more, yet 350,000,000 would still make 3 seeds, so the total is what tells
    // these cases apart.
    EXPECT_EQ(DataManager::CurrentTotalCoins(), "300000000");
    EXPECT_EQ(DataManager::CanGetSeedCount(), "3");
}

TEST_F(FarmTest, SellingAllAnimalsTurnsCoinsIntoSeedsAndResetsTheEconomy) {
    Build();
    PlayerPrefs::SetInt("HaveGetField5ProfitOld", 1);  // a flag of no generated unit survives
    PlayerPrefs::SetString("EndDateNPCBuffPointUnit0", "123");
    PlayerDataManager::SetPlayerSeeds("4");
    PlayerDataManager::AddCoin("350000000");
    Unit(0).SetOpen();
    Field(0).SetSeedCount(30);
    const std::vector<BuffUnitPtr>& ten = CoinShop().firstTenShopCoinList();
    // Takes its own pointer out of the shop's list, so the same unit can be examined after the
    // sale has reset the shop.
    BuffUnitPtr bought = ten.front();
    bought->Buy();
    SeedShop().firstTenShopSeedList().front()->Buy();
    const std::string stamp = PlayerPrefs::GetString("LastTimeDate", "");

    DataManager::Instance()->SellAllCoinToSeed();
    // 350,000,000 coins give 3 seeds, added to the 4 already held.
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "7");
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), "0");
    EXPECT_FALSE(bought->haveGet());
    EXPECT_FALSE(SeedShop().shopSeedUnitList.front()->haveGet());
    EXPECT_FALSE(Field(0).IsOpen());
    EXPECT_EQ(Field(0).SeedCount(), 1);
    // The sale must clear the flags of the shops' own units without wiping the rest of the saved
    // data.
    EXPECT_EQ(PlayerPrefs::GetInt("HaveGetField5ProfitOld", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("EndDateNPCBuffPointUnit0", ""), "123");
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeDate", ""), stamp);
}

// Runs a coin shop with hand-written records and no farm around it. A test calls Shop() first,
// since the pointer the other helpers use is null until then.
class CoinShopTest : public ::testing::Test {
protected:
    ShopCoinDataManager& Shop(std::vector<ShopCoinDataManager::CoinBuffUnitValue> records,
                              std::vector<BuffUnitPtr> autos = {}) {
        run.LoadScene("Shop", [&](Scene& scene) {
            Scene::BuildScope build(scene);
            shop = &scene.CreateGameObject("Shop").AddComponent<ShopCoinDataManager>();
            shop->coinBuffUnitList = std::move(records);
            shop->autoProduceList = std::move(autos);
        });
        return *shop;
    }
    // Generates one more price group and returns only what it added, which may be nothing.
    std::vector<std::string> NextGroup() {
        const std::size_t before = shop->shopCoinUnitList.size();
        shop->AddMarkUnitGroup();
        return Describe(shop->shopCoinUnitList, before);
    }
    HeadlessRunner run;
    ShopCoinDataManager* shop = nullptr;
};

TEST_F(CoinShopTest, AClosedAllFieldsRecordStartsInTheSecondGroup) {
    Shop({{2.5f, BuffObject::FieldAll, 0, false, {}}});
    EXPECT_TRUE(NextGroup().empty());
    EXPECT_THAT(NextGroup(), ElementsAre("HalfTime  2.5K"));
    EXPECT_THAT(NextGroup(), ElementsAre("HalfTime  2.5M"));
    EXPECT_THAT(NextGroup(), ElementsAre("Profit 2 2.5B"));
    // Skips groups 4 to 10, so the next is group 11. Counting from 0 the marks run none, K, M, B,
    // T, then aa to gg.
    for (int i = 4; i < 11; ++i) {
        NextGroup();
    }
    EXPECT_THAT(NextGroup(), ElementsAre("Profit 3 2.5gg"));
}

TEST_F(CoinShopTest, ASingleFieldRecordGivesSevenEveryFifthUnit) {
    Shop({{1.0f, BuffObject::Field3, 3, true, {}}});
    std::vector<std::string> values;
    for (int i = 0; i < 6; ++i) {
        // Eight characters keep the type and a one-digit value and cut off the price. at(0) throws
        // if a group comes out empty.
        values.push_back(NextGroup().at(0).substr(0, 8));
    }
    // The next seven would come five groups after the first, in the seventh group, so six groups
    // show just one.
    EXPECT_THAT(values, ElementsAre("Profit 3", "Profit 7", "Profit 3", "Profit 3", "Profit 3",
                                    "Profit 3"));
}

TEST_F(CoinShopTest, AnAutoProduceUnitOpensItsRecordWithTwoPendingUnits) {
    auto unit = std::make_shared<BuffUnit>(BuffObject::Field2, BuffType::AutoProduce, "",
                                           MoneyType::Coin, "60K");
    // The Field2 record starts closed, and the auto unit for the same field opens it once its own
    // group, K for 60K, is reached.
    Shop({{1.0f, BuffObject::FieldAll, 0, true, {}}, {5.0f, BuffObject::Field2, 0, false, {}}},
         {unit});
    NextGroup();
    // K group: the auto unit, the small unit (5aa / 10^10 = 500.0K) and the all-fields unit.
    EXPECT_THAT(NextGroup(), ElementsAre("HalfTime  1K", "AutoProduce  60K", "Profit 3 500.0K"));
    // Passes over the M, B and T groups to reach aa, where the second pending unit appears at the
    // record's full price of 5aa. From bb on the record yields its normal units.
    for (int i = 2; i < 5; ++i) {
        NextGroup();
    }
    std::vector<std::string> aa = NextGroup();
    EXPECT_THAT(aa, ElementsAre("Profit 2 1aa", "Profit 3 5aa"));
    EXPECT_THAT(NextGroup(), ElementsAre("SeedPer 1 1bb", "Profit 3 5bb"));
}

TEST_F(CoinShopTest, TenListSkipsBoughtUnitsAndCanBuyFirstWaitsAFrame) {
    Shop({{1.0f, BuffObject::FieldAll, 0, true, {}}});
    PlayerDataManager::SetPlayerCoins("1" + std::string(40, '0'));
    EXPECT_FALSE(shop->CanBuyFirst());  // the first call only computes the list
    EXPECT_TRUE(shop->CanBuyFirst());
    for (int round = 0; round < 3; ++round) {
        // Iterates over a copy, because the shop returns a reference to its own list and buying
        // may change that list during the loop.
        for (const BuffUnitPtr& unit : std::vector<BuffUnitPtr>(shop->firstTenShopCoinList())) {
            unit->Buy();
        }
    }
    const std::vector<BuffUnitPtr>& ten = shop->firstTenShopCoinList();
    ASSERT_EQ(ten.size(), 10u);
    for (const BuffUnitPtr& unit : ten) {
        EXPECT_FALSE(unit->haveGet());
    }
    // Each group holds one unit here, so three rounds of ten use up groups 0 to 29 and the first
    // unit left carries mark 30.
    EXPECT_EQ(ten.front()->payValue, "1" + StringMathShow::GetMarkByIndex(30));
}

TEST_F(CoinShopTest, AShopThatCanNeverFillItsListStops) {
    // With no records no group ever adds a unit, so filling the list has to give up instead of
    // looping forever.
    Shop({});
    EXPECT_TRUE(shop->firstTenShopCoinList().empty());
}

TEST_F(FarmTest, ALockedFieldsUnitEntersTheTenListWhenTheFieldOpens) {
    FarmConfig config = TestFarmConfig();
    // The record itself is open from the start, so only the locked field can keep its units out of
    // the list.
    config.coinBuffUnitList.push_back({1.0f, BuffObject::Field1, 0, true, {}});
    Build(config);
    // Asks the shop for its list on each call, so a change after opening the field is noticed.
    auto hasField1 = [&] {
        for (const BuffUnitPtr& unit : CoinShop().firstTenShopCoinList()) {
            if (unit->buffObject == BuffObject::Field1) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(hasField1());
    Unit(1).SetOpen();
    EXPECT_TRUE(hasField1());
}

TEST(SeedShopTableTest, LineEndsBlankLinesShortLinesAndCase) {
    // Columns are target, price, type and value. The comment, the blank line and the row with too
    // few columns are skipped, an extra column is ignored, and names match in any case.
    const std::string lf = "# comment\nFieldAll;5;Profit;2\n\nfield2;1K;getseed;10;extra\na;b;c\n";
    std::string crlf;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    for (const std::string& text : {lf, crlf, cr}) {
        std::vector<BuffUnitPtr> rows = ShopSeedDataManager::ParseTable(text, "t.txt");
        EXPECT_THAT(Describe(rows), ElementsAre("Profit 2 5", "GetSeed 10 1K"));
        EXPECT_EQ(rows[1]->buffObject, BuffObject::Field2);
        // The table names no currency; the parser sets seeds itself.
        EXPECT_EQ(rows[1]->moneyType, MoneyType::Seed);
    }
}

TEST(SeedShopTableTest, BadRowsNameTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
    };
    // Blank lines count towards the reported line, hence 3 in the second case. Unlike names, price
    // marks are case-sensitive, so 5k is refused, and a mark without a number is refused too.
    for (const Case& c :
         {Case{"FieldAll;1;Profit;2\nFieldTen;1;Profit;2\n", 2},
          Case{"\n\nFieldAll;5k;Profit;2", 3}, Case{"FieldAll;1;Profet;2", 1},
          Case{"FieldAll;1;Profit;two", 1}, Case{"Field1;1;GetSeed;99999999999", 1},
          Case{"FieldAll;K;Profit;2", 1},
          // Amounts a bought unit could not apply soundly.
          Case{"FieldAll;1;Profit;0", 1}, Case{"FieldAll;1;SeedPer;-5", 1},
          Case{"FieldAll;1;SeedPer;1e30", 1}, Case{"Field0;1;ReducePricePer;101", 1},
          Case{"Field0;1;GetSeed;0", 1}, Case{"Field1;1;GetSeed;2147483647", 1}}) {
        try {
            ShopSeedDataManager::ParseTable(c.text, "seed_shop.txt");
            // Reached only if the parser accepts the row. It records a failure without stopping,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_THAT(error.what(),
                        ::testing::StartsWith("seed_shop.txt:" + std::to_string(c.line) + ": "));
        }
    }
}

TEST_F(FarmTest, SeedShopContinuesWithGroupsOfTheLastRowsMark) {
    FarmConfig config = TestFarmConfig();
    config.seedShopText = "FieldAll;1;Profit;2\nFieldAll;50T;Profit;3\n";
    Build(config);
    // Buys the table's rows, leaving only generated units for the list below.
    for (const BuffUnitPtr& unit : SeedShop().shopSeedUnitList) {
        unit->Buy();
    }
    // Generation begins at 1T, the start of the last row's mark group, although that row cost 50T.
    // Prices then grow tenfold, three to a mark.
    EXPECT_THAT(Describe(SeedShop().firstTenShopSeedList()),
                ElementsAre("Profit 2 1T", "Profit 2 10T", "Profit 2 100T", "Profit 2 1aa",
                            "Profit 2 10aa", "Profit 2 100aa", "Profit 2 1bb", "Profit 2 10bb",
                            "Profit 2 100bb", "Profit 2 1cc"));
    // T stands for twelve zeros, and the price comes back as plain digits.
    EXPECT_EQ(SeedShop().FirstPrice(), "1" + std::string(12, '0'));
}

TEST_F(FarmTest, AnEmptySeedTableStartsFromTheNoMarkGroup) {
    FarmConfig config = TestFarmConfig();
    // Blank lines give no rows, so there is no last mark to continue from and prices start at a
    // bare 1.
    config.seedShopText = "\n\n";
    Build(config);
    EXPECT_EQ(SeedShop().firstTenShopSeedList().front()->payValue, "1");
    // Exactly the first price, so holding just enough seeds must already count as able to buy.
    PlayerDataManager::SetPlayerSeeds("1");
    EXPECT_TRUE(SeedShop().CanBuyFirst());
    EXPECT_TRUE(DataManager::ShopCanBuy());
}
