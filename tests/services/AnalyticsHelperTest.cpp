#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsHelper.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsHelper::ClearOutbox(); }
    HeadlessRunner run;  // an in-memory save
};

}  // namespace

TEST_F(AnalyticsTest, ACountedEventStoresTheNewCountThenSendsIt) {
    AnalyticsHelper::EventCountAdd("SellAll");
    PlayerPrefs::SetInt("VideoNPC", 41);
    AnalyticsHelper::EventCountAdd("VideoNPC");
    AnalyticsHelper::EventCountAdd("SellAll");
    EXPECT_EQ(PlayerPrefs::GetInt("SellAll", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 42);
    const auto& sent = AnalyticsHelper::outbox();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].id, "SellAll");
    EXPECT_EQ(sent[0].label, "1");
    EXPECT_EQ(sent[1].id, "VideoNPC");
    EXPECT_EQ(sent[1].label, "42");
    EXPECT_EQ(sent[2].label, "2");
}

// A damaged save holding the largest count must not overflow the counter.
TEST_F(AnalyticsTest, ACounterAtTheIntegerLimitStaysThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PlayerPrefs::SetInt("VideoParty", kMax);
    AnalyticsHelper::EventCountAdd("VideoParty");
    EXPECT_EQ(PlayerPrefs::GetInt("VideoParty", 0), kMax);
    ASSERT_EQ(AnalyticsHelper::outbox().size(), 1u);
    EXPECT_EQ(AnalyticsHelper::outbox()[0].label, std::to_string(kMax));
}
