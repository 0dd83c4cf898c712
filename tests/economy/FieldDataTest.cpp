#include <cmath>
#include <functional>
#include <limits>

#include <random>

#include "FarmTestSupport.h"
#include "economy/DataConfig.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"

TEST_F(FarmTest, AFreshFieldIsLockedWithOneAnimalAndDefaults) {
    Build();
    FieldData& field = Field(4);
    EXPECT_FALSE(field.IsOpen());
    EXPECT_EQ(field.SeedCount(), 1);
    EXPECT_EQ(field.CurrentLevel(), 0);
    EXPECT_EQ(field.shopProduceMultiply(), "1");
    EXPECT_EQ(field.shopProduceHalfTimes(), 0);
    EXPECT_FLOAT_EQ(field.shopReducePricePer(), 1.0f);
    EXPECT_EQ(field.currentCoin(), "0");
    EXPECT_FALSE(field.haveCoin());
    EXPECT_EQ(field.Key(), "FieldData4");
}

TEST_F(FarmTest, LevelsFollowTheThresholds) {
    Build();
    struct Case {
        int seeds, level, leftOver, needed;
    };
    for (const Case& c :
         {Case{1, 0, 1, 24}, Case{24, 0, 24, 1}, Case{25, 1, 0, 25}, Case{49, 1, 24, 1},
          Case{50, 2, 0, 50}, Case{99, 2, 49, 1}, Case{100, 3, 0, 100}, Case{199, 3, 99, 1},
          Case{200, 4, 0, 100}, Case{300, 5, 0, 100}, Case{1234, 14, 34, 66}}) {
        Field(0).SetSeedCount(c.seeds);
        EXPECT_EQ(Field(0).CurrentLevel(), c.level) << c.seeds;
        EXPECT_EQ(Field(0).CurrentLevelLeaveSeedCount(), c.leftOver) << c.seeds;
        EXPECT_EQ(Field(0).GetNextLevelCurrentNeedSeedCount(), c.needed) << c.seeds;
    }
}

