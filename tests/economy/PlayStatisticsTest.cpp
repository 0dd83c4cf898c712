// The farm's records: time played and away, the sales with their seeds per hour, bounded to
// the newest hundred, on the real economy headless with a manual wall clock.
#include "economy/PlayStatistics.h"

#include <climits>

#include "FarmTestSupport.h"
#include "economy/PlayerDataManager.h"

namespace {

using Sale = PlayStatistics::Sale;

class PlayStatisticsTest : public FarmTest {
protected:
    // Field 0 open and automatic, so time away is credited.
    void BuildEarningFarm() {
        Build();
        Unit(0).SetOpen();
        BuyAutoProduce(0);
    }
};

}  // namespace

TEST(PlayStatisticsSale, ALineReadsBackAndAnythingElseIsNoSale) {
    const Sale sale{"1700000000000", 5400, "12"};
    EXPECT_EQ(sale.Line(), "1700000000000;5400;12");
    const auto back = Sale::Read(sale.Line());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->when, "1700000000000");
    EXPECT_EQ(back->seconds, 5400);
    EXPECT_EQ(back->seeds, "12");
    EXPECT_TRUE(Sale::Read("-5;0;0"));  // a stamp before the epoch is still a stamp
    for (const char* bad : {"", "1;2", "1;2;", ";2;3", "1;-2;3", "1;2;03", "1;2;3x", "x;2;3",
                            "1;2;3;4", "1;99999999999999999999;3", "1; 2;3"}) {
        EXPECT_FALSE(Sale::Read(bad)) << bad;
    }
}

TEST(PlayStatisticsSale, SeedsPerHourAreExactTenthsAndComparedWithoutRounding) {
    struct Case {
        std::int64_t seconds;
        const char* seeds;
        const char* tenths;
    } cases[] = {
        {1542, "2", "46"},  // the first sale of the balance report: 4.6 an hour
        {3600, "1", "10"},
        {0, "3", "108000"},  // a farm sold within its first second counts one second
        {7200, "0", "0"},
        {1, "1", "36000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((Sale{"0", c.seconds, c.seeds}.TenthsPerHour()), c.tenths) << c.seconds;
    }
    const std::string huge = "9" + std::string(400, '9');
    EXPECT_EQ((Sale{"0", 36000, huge}.TenthsPerHour()), huge);

    // 1 seed in 3 s beats 333 in 1000 s by a hair that a rounded rate would lose.
    EXPECT_TRUE((Sale{"0", 3, "1"}.FasterThan(Sale{"0", 1000, "333"})));
    EXPECT_FALSE((Sale{"0", 1000, "333"}.FasterThan(Sale{"0", 3, "1"})));
    EXPECT_FALSE((Sale{"0", 10, "2"}.FasterThan(Sale{"0", 5, "1"})));  // equal is not faster
}

TEST_F(PlayStatisticsTest, PlayedTimeIsRealTimeWithTheGameOpenAndAwayIsWhatTheClockCredits) {
    BuildEarningFarm();
    run.RunSeconds(5.0);
    EXPECT_GE(PlayStatistics::PlaySeconds(), 4);
    EXPECT_LE(PlayStatistics::PlaySeconds(), 5);
    EXPECT_EQ(PlayStatistics::AwaySeconds(), 0);

    run.JumpWallClock(600.0);  // closed for ten minutes
    run.RunSeconds(1.5);
    // The ten minutes, with the second since the clock's last look.
    const int away = PlayStatistics::AwaySeconds();
    EXPECT_GE(away, 600);
    EXPECT_LE(away, 601);
    EXPECT_LE(PlayStatistics::PlaySeconds(), 7);  // away is not played
    run.JumpWallClock(5.0);  // too short to be credited, and not counted either
    run.RunSeconds(1.5);
    EXPECT_EQ(PlayStatistics::AwaySeconds(), away);

    // The counts stop at the largest int instead of wrapping.
    PlayerPrefs::SetInt(PlayStatistics::kAwaySecondsKey, INT_MAX - 5);
    PlayStatistics::AddAway(3600);
    EXPECT_EQ(PlayStatistics::AwaySeconds(), INT_MAX);
    PlayStatistics::AddAway(-100);  // a clock set back is not time away
    EXPECT_EQ(PlayStatistics::AwaySeconds(), INT_MAX);
}

TEST_F(PlayStatisticsTest, ASaleIsRecordedWithHowLongItsFarmRanAndTheNextFarmStartsThen) {
    Build();
    PlayerDataManager::AddCoin("250000000");
    run.JumpWallClock(1800.0);
    run.RunFrame();
    PlayStatistics::RecordSale("2", PlayerDataManager::PlayerTotalCoins());
    const std::vector<Sale> sales = PlayStatistics::Sales();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].seconds, 1800);
    EXPECT_EQ(sales[0].seeds, "2");
    EXPECT_EQ(PlayStatistics::FarmSeconds(), 0);  // the next farm begins at the sale
    EXPECT_EQ(PlayStatistics::SeedsEarnedInAll(), "2");
    ASSERT_TRUE(PlayStatistics::BestSale());
    EXPECT_EQ(PlayStatistics::BestSale()->seconds, 1800);

    // The wallet starts again; the coins of every farm are still counted.
    PlayerDataManager::CleanData();
    PlayerDataManager::AddCoin("7");
    EXPECT_EQ(PlayStatistics::CoinsEarnedInAll(), "250000007");

    // A slower second farm is not the best; the seeds add up.
    run.JumpWallClock(7200.0);
    run.RunFrame();
    PlayStatistics::RecordSale("3", "7");
    EXPECT_EQ(PlayStatistics::Sales().size(), 2u);
    EXPECT_EQ(PlayStatistics::BestSale()->seeds, "2");
    EXPECT_EQ(PlayStatistics::SeedsEarnedInAll(), "5");
}

