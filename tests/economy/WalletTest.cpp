#include "FarmTestSupport.h"

#include <cmath>
#include <limits>

#include "numbers/StringMath.h"

using ::testing::ElementsAre;

// A missing amount has to read as "0", not as an empty string. The rate 0.02 is also what the
// later tests expect after CleanData() and in place of an unusable saved rate.
TEST_F(FarmTest, FreshInstallHoldsNothingAndTheDefaultRate) {
    Build();
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), "0");
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "0");
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.02f);
    EXPECT_FALSE(PlayerDataManager::HaveCoinOrSeed());
    EXPECT_FALSE(PlayerDataManager::HaveSeed());
}

TEST_F(FarmTest, AddCoinRaisesCoinsAndTotalAndTellsEachListenerOnce) {
    // The two start amounts differ so that a mix-up between coins and total would show: 10 + 5 =
    // 15, but 100 + 5 = 105.
    PlayerPrefs::SetString("PlayerCoints", "10");
    PlayerPrefs::SetString("PlayerTotalCoints", "100");
    Build();
    std::vector<std::string> heard;
    PlayerDataManager::Instance()->AddCoinsChangeListener(
        [&](const std::string& coins) { heard.push_back(coins); });
    PlayerDataManager::AddCoin("5");
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "15");
    EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), "105");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoints", ""), "15");  // the save's spelling
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTotalCoints", ""), "105");
    // The listener receives the new balance, not the amount added, and hears one call although two
    // amounts changed.
    EXPECT_THAT(heard, ElementsAre("15"));

    PlayerDataManager::SetPlayerSeeds("7");  // seeds are not announced
    EXPECT_THAT(heard, ElementsAre("15"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSeeds", ""), "7");
}

TEST_F(FarmTest, HaveCoinOrSeedAndHaveSeed) {
    Build();
    struct Case {
        const char* coins;
        const char* seeds;
        bool coinOrSeed;
        bool seed;
    };
    // Seeds alone satisfy both questions, coins alone only the first, so "3"/"0" is the case that
    // tells the two apart.
    for (const Case& c : {Case{"0", "0", false, false}, Case{"3", "0", true, false},
                          Case{"0", "12", true, true}, Case{"1000", "1", true, true}}) {
        PlayerDataManager::SetPlayerCoins(c.coins);
        PlayerDataManager::SetPlayerSeeds(c.seeds);
        EXPECT_EQ(PlayerDataManager::HaveCoinOrSeed(), c.coinOrSeed) << c.coins << "/" << c.seeds;
        EXPECT_EQ(PlayerDataManager::HaveSeed(), c.seed) << c.coins << "/" << c.seeds;
    }
}

TEST_F(FarmTest, CleanDataKeepsTheSeedsAndAnnouncesTheCoins) {
    Build();
    PlayerDataManager::AddCoin("500");
    PlayerDataManager::SetPlayerSeeds("9");
    PlayerDataManager::SetShopSeedPer(0.05f);
    std::vector<std::string> heard;
    PlayerDataManager::Instance()->AddCoinsChangeListener(
        [&](const std::string& coins) { heard.push_back(coins); });
    PlayerDataManager::CleanData();
    EXPECT_THAT(heard, ElementsAre("0"));
    EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), "0");
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "9");
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.02f);
    EXPECT_FALSE(PlayerPrefs::HasKey("shopSeedPer"));  // the default rate needs no row
}

TEST_F(FarmTest, DamagedAmountsInTheSaveReadAsZero) {
    // An amount with a stray character counts as zero as a whole; its leading digits are not kept
    // as 12.
    PlayerPrefs::SetString("PlayerCoints", "12x");
    PlayerPrefs::SetString("PlayerSeeds", "");
    PlayerPrefs::SetFloat("shopSeedPer", -3.0f);
    Build();
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_EQ(PlayerDataManager::PlayerSeeds(), "0");
    EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.02f);
}

// The M shortcut adds the wallet's own coins: the amount must be read before the coins change,
// whether it is short or far past a machine word.
TEST_F(FarmTest, DoublingTheCoinsWithKeyMRaisesTheTotalByTheOldCoins) {
    // Forty nines are far beyond the 19 or so digits of a 64-bit integer, so this pass fails if
    // any step goes through one.
    for (const std::string& coins : {std::string("5"), std::string(40, '9')}) {
        PlayerPrefs::SetString("PlayerCoints", coins);
        PlayerPrefs::SetString("PlayerTotalCoints", coins);
        Build();
        const std::string doubled = StringMath::GetStringMultiply(coins, "2");
        run.PressKey("m");
        run.RunFrame();
        EXPECT_EQ(PlayerDataManager::PlayerCoins(), doubled) << coins;
        EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), doubled) << coins;

        // The argument is the wallet's own balance. With coins at 10 both amounts must reach 20;
        // if the amount were read again after the coins had changed, the total would become 10 +
        // 20 = 30.
        PlayerDataManager::AddCoin(PlayerDataManager::PlayerCoins());
        const std::string quadrupled = StringMath::GetStringMultiply(coins, "4");
        EXPECT_EQ(PlayerDataManager::PlayerCoins(), quadrupled) << coins;
        EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), quadrupled) << coins;
    }
}

// A damaged seed bonus rate (not finite, or so large that the bonus leaves the float range)
// must not stop the fields of a player who holds seeds. Each case is a new run of the game: the
// rate is class-wide and read once per run.
TEST(SeedRateTest, AnUnusableSavedSeedRateLeavesTheFieldsProducing) {
    // The second rate is finite, since a float reaches about 3.4e38, but times 10 seeds it gives
    // 3e39 and overflows. A check for a finite rate alone would let it through.
    for (const float rate : {std::numeric_limits<float>::infinity(), 3.0e38f}) {
        HeadlessRunner run;
        PlayerPrefs::SetFloat("shopSeedPer", rate);
        PlayerPrefs::SetString("PlayerSeeds", "10");
        PlayerPrefs::SetInt("FieldData0IsOpen", 1);
        const FarmConfig config = TestFarmConfig();
        run.LoadScene("Farm", [config](Scene& scene) { FarmScene::BuildEconomy(scene, config); });
        run.RunFrame();
        DataManager::Instance()->shopCoinData->autoProduceList.at(0)->Buy();
        EXPECT_FLOAT_EQ(PlayerDataManager::shopSeedPer(), 0.02f) << rate;
        // A third of 12 s is 4 s, so five seconds cover one full period with a second to spare.
        run.RunSeconds(5.0);  // field 0: a third of 12 s with seeds
        EXPECT_TRUE(FieldGroupManager::Instance()->fieldDataList.at(0).haveCoin()) << rate;
    }
}