TEST_F(FarmTest, StoredAnimalCountsOfZeroOrLessReadAsOne) {
    PlayerPrefs::SetInt("FieldData2SeedCount", -5);
    PlayerPrefs::SetString("FieldData2currentCoin", "garbage");
    Build();
    EXPECT_EQ(Field(2).SeedCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FieldData2SeedCount", 0), -5);  // nothing saved
    EXPECT_EQ(Field(2).currentCoin(), "0");
}

TEST(DataConfigTest, PriceCurveRestartsWithTheNextMark) {
    EXPECT_EQ(DataConfig::SeedPriceBase(0), "1");
    EXPECT_EQ(DataConfig::SeedPriceBase(1), "1.099989");  // e^0.0953 with e as 2.71828
    const std::string at72 = DataConfig::SeedPriceBase(72);
    EXPECT_EQ(at72.substr(0, 3), "954");  // about 955, no mark
    EXPECT_EQ(at72.find_first_of("KMBT"), std::string::npos);
    const std::string at73 = DataConfig::SeedPriceBase(73);
    EXPECT_EQ(at73.substr(0, 4), "1.05");
    EXPECT_EQ(at73.back(), 'K');
    EXPECT_EQ(DataConfig::SeedPriceBase(146).back(), 'M');
}

TEST_F(FarmTest, SeedPricesAndBatches) {
    Build();
    FieldData& field = Field(0);  // base price 10
    EXPECT_EQ(field.GetSeedPriceUnit(1), "10");
    EXPECT_EQ(field.GetSeedPriceUnit(3), "12");  // 10 x 1.21, truncated
    field.SetShopReducePricePer(0.9f);
    EXPECT_EQ(field.GetSeedPriceUnit(1), "9");
    field.SetShopReducePricePer(1.0f);
    EXPECT_EQ(field.GetCurrentNextIndexPrice(0), "0");
    EXPECT_EQ(field.GetCurrentNextIndexPrice(3), "32");  // 10 + 10 (10.99 truncated) + 12
    field.SetSeedCount(20);
    EXPECT_EQ(field.GetNextLevelNeedPrice(), field.GetCurrentNextIndexPrice(5));
}

TEST_F(FarmTest, MaxPurchaseIsBoundedByCoinsAndByAHundred) {
    Build();
    FieldData& field = Field(0);
    int count = -1;
    std::string price;
    field.GetMaxAddIndexAndPrice(count, price);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(price, "10");  // the price of one animal

    PlayerDataManager::SetPlayerCoins("33");
    field.GetMaxAddIndexAndPrice(count, price);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(price, "32");

    PlayerDataManager::SetPlayerCoins("1" + std::string(60, '0'));
    field.GetMaxAddIndexAndPrice(count, price);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(price, field.GetCurrentNextIndexPrice(100));
}

// "最大" as the game first worked it out: every mark sum and difference through the numbers
// written out in full, digit by digit (7.5 ms a press at 20,000-digit coins). The yardstick of
// the sums that leave the marks' zeros unwritten.
void FullDigitMaxAddIndexAndPrice(FieldData& field, int& addCount, std::string& needPrice) {
    using Show = StringMathShow;
    auto add = [](const std::string& a, const std::string& b) {
        return Show::NumberToMarkString(
            StringMath::GetStringAdd(Show::MarkToNumberString(a), Show::MarkToNumberString(b)));
    };
    auto sub = [](const std::string& a, const std::string& b) {
        return Show::NumberToMarkString(
            StringMath::GetStringSub(Show::MarkToNumberString(a), Show::MarkToNumberString(b))
                .value());
    };
    std::string budget = PlayerDataManager::PlayerCoinsMarkNumber();
    std::string total = "0";
    const int seeds = field.SeedCount();
    int i = 0;
    while (Show::CompareTwoMarkString(budget, "0") > 0) {
        const std::string price = field.GetSeedPriceUnit(seeds + i);
        if (Show::CompareTwoMarkString(budget, price) >= 0) {
            total = add(total, price);
            budget = sub(budget, price);
            ++i;
        }
        if (i >= 100 || Show::CompareTwoMarkString(budget, field.GetSeedPriceUnit(seeds + i)) < 0) {
            break;
        }
    }
    if (total == "0") {
        total = field.GetSeedPriceUnit(seeds + i);
    }
    addCount = i;
    needPrice = std::move(total);
}

// Seeded balances from one digit to 20,000, most of them near the price of a few dozen animals
// of a field whose prices have grown as long, so that counts below a hundred come out too.
TEST_F(FarmTest, MaxPurchaseMatchesTheFullDigitComputation) {
    Build();
    std::mt19937 rng(2212);
    int belowHundred = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        FieldData& field = Field(static_cast<int>(rng() % 9));
        const int digits =
            round < 4 ? 20000 : 1 + static_cast<int>(std::pow(20000.0, (rng() % 1000) / 1000.0));
        field.SetSeedCount(std::max(1, digits * 24 - static_cast<int>(rng() % 200)));
        field.SetShopReducePricePer(rng() % 3 == 0 ? 0.01f * static_cast<float>(1 + rng() % 100)
                                                   : 1.0f);
        std::string coins;
        switch (rng() % 3) {
            case 0:  // the price of some animals, give or take
                coins = StringMathShow::MarkToNumberString(
                    field.GetCurrentNextIndexPrice(static_cast<int>(rng() % 110)));
                if (coins != "0" && rng() % 2 == 0) {
                    coins = *StringMath::GetStringSub(coins, "1");
                } else {
                    coins = StringMath::GetStringAdd(coins, std::to_string(rng() % 1000));
                }
                break;
            case 1:  // random digits of about the same length
                coins = std::to_string(1 + rng() % 9);
                for (std::size_t k = 1; k < static_cast<std::size_t>(digits); ++k) {
                    coins.push_back(static_cast<char>('0' + rng() % 10));
                }
                break;
            default:  // nines and ones: carries and borrows all the way
                coins = std::string(static_cast<std::size_t>(digits), rng() % 2 == 0 ? '9' : '0');
                coins.front() = rng() % 2 == 0 ? '9' : '1';
                break;
        }
        PlayerDataManager::SetPlayerCoins(coins);
        int count = -1, expectedCount = -2;
        std::string price, expectedPrice;
        field.GetMaxAddIndexAndPrice(count, price);
        FullDigitMaxAddIndexAndPrice(field, expectedCount, expectedPrice);
        ASSERT_EQ(count, expectedCount) << coins.size() << " digits, seeds " << field.SeedCount();
        ASSERT_EQ(price, expectedPrice) << coins.size() << " digits, seeds " << field.SeedCount();
        belowHundred += count > 0 && count < 100 ? 1 : 0;
    }
    EXPECT_GT(belowHundred, 10);  // the interesting cases were met
}