TEST_F(PlayStatisticsTest, OnlyTheNewestHundredSalesAreKeptButTheBestOneStays) {
    Build();
    // The first sale is the fastest: a hundred seeds in an hour.
    run.JumpWallClock(3600.0);
    run.RunFrame();
    PlayStatistics::RecordSale("100", "0");
    for (int i = 1; i <= 104; ++i) {
        run.JumpWallClock(3600.0);
        run.RunFrame();
        PlayStatistics::RecordSale(std::to_string(i), "0");
    }
    const std::vector<Sale> sales = PlayStatistics::Sales();
    ASSERT_EQ(sales.size(), PlayStatistics::kMaxSales);
    EXPECT_EQ(sales.front().seeds, "5");  // the first five are gone
    EXPECT_EQ(sales.back().seeds, "104");
    EXPECT_EQ(PlayStatistics::BestSale()->seeds, "104");  // 104 an hour beat the 100
    EXPECT_EQ(PlayStatistics::SeedsEarnedInAll(), std::to_string(100 + 104 * 105 / 2));
}

TEST_F(PlayStatisticsTest, DamagedRecordsReadAsNoneAndTheNextSaleStillGoesIn) {
    PlayerPrefs::SetString(PlayStatistics::kSalesKey, "1;60;5\ngarbage\n2;-1;3\n3;120;9\n");
    PlayerPrefs::SetString(PlayStatistics::kBestSaleKey, "not a sale");
    PlayerPrefs::SetString(PlayStatistics::kSeedsAllKey, "lots");
    PlayerPrefs::SetString(PlayStatistics::kFarmStartKey, "yesterday");
    PlayerPrefs::SetInt(PlayStatistics::kPlaySecondsKey, -40);
    Build();
    EXPECT_EQ(PlayStatistics::Sales().size(), 2u);
    EXPECT_FALSE(PlayStatistics::BestSale());
    EXPECT_EQ(PlayStatistics::SeedsEarnedInAll(), "0");
    EXPECT_EQ(PlayStatistics::FarmSeconds(), 0);  // the farm is counted from this start
    EXPECT_GE(PlayStatistics::PlaySeconds(), 0);

    run.JumpWallClock(600.0);
    run.RunFrame();
    PlayStatistics::RecordSale("4", "0");
    const std::vector<Sale> sales = PlayStatistics::Sales();
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_EQ(sales.back().seconds, 600);
    EXPECT_EQ(PlayStatistics::BestSale()->seeds, "4");
    EXPECT_EQ(PlayStatistics::SeedsEarnedInAll(), "4");
}
