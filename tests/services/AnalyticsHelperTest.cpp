// The analytics facade: counted events stored before they are sent, the service started once
// per live facade with the build settings, level reports, and the upload choice.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsHelper.h"
#include "services/VelmoraConfig.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    const std::vector<AnalyticsRecord>& sent() { return run.analytics().records(); }
    // Each facade gets its own game object in one scene, so a count of 2 exercises the duplicate
    // case.
    void BuildFacades(int count) {
        run.LoadScene("Analytics", [count](Scene& scene) {
            for (int i = 0; i < count; ++i) {
                scene.CreateGameObject("AnalyticsHelper").AddComponent<AnalyticsHelper>();
            }
        });
    }
    HeadlessRunner run;  // an in-memory save and a recording analytics service
};

// Checks, as each event arrives, that its count is already stored and saved.
class CheckingService final : public AnalyticsService {
public:
    void Start(const std::string&, const std::string&) override {}
    void Event(const std::string& id, const std::string& label) override {
        // The default of -1 tells a missing key from a stored count: had the event been sent
        // first, a new name would record -1 and an old one its previous value.
        storedWhenSent.push_back(PlayerPrefs::GetInt(id, -1));
        labels.push_back(label);
    }
    void StartLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void SetUploadEnabled(bool) override {}
    std::vector<int> storedWhenSent;
    std::vector<std::string> labels;
};

}  // namespace

TEST_F(AnalyticsTest, CountedEventsStoreTheNewCountThenSendIt) {
    // The first sale ever.
    AnalyticsHelper::EventCountAdd("SellAll");
    // A missing key counts as 0, so the first add stores 1 and sends "1".
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].kind, "event");
    EXPECT_EQ(sent()[0].name, "SellAll");
    EXPECT_EQ(sent()[0].label, "1");
    EXPECT_EQ(PlayerPrefs::GetInt("SellAll", 0), 1);

    // A count left by an earlier session carries on: 41 stored becomes 42, and each name keeps its
    // own number while the calls interleave.
    PlayerPrefs::SetInt("VideoNPC", 41);
    AnalyticsHelper::EventCountAdd("VideoNPC");
    AnalyticsHelper::EventCountAdd("SellAll");
    AnalyticsHelper::EventCountAdd("VideoParty");
    // The idle timer counts whether or not an ad was ready: the count is all it sends.
    AnalyticsHelper::EventCountAdd("NoTouchShowFullScreenAD");
    EXPECT_EQ(PlayerPrefs::GetInt("SellAll", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("NoTouchShowFullScreenAD", 0), 1);
    ASSERT_EQ(sent().size(), 5u);
    EXPECT_EQ(sent()[1].label, "42");
    EXPECT_EQ(sent()[2].label, "2");
    EXPECT_EQ(sent()[3].name, "VideoParty");
    EXPECT_EQ(sent()[4].name, "NoTouchShowFullScreenAD");

    CheckingService checking;
    AnalyticsService::Use(&checking);
    AnalyticsHelper::EventCountAdd("SellAll");
    // `checking` is a local, so the runner's service goes back in before the checks; an ASSERT
    // that returned early would otherwise leave a dangling pointer installed.
    AnalyticsService::Use(&run.analytics());
    ASSERT_EQ(checking.labels.size(), 1u);
    // This is the third sale. The first two went to the runner's service, but the number comes
    // from the save, so swapping services does not restart it.
    EXPECT_EQ(checking.labels[0], "3");
    EXPECT_EQ(checking.storedWhenSent[0], 3) << "stored before it was sent";
    EXPECT_TRUE(run.store().HasKey("SellAll"));
}

// A count as the save holds it, however it got there, is counted on from; only the largest
// one must not overflow the counter.
TEST_F(AnalyticsTest, ACounterCountsOnFromWhatIsStoredAndStaysAtTheIntegerLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int next;
    };
    for (const Case c : {Case{-5, -4}, Case{-1, 0}, Case{kMax - 1, kMax}, Case{kMax, kMax}}) {
        SCOPED_TRACE(c.stored);
        run.analytics().Clear();
        PlayerPrefs::SetInt("VideoParty", c.stored);
        AnalyticsHelper::EventCountAdd("VideoParty");
        EXPECT_EQ(PlayerPrefs::GetInt("VideoParty", 0), c.next);
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].label, std::to_string(c.next));
    }
}