TEST_F(FarmTest, PriceFactorNeverFallsBelowOnePercent) {
    Build();
    for (float value : {0.0f, -2.0f, 0.005f, std::nanf("")}) {
        Field(1).SetShopReducePricePer(value);
        EXPECT_FLOAT_EQ(Field(1).shopReducePricePer(), 0.01f) << value;
    }
}

TEST_F(FarmTest, ProductionPeriodWithSeedsLevelsAndHalvings) {
    Build();
    FieldData& field = Field(0);  // base 12 s
    EXPECT_FLOAT_EQ(field.produceTime(), 12.0f);
    PlayerDataManager::SetPlayerSeeds("1");
    EXPECT_FLOAT_EQ(field.produceTime(), 4.0f);
    field.SetSeedCount(100);  // level 3
    field.SetShopProduceHalfTimes(1);
    EXPECT_FLOAT_EQ(field.produceTime(), 0.25f);
    EXPECT_FLOAT_EQ(field.produceBarPer(), 1.0f);
}

TEST_F(FarmTest, OutputMultipliesAnimalsMultiplierPostsAndSeedBonus) {
    Build();
    FieldData& field = Field(0);  // 5 coins per animal
    field.SetSeedCount(10);
    field.SetShopProduceMultiply("3");
    EXPECT_EQ(field.produceCoinNumber(), "150");
    NPCBuffGroupManager::Instance()->npcCount = 1;
    EXPECT_EQ(field.produceCoinNumber(), "300");
    PlayerDataManager::SetPlayerSeeds("50");  // 0.02 x 50: k = 1
    EXPECT_EQ(DataManager::ShopSeedAddStringNumber(), "1");
    EXPECT_EQ(field.produceCoinNumber(), "600");
}

// The output per period is remembered between frames; every input it depends on must show in
// the next value, on the same field, in any order.
TEST_F(FarmTest, RememberedOutputFollowsEveryChangeOfItsInputs) {
    Build();
    FieldData& field = Field(0);  // 5 coins per animal
    field.SetSeedCount(10);
    field.SetShopProduceMultiply("3");
    ASSERT_EQ(field.produceCoinNumber(), "150");
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* output;
    };
    const Step steps[] = {
        {"a guest at a post", [] { NPCBuffGroupManager::Instance()->npcCount = 1; }, "300"},
        {"seeds: k = 1", [] { PlayerDataManager::SetPlayerSeeds("50"); }, "600"},
        {"seed rate: k = 2", [] { PlayerDataManager::SetShopSeedPer(0.04f); }, "900"},
        {"animals", [&] { field.SetSeedCount(20); }, "1800"},
        {"bought multiplier", [&] { field.SetShopProduceMultiply("6"); }, "3600"},
        {"base output", [&] { field.produceCoinBase = "1K"; }, "720000"},
        {"guest gone", [] { NPCBuffGroupManager::Instance()->npcCount = 0; }, "360000"},
        {"seeds sold off", [] { PlayerDataManager::SetPlayerSeeds("0"); }, "120000"},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(field.produceCoinNumber(), step.output) << step.change;
    }
    // An automatic field credits the current output, not a remembered older one.
    Unit(0).SetOpen();
    BuyAutoProduce(0);
    field.produceTimeBase = 1.0f;
    field.SetSeedCount(1);  // one period of 1000 x 1 x 6 per second
    field.SetCurrentCoin("0");
    field.cdTime = 0.0f;
    Time::SetMaximumDeltaTime(1.0f);
    run.SetFrameTime(1.0);
    run.RunFrame();
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    EXPECT_EQ(field.currentCoin(), "6000");
    // The unlock price in decimals is remembered too, and follows its configured text.
    field.unLockPrice = "1.5K";
    EXPECT_EQ(field.unLockPriceNumber(), "1500");
    field.unLockPrice = "2M";
    EXPECT_EQ(field.unLockPriceNumber(), "2000000");
}

