// The farm scene with its services: the online settings fetched at start (scripted, and over
// real HTTPS from a loopback server), quitting with the fetch in flight, and analytics kept
// in the outbox across a restart with each field's unlock reported once for good.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/net/CurlWebClient.h"
#include "platform/net/LoopbackHttps.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "services/AnalyticsHelper.h"
#include "services/OnlineConfigHelper.h"
#include "services/VelmoraConfig.h"
#include "support/TempFolder.h"
#include "ui/FieldPaneUnit.h"
#include "ui/StartPanel.h"

using nettest::LoopbackHttps;

namespace {

namespace fs = std::filesystem;
// Each read of this key passes 180 as the fallback, so 180 means that no value was found, while
// 300 or 120 can only have come from a reply.
constexpr const char* kIdle = "NoTouchFullScreenTime";
constexpr const char* kPath = "/brindlecove/onlineConfig";

// Reads the shipped config under the source folder fixed at build time, so the tests don't depend
// on the directory they are started from.
FarmConfig Content() {
    return FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
}

// A fresh process: the start screen is due again, the online settings read nothing yet.
void FreshProcess() {
    // These values are static and outlive a HeadlessRunner, so they must be reset by hand, both
    // between tests and between the two game runs inside the restart test.
    StartPanel::isFirst = true;
    OnlineConfigHelper::configDic().clear();
    MainThread::Clear();
}

// Prepares the save before the scene is built. It writes through PlayerPrefs and not through the
// runner's own store, so it also works when the test has installed a store itself. The builder
// keeps a reference to `config`, which therefore has to outlive the runner.
void LoadFarm(HeadlessRunner& run, const FarmConfig& config) {
    PlayerPrefs::SetInt("PrivacyFirstNeedShow", 0);
    HeardTheTutorial();
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
}

// Runs frames (with a little real time between them) until the fetch is over.
bool RunUntilFetched(HeadlessRunner& run) {
    // The limit is wall-clock time, not game time: the reply comes from a real server, and
    // headless frames can run far faster than it answers.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
        run.RunFrame();
        // A missing helper counts as not finished, so the loop goes on until a helper exists and
        // its fetch has ended. The result says only that the fetch is over; the caller checks what
        // it brought.
        if (OnlineConfigHelper::Instance() != nullptr &&
            !OnlineConfigHelper::Instance()->IsFetching()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Touches an element where it is on screen (in a headless run the overlay canvas's world
// units are screen pixels).
void Touch(HeadlessRunner& run, GameObject& go) {
    // The layout is brought up to date first, because a position read before that could be stale
    // and the tap would miss the element.
    Canvas::ForceUpdateCanvases();
    const glm::vec3 p = go.transform().position();
    run.Tap({p.x, p.y});
    run.RunFrames(3);
}

void PressStart(HeadlessRunner& run) {
    // The button may be under any root, so each root is searched and the first match is tapped.
    // The 30 frames afterwards let the start screen's reaction play out before the caller touches
    // the farm.
    for (Transform* root : run.scene().roots()) {
        if (GameObject* start = FindIn(*root, ScreenBuilder::kStartButton)) {
            Touch(run, *start);
            run.RunFrames(30);
            return;
        }
    }
    ADD_FAILURE() << "no start button";
}

// Presses the unlock button in the field's own pane, as a player would. A failed ASSERT here
// leaves only this helper, not the test, so the callers check for themselves that the field has
// opened.
void TapUnlock(HeadlessRunner& run, int id) {
    FieldUnit& field = *FieldGroupManager::Instance()->unitList.at(static_cast<std::size_t>(id));
    auto& pane = static_cast<FieldPaneUnit&>(*field.paneUnit.Get());
    GameObject* button = FindIn(pane.lockPane->transform(), "unlockButton");
    ASSERT_NE(button, nullptr);
    Touch(run, *button);
}

// Both kind and name must match, so a start record, whose name holds the app key, is never counted
// as an event.
int CountEvents(const std::vector<AnalyticsRecord>& records, const std::string& id) {
    int n = 0;
    for (const AnalyticsRecord& r : records) {
        n += r.kind == AnalyticsRecord::kEvent && r.name == id ? 1 : 0;
    }
    return n;
}

class OnlineServicesScene : public ::testing::Test {
protected:
    void SetUp() override { FreshProcess(); }
    // Runs even after a failed ASSERT in the test body, so neither settings read from a reply nor
    // a loopback URL reaches the next test.
    void TearDown() override {
        OnlineConfigHelper::configDic().clear();
        VelmoraConfig::Reset();
    }
    // As a fixture member it outlives the runners, which are local to the test bodies and whose
    // scene builders refer to it.
    FarmConfig config = Content();
};

}  // namespace

TEST_F(OnlineServicesScene, TheFarmFetchesItsOnlineSettingsAtStartAndStartsAnalytics) {
    HeadlessRunner run;
    LoadFarm(run, config);
    // Fatal on purpose, since the next line indexes the first request.
    ASSERT_EQ(run.web().requests().size(), 1u) << "the fetch begins as the scene is built";
    EXPECT_EQ(run.web().requests()[0].url, VelmoraConfig::onlineConfigURL());
    EXPECT_EQ(run.analytics().StartCount(), 1);
    EXPECT_EQ(run.analytics().records()[0].name, VelmoraConfig::analyticsAppKey());
    EXPECT_EQ(run.analytics().records()[0].label, VelmoraConfig::analyticsChannel());

    run.RunFrames(60);
    EXPECT_EQ(OnlineConfigHelper::GetIntValue(kIdle, 180), 180) << "nothing read yet";
    // The request has been pending for 60 frames by now. Setting the reply answers it, and a
    // single frame is enough for the value to reach both the settings map and the save.
    run.web().SetReply(ScriptedWeb::Reply::Answer("NoTouchFullScreenTime:300\r\n"));
    run.RunFrame();
    EXPECT_EQ(OnlineConfigHelper::GetIntValue(kIdle, 180), 300);
    EXPECT_EQ(run.store().GetString(OnlineConfigHelper::kStoredKey, ""),
              "NoTouchFullScreenTime:300\r\n");

    // A new farm cycle reloads the scene: one more fetch and one more start, the map kept.
    run.web().SetReply(ScriptedWeb::Reply::Silent());
    // The second fetch stays unanswered, so the 300 read below can't come from a new reply: it
    // shows that the reload didn't clear the map.
    run.ReloadScene();
    run.RunFrames(5);
    EXPECT_EQ(run.web().requests().size(), 2u);
    EXPECT_EQ(run.analytics().StartCount(), 2);
    EXPECT_EQ(OnlineConfigHelper::GetIntValue(kIdle, 180), 300);
}

TEST_F(OnlineServicesScene, TheFarmFetchesOverHttpsAndPlaysOn) {
    LoopbackHttps server;
    ASSERT_TRUE(server.running());
    server.Serve(kPath, LoopbackHttps::Body("NoTouchFullScreenTime:120\r\n"));
    VelmoraConfig::UseOnlineConfigURL(server.Url(kPath));
    CurlWebClient client(server.ClientOptions());
    // The client is installed before the runner exists, and ownWeb is false so that the runner
    // doesn't put its own scripted web in its place. The inner block ends the runner before the
    // client is taken out again.
    WebClient::Use(&client);
    {
        HeadlessOptions options;
        options.ownWeb = false;
        HeadlessRunner run(options);
        LoadFarm(run, config);
        ASSERT_TRUE(RunUntilFetched(run));
        EXPECT_EQ(server.HitCount(kPath), 1);
        EXPECT_EQ(OnlineConfigHelper::GetIntValue(kIdle, 180), 120);
        EXPECT_EQ(run.store().GetString(OnlineConfigHelper::kStoredKey, ""),
                  "NoTouchFullScreenTime:120\r\n");
        // The frame count must grow by exactly 120, one for each RunFrame, which shows that the
        // game goes on normally after a real fetch.
        const int frame = Time::frameCount();
        run.RunFrames(120);
        EXPECT_EQ(Time::frameCount(), frame + 120);
        EXPECT_EQ(FieldGroupManager::Instance()->unitList.size(), 9u);
    }
    WebClient::Use(nullptr);
}

TEST_F(OnlineServicesScene, QuittingWhileTheFetchIsInFlightNeitherHangsNorCrashes) {
    LoopbackHttps server;
    ASSERT_TRUE(server.running());
    server.Serve(kPath, LoopbackHttps::Silent());
    VelmoraConfig::UseOnlineConfigURL(server.Url(kPath));
    // The request's time-out out of reach: waiting for the fetch would never end (and ctest's
    // time-out would fail the test); only dropping it lets the game quit.
    CurlWebClient::Options clientOptions = server.ClientOptions();
    clientOptions.totalTimeoutMs = 24L * 3600 * 1000;
    auto client = std::make_unique<CurlWebClient>(clientOptions);
    WebClient::Use(client.get());
    {
        HeadlessOptions options;
        options.ownWeb = false;
        HeadlessRunner run(options);
        LoadFarm(run, config);
        ASSERT_TRUE(server.WaitForHits(kPath, 1));
        run.RunFrames(10);
        ASSERT_TRUE(OnlineConfigHelper::Instance()->IsFetching());
    }  // the game quits: the scene goes with its fetch
    WebClient::Use(nullptr);
    client.reset();  // then the launcher stops the web client
    EXPECT_EQ(MainThread::Deliver(), 0);
}

TEST_F(OnlineServicesScene, TheOutboxKeepsReportsAcrossARestartAndAFieldIsReportedOnceForGood) {
    const testsupport::TempFolder folder("velmora-farm-outbox");
    ASSERT_FALSE(folder.path.empty());
    OutboxAnalytics::Options analyticsOptions;
    analyticsOptions.outboxPath = folder.File("analytics.db");
    analyticsOptions.upload.url = VelmoraConfig::analyticsUploadURL();
    MemoryStore save;  // the same save for both runs
    HeadlessOptions options;
    options.ownStore = false;
    options.ownAnalytics = false;
    PlayerPrefs::Use(&save);
    {
        OutboxAnalytics analytics(analyticsOptions);
        AnalyticsService::Use(&analytics);
        HeadlessRunner run(options);
        LoadFarm(run, config);
        run.RunFrames(2);
        PressStart(run);
        TapUnlock(run, 0);  // the first field is free
        ASSERT_TRUE(FieldGroupManager::Instance()->fieldDataList[0].IsOpen());
        run.engine().Shutdown();
        AnalyticsService::Use(nullptr);
    }
    FreshProcess();
    {
        OutboxAnalytics analytics(analyticsOptions);  // the game starts again
        AnalyticsService::Use(&analytics);
        HeadlessRunner run(options);
        LoadFarm(run, config);
        run.RunFrames(2);
        PressStart(run);
        // As after a sale: the field is locked again and bought again.
        FieldUnit& field = *FieldGroupManager::Instance()->unitList.at(0);
        field.fieldData->SetIsOpen(false);
        field.Reflash();
        TapUnlock(run, 0);
        ASSERT_TRUE(field.fieldData->IsOpen());
        run.engine().Shutdown();
        AnalyticsService::Use(nullptr);

        const auto records = analytics.outbox().Oldest(100);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].kind, "start");
        EXPECT_EQ(records[1].name, "UnlockField");
        EXPECT_EQ(records[1].label, "1");
        EXPECT_EQ(records[2].kind, "start");
        EXPECT_EQ(CountEvents(records, "UnlockField"), 1);
        EXPECT_EQ(save.GetInt("UnlockField0", 0), 1);
        EXPECT_EQ(analytics.uploader().BatchesDelivered() + analytics.uploader().BatchesFailed(), 0)
            << "uploading is off: nothing was sent";
    }
    PlayerPrefs::Use(nullptr);
}
