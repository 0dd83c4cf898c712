// The statistics page as a player meets it: opened from the settings, the farm's figures, the
// past sales a page at a time, newest first, and a sale through the sell panel that shows up
// there after the next farm has begun.
#include <gtest/gtest.h>

#include <string>

#include "PlayerScreensFixture.h"
#include "ScreenTestSupport.h"
#include "economy/DateTime.h"
#include "economy/PlayStatistics.h"
#include "economy/TimeManager.h"
#include "platform/engine/ui/UIQuery.h"
#include "scene/SettingsLayout.h"
#include "scene/StatisticsLayout.h"

namespace {

class StatisticsScene : public PlayerScreensFixture {
protected:
    void OpenStatistics() {
        ASSERT_TRUE(Tapped(run, SettingsLayout::kGearButton));
        run.RunFrames(30);
        ASSERT_TRUE(Tapped(run, SettingsLayout::kStatisticsButton));
        run.RunFrames(30);
        ASSERT_TRUE(::Shown(StatisticsLayout::kPanel));
    }
    void CloseAll() {
        ASSERT_TRUE(Tapped(run, StatisticsLayout::kCloseButton));
        run.RunFrames(30);
        ASSERT_TRUE(Tapped(run, SettingsLayout::kCloseButton));
        run.RunFrames(30);
    }
    void Turn(const char* button) {
        ASSERT_TRUE(Tapped(run, button));
        run.RunFrames(2);
    }
    bool Interactable(const char* name) {
        const UIQuery::Lookup found = UIQuery::Find(name);
        return found && found->interactable.value_or(false);
    }
    // The stamp of `hours` before now on the game's clock.
    static std::string HoursAgo(double hours) {
        return TimeManager::GetTimeStamp(DateTime::Now().AddHours(-hours));
    }
};

}  // namespace

TEST_F(StatisticsScene, ASaleMadeInThePanelIsOnThePageOfTheNextFarm) {
    for (int i = 0; i < 6; ++i) {
        run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    run.store().SetString("PlayerTotalCoints", "500000000");  // five seeds
    run.store().SetString(PlayStatistics::kFarmStartKey, HoursAgo(20.0));
    Build();

    OpenStatistics();
    EXPECT_EQ(ShownText("allCoinsText"), "500.0M");
    EXPECT_EQ(ShownText("farmCoinsText"), "500.0M");
    EXPECT_EQ(ShownText("allSeedsText"), "0");
    EXPECT_EQ(ShownText("bestRateText"), "-");
    EXPECT_TRUE(::Shown(StatisticsLayout::kNoSalesText));
    EXPECT_TRUE(Hidden("saleRow0"));
    EXPECT_EQ(ShownText(StatisticsLayout::kPageText), "1/1");
    EXPECT_FALSE(Interactable(StatisticsLayout::kNextButton));
    CloseAll();

    ASSERT_TRUE(Tapped(run, "sellAnimalButton"));
    run.RunFrames(30);
    ASSERT_TRUE(Tapped(run, "AnimalSellPanel/sellButton"));
    run.RunFrames(240);  // the cover, the new farm, the cover gone

    OpenStatistics();
    // Five seeds in twenty hours: a quarter of a seed an hour, shown to a tenth.
    EXPECT_EQ(ShownText("saleRow0/seedsText"), "5");
    EXPECT_EQ(ShownText("saleRow0/ranText"), "20小时");
    EXPECT_EQ(ShownText("saleRow0/rateText"), "0.2");
    EXPECT_TRUE(Hidden("saleRow1"));
    EXPECT_TRUE(Hidden(StatisticsLayout::kNoSalesText));
    EXPECT_EQ(ShownText("bestRateText"), "0.2");
    EXPECT_EQ(ShownText("allSeedsText"), "5");
    EXPECT_EQ(ShownText("allCoinsText"), "500.0M");  // the sold farm's coins stay counted
    EXPECT_EQ(ShownText("farmCoinsText"), "0");
}

TEST_F(StatisticsScene, TheSalesTurnPageByPageNewestFirstAndTheBackKeyClosesOnlyThePage) {
    std::string sales;
    for (int i = 1; i <= 14; ++i) {  // sale i: i seeds in an hour
        sales += HoursAgo(15.0 - i) + ";3600;" + std::to_string(i) + "\n";
    }
    run.store().SetString(PlayStatistics::kSalesKey, sales);
    run.store().SetString(PlayStatistics::kBestSaleKey, HoursAgo(1.0) + ";3600;14");
    run.store().SetInt(PlayStatistics::kPlaySecondsKey, 2 * 3600 + 5 * 60);
    run.store().SetInt(PlayStatistics::kAwaySecondsKey, 3 * 86400 + 4 * 3600);
    Build();

    OpenStatistics();
    EXPECT_EQ(ShownText("playTimeText"), "2小时5分钟");
    EXPECT_EQ(ShownText("awayTimeText"), "3天4小时");
    EXPECT_EQ(ShownText("bestRateText"), "14.0");
    EXPECT_EQ(ShownText(StatisticsLayout::kPageText), "1/3");
    EXPECT_EQ(ShownText("saleRow0/seedsText"), "14");
    EXPECT_EQ(ShownText("saleRow5/seedsText"), "9");
    EXPECT_EQ(ShownText("saleRow0/rateText"), "14.0");
    EXPECT_FALSE(Interactable(StatisticsLayout::kPrevButton));

    Turn(StatisticsLayout::kNextButton);
    Turn(StatisticsLayout::kNextButton);
    EXPECT_EQ(ShownText(StatisticsLayout::kPageText), "3/3");
    EXPECT_EQ(ShownText("saleRow0/seedsText"), "2");
    EXPECT_EQ(ShownText("saleRow1/seedsText"), "1");
    EXPECT_TRUE(Hidden("saleRow2"));
    EXPECT_FALSE(Interactable(StatisticsLayout::kNextButton));
    Turn(StatisticsLayout::kPrevButton);
    EXPECT_EQ(ShownText("saleRow0/seedsText"), "8");

    Escape();
    run.RunFrames(30);
    EXPECT_FALSE(::Shown(StatisticsLayout::kPanel));
    EXPECT_TRUE(::Shown(SettingsLayout::kPanel));
    // Opened again: the newest sales first.
    ASSERT_TRUE(Tapped(run, SettingsLayout::kStatisticsButton));
    run.RunFrames(30);
    EXPECT_EQ(ShownText(StatisticsLayout::kPageText), "1/3");
    Shoot("statistics");
}