// Saved values are found under the record's current ID, also when the ID changes after use.
TEST_F(FarmTest, SavedKeysFollowTheRecordsID) {
    Build();
    Unit(3).SetOpen();
    FieldData record;
    record.ID = 0;
    EXPECT_FALSE(record.IsOpen());
    record.ID = 3;
    EXPECT_TRUE(record.IsOpen());
    record.SetSeedCount(7);
    EXPECT_EQ(PlayerPrefs::GetInt("FieldData3SeedCount"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("FieldData0SeedCount", -1), -1);
}

TEST_F(FarmTest, SeedBonusFactorIsTheWholePartOfRateTimesSeeds) {
    Build();
    for (auto [seeds, k] :
         {std::pair{"0", "0"}, {"49", "0"}, {"50", "1"}, {"99", "1"}, {"1234", "24"}}) {
        PlayerDataManager::SetPlayerSeeds(seeds);
        EXPECT_EQ(DataManager::ShopSeedAddStringNumber(), k) << seeds;
    }
}

TEST(PeriodCountTest, CountsWholePeriodsExactlyAndKeepsTheRest) {
    struct Case {
        float accrued;
        float base;
        int halvings;
        const char* count;
    };
    // floor(accrued x 2^halvings / base), worked out independently.
    for (const Case& c :
         {Case{0.35f, 0.1f, 0, "3"}, Case{12.0f, 12.0f, 0, "1"}, Case{11.99f, 12.0f, 0, "0"},
          Case{1.0f, 1.0f, 10, "1024"}, Case{0.0f, 1.0f, 3, "0"},
          Case{0.5f, 3.0f, 100, "211275100038038233582783867562"},
          Case{1.0f, 3.0f, 200, "535646014752996758513987364113720867507400997927597611767125"}}) {
        float leftover = -1.0f;
        EXPECT_EQ(FieldData::PeriodCount(c.accrued, c.base, c.halvings, leftover), c.count)
            << c.accrued << " " << c.base << " " << c.halvings;
        EXPECT_GE(leftover, 0.0f);
        EXPECT_LT(leftover, std::ldexp(c.base, -c.halvings) + 1e-30f);
    }
    float leftover = 0.0f;
    FieldData::PeriodCount(0.35f, 0.1f, 0, leftover);
    EXPECT_NEAR(leftover, 0.05f, 1e-6f);
}

TEST(PeriodCountTest, APeriodBelowTheFloatRangeStillCountsWithoutALoop) {
    float leftover = -1.0f;
    // 2^5000 periods of a second fit in one second: a 1506-digit count.
    std::string count = FieldData::PeriodCount(1.0f, 1.0f, 5000, leftover);
    EXPECT_EQ(count.size(), 1506u);
    EXPECT_EQ(count.substr(count.size() - 4), "9376");  // 2^5000 ends in ...9376
    EXPECT_EQ(leftover, 0.0f);
}

TEST_F(FarmTest, AutomaticFieldCreditsEveryPeriodOfALongFrame) {
    FarmConfig config = TestFarmConfig();
    config.fields[0].produceTimeBase = 0.1f;
    Build(config);
    Field(0).SetIsOpen(true);
    BuyAutoProduce(0);
    Field(0).cdTime = 0.0f;
    Time::SetMaximumDeltaTime(1.0f);
    run.SetFrameTime(0.35);
    run.RunFrame();
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    EXPECT_EQ(Field(0).currentCoin(), "15");  // three periods of 5
    EXPECT_NEAR(Field(0).cdTime, 0.05f, 1e-5f);
}

TEST_F(FarmTest, AnAbsurdlyFastAutomaticFieldStaysExactAndFinite) {
    Build();
    Field(0).SetIsOpen(true);
    BuyAutoProduce(0);
    Field(0).SetShopProduceHalfTimes(400);  // the period underflows every float
    EXPECT_EQ(Field(0).produceTime(), 0.0f);
    run.RunFrame();
    const std::string& coins = Field(0).currentCoin();
    EXPECT_GT(coins.size(), 100u);
    EXPECT_NE(Field(0).produceSpeedMarkNumber(), "0");
}

TEST_F(FarmTest, ManualFieldHoldsOnePeriodUntilCollectedThenRestarts) {
    Build();
    FieldData& field = Field(0);  // 12 s, 5 coins
    field.SetIsOpen(true);
    run.RunSeconds(11.9);
    EXPECT_FALSE(field.haveCoin());
    run.RunSeconds(0.2);
    EXPECT_EQ(field.currentCoin(), "5");
    run.RunSeconds(60.0);
    EXPECT_EQ(field.currentCoin(), "5");  // never a sum
    field.SetSeedCount(2);                // the waiting amount follows the live output
    run.RunFrame();
    EXPECT_EQ(field.currentCoin(), "10");

    GiftBalloonManager::Instance()->partyTime = 5.0f;
    EXPECT_EQ(field.currentCoinReal(), "20");
    Unit(0).GetCoin();
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "20");
    EXPECT_EQ(field.currentCoin(), "0");
    EXPECT_FLOAT_EQ(field.cdTime, 0.0f);
    GiftBalloonManager::Instance()->partyTime = 0.0f;
    run.RunSeconds(6.0);
    EXPECT_FALSE(field.haveCoin());  // a new period began at the collection
}

