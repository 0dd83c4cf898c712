// The seed shop's generated offers, bought one after another as far as the seeds reach (a long
// game buys thousands, each under a key that grows with its price's mark), saved as one count;
// offers bought out of turn keep their own flags until the count reaches them; the sale gives
// all of it back in one write; and the ten-lists start where the bought offers end.
#include "FarmTestSupport.h"

namespace {

class SeedShopBought : public FarmTest {
protected:
    // Table rows first: the test farm's seed table has two, so generated offer g is unit 2 + g.
    BuffUnit& Generated(std::size_t g) {
        while (SeedShop().shopSeedUnitList.size() < kTableRows + g + 1) {
            SeedShop().AddMarkUnitGroup();
        }
        return *SeedShop().shopSeedUnitList[kTableRows + g];
    }
    std::vector<std::string> HaveGetRows() {
        std::vector<std::string> rows;
        for (const auto& [key, value] : run.store().Values()) {
            if (key.starts_with("HaveGet")) {
                rows.push_back(key);
            }
        }
        return rows;
    }
    // The farm built again from the save, as the next start reads it.
    void Restart() {
        run.ReloadScene();
        run.RunFrame();
    }
    static constexpr std::size_t kTableRows = 2;
};

TEST_F(SeedShopBought, OffersBoughtInTurnAreOneCountInTheSaveAndBoughtAfterARestart) {
    Build();
    for (std::size_t g = 0; g < 300; ++g) {
        Generated(g).SetHaveGet(true);
    }
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 300);
    EXPECT_TRUE(HaveGetRows().empty());

    Restart();
    for (std::size_t g : {0u, 150u, 299u}) {
        EXPECT_TRUE(Generated(g).haveGet()) << g;
    }
    EXPECT_FALSE(Generated(300).haveGet());
    // The ten-list starts after them: the first table row (the second is for a locked field),
    // then offer 300 on.
    const std::vector<BuffUnitPtr>& ten = SeedShop().firstTenShopSeedList();
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[0].get(), SeedShop().shopSeedUnitList[0].get());
    EXPECT_EQ(ten[1].get(), &Generated(300));
    EXPECT_EQ(ten[9].get(), &Generated(308));
}

TEST_F(SeedShopBought, AnOfferBoughtOutOfTurnKeepsItsFlagUntilTheCountReachesIt) {
    Build();
    Generated(5).SetHaveGet(true);
    EXPECT_EQ(HaveGetRows(), std::vector<std::string>{"HaveGet" + Generated(5).key()});
    for (std::size_t g = 0; g < 5; ++g) {
        Generated(g).SetHaveGet(true);
    }
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 5);
    // The shop's list meets it next: the count takes it over and its own row goes.
    SeedShop().firstTenShopSeedList();
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 6);
    EXPECT_TRUE(HaveGetRows().empty());
    Generated(6).SetHaveGet(true);
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 7);
    Restart();
    for (std::size_t g = 0; g < 7; ++g) {
        EXPECT_TRUE(Generated(g).haveGet()) << g;
    }
}

TEST_F(SeedShopBought, AnOfferGivenBackAloneEndsTheCountAndTheOnesAfterItStayBought) {
    Build();
    for (std::size_t g = 0; g < 6; ++g) {
        Generated(g).SetHaveGet(true);
    }
    Generated(2).CleanData();
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 2);
    EXPECT_EQ(HaveGetRows().size(), 3u);  // offers 3 to 5, under their own keys
    EXPECT_EQ(SeedShop().firstTenShopSeedList()[1].get(), &Generated(2));  // listed again
    Restart();
    for (std::size_t g = 0; g < 6; ++g) {
        EXPECT_EQ(Generated(g).haveGet(), g != 2) << g;
    }
}