TEST_F(AnalyticsTest, TheServiceStartsOncePerLiveFacadeWithTheBuildSettings) {
    BuildFacades(2);
    // The second facade joins a live first one and must not start the service again.
    EXPECT_EQ(run.analytics().StartCount(), 1);
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent()[0].name, VelmoraConfig::analyticsAppKey());
    EXPECT_EQ(sent()[0].label, "AppStore");
    std::vector<AnalyticsHelper*> facades;
    run.scene().FindObjectsOfType(facades);
    ASSERT_EQ(facades.size(), 2u) << "a second facade is kept";
    EXPECT_EQ(AnalyticsHelper::Instance(), facades[1]) << "and becomes the instance";
    // Reloading replaces both facades, and the new pair again starts the service only once: the
    // count goes from 1 to 2, not to 3.
    run.ReloadScene();
    EXPECT_EQ(run.analytics().StartCount(), 2) << "a new scene's facade starts it again";
}

TEST_F(AnalyticsTest, LevelReportsGoToTheService) {
    AnalyticsHelper::StartLevel("farm 1");
    AnalyticsHelper::FinishLevel("farm 1");
    AnalyticsHelper::FailLevel("farm 2");
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(sent()[0].kind, "level_start");
    EXPECT_EQ(sent()[1].kind, "level_finish");
    EXPECT_EQ(sent()[2].kind, "level_fail");
    EXPECT_EQ(sent()[2].name, "farm 2");
}

TEST_F(AnalyticsTest, UploadingIsOffUntilThePlayerTurnsItOn) {
    BuildFacades(1);
    // With nothing stored, both the saved choice and the service read as off.
    EXPECT_FALSE(AnalyticsHelper::UploadEnabled());
    EXPECT_FALSE(run.analytics().uploadEnabled());
    AnalyticsHelper::SetUploadEnabled(true);
    EXPECT_TRUE(run.analytics().uploadEnabled());
    // The default 0 differs from the expected 1, and further down 1 from 0, so a key that was
    // never written fails the check.
    EXPECT_EQ(run.store().GetInt(AnalyticsHelper::kUploadKey, 0), 1);
    // The choice is kept: a later scene's facade tells the service again.
    run.analytics().SetUploadEnabled(false);
    // The service was just switched off without touching the saved choice, so only the new scene's
    // facade reading that choice can turn it on again.
    run.ReloadScene();
    EXPECT_TRUE(run.analytics().uploadEnabled());
    AnalyticsHelper::SetUploadEnabled(false);
    EXPECT_EQ(run.store().GetInt(AnalyticsHelper::kUploadKey, 1), 0);
    // Anything but 1 in a damaged save is off.
    PlayerPrefs::SetInt(AnalyticsHelper::kUploadKey, 7);
    EXPECT_FALSE(AnalyticsHelper::UploadEnabled());
}

TEST_F(AnalyticsTest, WithTheShippedServiceTheEventsLandInTheOutbox) {
    OutboxAnalytics::Options options;  // in memory
    OutboxAnalytics outbox(options);
    // Installed before the facade is built, so the start record lands in this outbox too and comes
    // first.
    AnalyticsService::Use(&outbox);
    BuildFacades(1);
    AnalyticsHelper::EventCountAdd("SellAll");
    AnalyticsHelper::Event("UnlockField", "1");
    // `outbox` ends with this test, so the runner's service goes back in before a failed ASSERT
    // can return early.
    AnalyticsService::Use(&run.analytics());
    const auto records = outbox.outbox().Oldest(10);
    // Up to ten records are asked for and exactly three come back, oldest first: the start, the
    // counted event and the plain one.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "start");
    EXPECT_EQ(records[1].name, "SellAll");
    EXPECT_EQ(records[1].label, "1");
    EXPECT_EQ(records[2].name, "UnlockField");
}