TEST_F(FarmTest, AutomaticFieldKeepsItsPartialPeriodWhenCollected) {
    Build();
    FieldData& field = Field(0);
    field.SetIsOpen(true);
    BuyAutoProduce(0);
    run.RunSeconds(30.0);  // two periods and a half
    EXPECT_EQ(field.currentCoin(), "10");
    const float partial = field.cdTime;
    EXPECT_GT(partial, 5.0f);
    Unit(0).GetCoin();
    EXPECT_FLOAT_EQ(field.cdTime, partial);
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "10");
}

TEST_F(FarmTest, TimeAwayCreditsAutomaticFieldsOnlyAndFillsTheClock) {
    Build();
    FieldData& automatic = Field(0);
    automatic.SetIsOpen(true);
    BuyAutoProduce(0);
    automatic.SetSeedCount(24);  // 5 x 24 / 12 s = 10 coins a second... at level 0
    EXPECT_EQ(automatic.produceSpeedStringNumber(), "10");
    automatic.AddTimeCoin(600);
    EXPECT_EQ(automatic.currentCoin(), "6000");
    EXPECT_FLOAT_EQ(automatic.cdTime, 12.0f);

    FieldData& manual = Field(1);
    manual.SetIsOpen(true);
    manual.AddTimeCoin(5);
    EXPECT_EQ(manual.currentCoin(), "0");
    EXPECT_FLOAT_EQ(manual.cdTime, 5.0f);

    FieldData& locked = Field(2);
    locked.AddTimeCoin(600);
    EXPECT_FLOAT_EQ(locked.cdTime, 0.0f);
}