TEST_F(SeedShopBought, TheSaleGivesEveryOfferBackInOneWriteAndTheSaveKeepsNoneOfThem) {
    Build();
    for (std::size_t g = 0; g < 2000; ++g) {
        Generated(g).SetHaveGet(true);
    }
    Generated(2100).SetHaveGet(true);                  // out of turn
    SeedShop().shopSeedUnitList[1]->SetHaveGet(true);  // a table row
    CoinShop().firstTenShopCoinList().front()->SetHaveGet(true);
    const std::size_t rowsBefore = run.store().Values().size();
    DataManager::Instance()->SellAllCoinToSeed();
    // Not bought from this moment on, before the new farm is built too.
    EXPECT_FALSE(Generated(0).haveGet());
    EXPECT_FALSE(Generated(1999).haveGet());
    EXPECT_TRUE(HaveGetRows().empty());
    EXPECT_FALSE(run.store().HasKey(ShopSeedDataManager::kBoughtRunKey));
    EXPECT_LT(run.store().Values().size(), rowsBefore);
    Restart();
    EXPECT_FALSE(Generated(0).haveGet());
    EXPECT_FALSE(Generated(2100).haveGet());
    EXPECT_FALSE(SeedShop().shopSeedUnitList[1]->haveGet());
    EXPECT_EQ(SeedShop().firstTenShopSeedList()[0].get(), SeedShop().shopSeedUnitList[0].get());
}

// A save of an earlier version kept a row per bought generated offer: they read as bought, and
// as the shop's list passes them the count takes them over, so the save sheds their rows.
TEST_F(SeedShopBought, AnOlderSavesRowsPerOfferAreReadAndTakenIntoTheCount) {
    std::vector<std::string> keys;
    {
        Build();
        for (std::size_t g = 0; g < 40; ++g) {
            keys.push_back("HaveGet" + Generated(g).key());
        }
    }
    run.ReloadScene();  // a farm built on the older save below
    for (const std::string& key : keys) {
        run.store().SetInt(key, 1);
    }
    run.RunFrame();
    EXPECT_TRUE(Generated(39).haveGet());
    EXPECT_FALSE(Generated(40).haveGet());
    SeedShop().firstTenShopSeedList();
    EXPECT_EQ(run.store().GetInt(ShopSeedDataManager::kBoughtRunKey, -1), 40);
    EXPECT_TRUE(HaveGetRows().empty());
}

// A unit for a locked field waits at its place while the units after it are bought; it enters
// the list, first, as soon as its field opens, and leaves it once bought.
TEST_F(SeedShopBought, AUnitWaitingForItsFieldComesFirstWhenTheFieldOpens) {
    Build();
    ShopSeedDataManager& seeds = SeedShop();
    const BuffUnitPtr waiting = seeds.shopSeedUnitList[1];  // the table's row for field 1
    ASSERT_TRUE(waiting->TargetsLockedField());
    for (int round = 0; round < 400; ++round) {
        seeds.firstTenShopSeedList().front()->SetHaveGet(true);
    }
    EXPECT_NE(seeds.firstTenShopSeedList().front(), waiting);
    Unit(1).SetOpen();
    EXPECT_EQ(seeds.firstTenShopSeedList().front(), waiting);
    EXPECT_EQ(seeds.firstTenShopSeedList()[1].get(), &Generated(399));
    waiting->SetHaveGet(true);
    EXPECT_EQ(seeds.firstTenShopSeedList().front().get(), &Generated(399));
}

// The lists remember where the bought units end, and look from the start again when a bought
// unit is given back: the lists are those a walk from the first unit gives.
TEST_F(SeedShopBought, TheTenListsStartWhereTheBoughtUnitsEndAndSeeAUnitGivenBack) {
    Build();
    for (int i = 0; i < 9; ++i) {
        Unit(i).SetOpen();
    }
    ShopCoinDataManager& coins = CoinShop();
    std::vector<BuffUnitPtr> bought;
    for (int round = 0; round < 30; ++round) {
        const BuffUnitPtr first = coins.firstTenShopCoinList().front();
        first->SetHaveGet(true);
        bought.push_back(first);
    }
    const std::vector<BuffUnitPtr> after = coins.firstTenShopCoinList();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                             [](const BuffUnitPtr& unit) { return unit->haveGet(); }));
    bought[3]->CleanData();
    EXPECT_EQ(coins.firstTenShopCoinList().front(), bought[3]);
    // The same lists after a restart, which walks from the first unit.
    std::vector<std::string> before;
    for (const BuffUnitPtr& unit : coins.firstTenShopCoinList()) {
        before.push_back(unit->key());
    }
    Restart();
    std::vector<std::string> fresh;
    for (const BuffUnitPtr& unit : CoinShop().firstTenShopCoinList()) {
        fresh.push_back(unit->key());
    }
    EXPECT_EQ(before, fresh);
}

}  // namespace