TEST_F(FarmTest, CleanDataLocksTheFieldAndRestoresEveryDefault) {
    Build();
    FieldData& field = Field(3);
    field.SetIsOpen(true);
    field.SetSeedCount(77);
    field.SetShopProduceMultiply("81");
    field.SetShopProduceHalfTimes(2);
    field.SetShopReducePricePer(0.5f);
    field.SetCurrentCoin("999");
    field.SetCurrentAnimalID(1);
    field.CleanData();
    EXPECT_FALSE(field.IsOpen());
    // A reset field is a fresh one: the save holds none of its rows (a missing key reads as
    // its default), and the farm built again from the save reads every default.
    for (const char* name : {"IsOpen", "SeedCount", "shopProduceMultiply", "shopProduceHalfTimes",
                             "shopReducePricePer", "currentCoin", "AnimalID"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string("FieldData3") + name)) << name;
    }
    run.ReloadScene();
    run.RunFrame();
    FieldData& again = Field(3);
    EXPECT_FALSE(again.IsOpen());
    EXPECT_EQ(again.SeedCount(), 1);
    EXPECT_EQ(again.shopProduceMultiply(), "1");
    EXPECT_EQ(again.shopProduceHalfTimes(), 0);
    EXPECT_FLOAT_EQ(again.shopReducePricePer(), 1.0f);
    EXPECT_EQ(again.currentCoin(), "0");
    EXPECT_EQ(again.currentAnimalID(), 0);
}

// A damaged save with an absurd number of bought halvings: the field must neither overflow its
// halving count nor spend the frame on a period count with billions of digits.
TEST_F(FarmTest, AHugeSavedHalvingCountIsBoundedAndTheFieldStillProduces) {
    PlayerPrefs::SetInt("FieldData0IsOpen", 1);
    PlayerPrefs::SetInt("FieldData0SeedCount", 30);  // level 1
    PlayerPrefs::SetInt("FieldData0shopProduceHalfTimes", std::numeric_limits<int>::max());
    Build();
    BuyAutoProduce(0);
    EXPECT_LE(Field(0).shopProduceHalfTimes(), FieldData::kMaxHalfTimes);
    EXPECT_EQ(Field(0).produceHalvings(), Field(0).shopProduceHalfTimes() + 1);
    run.RunFrame();
    EXPECT_TRUE(Field(0).haveCoin());

    Field(0).SetShopProduceHalfTimes(std::numeric_limits<int>::max());
    EXPECT_LE(Field(0).shopProduceHalfTimes(), FieldData::kMaxHalfTimes);
}

// The price factor only ever falls (buffs take percentages off 1): a damaged save far above 1
// would make every animal price leave the float range and the upgrade panes fail.
TEST_F(FarmTest, ASavedPriceFactorAboveOneReadsAsOne) {
    PlayerPrefs::SetFloat("FieldData2shopReducePricePer", 3.0e38f);
    PlayerPrefs::SetFloat("FieldData3shopReducePricePer", std::numeric_limits<float>::infinity());
    Build();
    for (int id : {2, 3}) {
        EXPECT_FLOAT_EQ(Field(id).shopReducePricePer(), 1.0f) << id;
        EXPECT_EQ(Field(id).GetCurrentSeedPrice(), Field(0).GetCurrentSeedPrice()) << id;
    }
}

// A damaged save with an absurd animal count: the level (one per hundred animals) halves the
// period that often, and an automatic field's exact period count grows with 2^level. The bound
// keeps that count to tens of thousands of digits instead of millions (seconds per frame).
TEST_F(FarmTest, AHugeSavedAnimalCountKeepsTheFrameBounded) {
    PlayerPrefs::SetInt("FieldData0IsOpen", 1);
    PlayerPrefs::SetInt("FieldData0SeedCount", 1'000'000'000);
    Build();
    BuyAutoProduce(0);
    EXPECT_EQ(Field(0).SeedCount(), FieldData::kMaxSeedCount);
    run.RunFrame();
    EXPECT_TRUE(Field(0).haveCoin());
    EXPECT_LT(Field(0).currentCoin().size(), 100'000u);
}
