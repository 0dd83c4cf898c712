// Uploading the outbox over HTTPS to a loopback server: nothing while off, batches of JSON
// while on, removed only after a 2xx, kept and retried later when the server fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/time/Clock.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptedWeb.h"
#include "platform/net/CurlWebClient.h"
#include "platform/net/LoopbackHttps.h"
#include "support/TempFolder.h"

using nettest::LoopbackHttps;

namespace {

// The tests hand this key in through SetIdentity or Start and expect it back as the posted appKey
// or as the name of the stored start record.
constexpr const char* kKey = "5f3c9a1e7b2d4c6a8e0f1b3d";

// Requests are real, through the curl client to a loopback server, but the uploader's retry waits
// run on the made-up time in now. A wait of 60 seconds therefore passes by adding 60 to now, while
// the transfers themselves still need real milliseconds.
class UploaderTest : public ::testing::Test {
protected:
    // The main-thread queue is emptied first, so a delivery left over from an earlier test cannot
    // run in this one. The 200 reply is only the default: a test that serves /upload again
    // replaces it.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        MainThread::Clear();
        WebClient::Use(&client);
        server.Serve("/upload", LoopbackHttps::Body("{}", 200));
    }
    // The installed pointer refers to a member of the fixture, so it is taken back before the
    // members are destroyed.
    void TearDown() override { WebClient::Use(nullptr); }

    // With a batch size of 3, seven records make batches of 3, 3 and 1. The clock callback holds
    // the fixture's this pointer, so advancing now is seen by an uploader already built.
    AnalyticsUploader::Options Options() {
        AnalyticsUploader::Options o;
        o.url = server.Url("/upload");
        o.batchSize = 3;
        o.clock = [this] { return now; };
        return o;
    }
    // Numbering goes on across calls within a test: the first record gets label "1" and a time
    // ending in 001, and a later call continues from there. This lets a test tell from a label
    // which record arrived.
    void Add(AnalyticsOutbox& outbox, int count) {
        for (int i = 0; i < count; ++i) {
            AnalyticsRecord r;
            r.kind = AnalyticsRecord::kEvent;
            r.name = "SellAll";
            r.label = std::to_string(++added);
            r.timeMs = 1'700'000'000'000 + added;
            outbox.Append(r);
        }
    }
    // Runs the main-thread queue until nothing is in flight (real time, bounded).
    static bool Settle(const AnalyticsUploader& uploader) {
        // Gives up after 15,000 sleeps of at least a millisecond, so a stuck transfer fails the
        // test after some 15 seconds instead of hanging it.
        for (int i = 0; i < 15'000; ++i) {
            // The transfer's outcome reaches the uploader through this queue, so it is delivered
            // before looking at InFlight. One call covers several batches only because the next
            // batch is already in flight when the delivery of the last one returns.
            MainThread::Deliver();
            if (!uploader.InFlight()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Gives the bodies in the order of the server's hits. Refused attempts count as well, so the
    // size is the number of tries and not of deliveries.
    std::vector<nlohmann::json> Posted() const {
        std::vector<nlohmann::json> batches;
        for (const auto& hit : server.Hits()) {
            if (hit.path == "/upload") {
                EXPECT_EQ(hit.method, "POST");
                EXPECT_EQ(hit.contentType, "application/json");
                batches.push_back(nlohmann::json::parse(hit.body));
            }
        }
        return batches;
    }

    // The client's options come from the server, so the server must be declared first. Members are
    // destroyed in reverse, which also ends the client before its server.
    LoopbackHttps server;
    CurlWebClient client{server.ClientOptions()};
    double now = 1000.0;
    int added = 0;
};

}  // namespace

TEST_F(UploaderTest, NothingLeavesTheDeviceWhileUploadingIsOff) {
    AnalyticsOutbox outbox("");
    AnalyticsUploader uploader(outbox, Options());
    EXPECT_FALSE(uploader.enabled());
    Add(outbox, 7);
    uploader.Poke();
    EXPECT_FALSE(uploader.InFlight());
    // Runs whatever Poke might have queued, so that the empty hit list below does not just mean
    // work still waiting.
    MainThread::Deliver();
    EXPECT_TRUE(server.Hits().empty());
    EXPECT_EQ(outbox.Count(), 7u);
}

TEST_F(UploaderTest, OnTheRecordsGoInBatchesAndLeaveTheOutboxOnlyOnceDelivered) {
    AnalyticsOutbox outbox("");
    AnalyticsUploader uploader(outbox, Options());
    uploader.SetIdentity(kKey, "AppStore");
    Add(outbox, 7);
    // Switching on is enough to start sending what was stored before; no Poke follows.
    uploader.SetEnabled(true);
    ASSERT_TRUE(Settle(uploader));
    EXPECT_EQ(outbox.Count(), 0u);
    EXPECT_EQ(uploader.BatchesDelivered(), 3);

    const auto batches = Posted();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]["appKey"], kKey);
    EXPECT_EQ(batches[0]["channel"], "AppStore");
    ASSERT_EQ(batches[0]["records"].size(), 3u);
    EXPECT_EQ(batches[0]["records"][0]["seq"], 1);
    EXPECT_EQ(batches[0]["records"][0]["kind"], "event");
    EXPECT_EQ(batches[0]["records"][0]["name"], "SellAll");
    EXPECT_EQ(batches[0]["records"][0]["label"], "1");
    EXPECT_EQ(batches[0]["records"][0]["time"], 1'700'000'000'001);
    // Seven records less two full batches leave one, the record labelled "7".
    EXPECT_EQ(batches[2]["records"].size(), 1u);
    EXPECT_EQ(batches[2]["records"][0]["label"], "7");
}

TEST_F(UploaderTest, AFailedBatchStaysAndIsTriedAgainLaterWaitingLongerEachTime) {
    server.Serve("/upload", LoopbackHttps::Body("busy", 500));
    AnalyticsOutbox outbox("");
    AnalyticsUploader uploader(outbox, Options());
    Add(outbox, 2);
    uploader.SetEnabled(true);
    ASSERT_TRUE(Settle(uploader));
    EXPECT_EQ(outbox.Count(), 2u);
    EXPECT_EQ(uploader.BatchesFailed(), 1);
    // The first failure sets a wait of 60 seconds: 1000 + 60 gives 1060.
    EXPECT_DOUBLE_EQ(uploader.NextTry(), now + 60.0);

    // A new record before the wait is over sends nothing.
    Add(outbox, 1);
    // At 1059 the wait has a second left, and neither the new record nor the Poke cuts it short.
    now += 59.0;
    uploader.Poke();
    EXPECT_FALSE(uploader.InFlight());
    // At exactly 1060 the batch is due: the end of the wait counts as over.
    now += 1.0;
    uploader.Poke();
    ASSERT_TRUE(Settle(uploader));
    EXPECT_EQ(uploader.BatchesFailed(), 2);
    // The second failure in a row doubles the wait, from 1060 to 1180.
    EXPECT_DOUBLE_EQ(uploader.NextTry(), now + 120.0);
    EXPECT_EQ(outbox.Count(), 3u);

    // The server is back: the batch goes and only then leaves the outbox.
    server.Serve("/upload", LoopbackHttps::Body("", 204));
    now += 120.0;
    uploader.Poke();
    ASSERT_TRUE(Settle(uploader));
    EXPECT_EQ(outbox.Count(), 0u);
    // The two old records and the new one fit one batch of three, so a single delivery empties the
    // outbox. A 204 without a body counts as success just as a 200 does.
    EXPECT_EQ(uploader.BatchesDelivered(), 1);
    // Two tries answered with 500 and one with 204.
    EXPECT_EQ(Posted().size(), 3u);
}

TEST_F(UploaderTest, AFailedBatchIsTriedAgainByItselfOnceItsWaitIsOver) {
    server.Serve("/upload", LoopbackHttps::Body("busy", 500));
    HeadlessOptions runOptions;  // a frame loop, on the test's real web client
    // The runner must not bring its own web client here, or the requests would not reach the
    // loopback server.
    runOptions.ownWeb = false;
    runOptions.ownAnalytics = false;
    HeadlessRunner run(runOptions);
    AnalyticsOutbox outbox("");
    AnalyticsUploader uploader(outbox, Options());
    Add(outbox, 2);
    uploader.SetEnabled(true);
    // Each frame is followed by a short real sleep, which gives the transfer time to progress
    // between frames. Nothing in this test calls Poke, so the retry has to come from the running
    // frames.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            run.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // Stops at the first frame after which the condition holds. The final call to done tells
    // success from running out of frames.
    auto frameUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 15'000 && !done(); ++i) {
            frames(1);
        }
        return done();
    };
    ASSERT_TRUE(frameUntil([&] { return uploader.BatchesFailed() == 1; }));
    // Changed only after the failure has been counted, so the first try surely met the 500.
    server.Serve("/upload", LoopbackHttps::Body("", 204));

    // An hour of quiet play: no new record, no switch, no restart.
    now += 59.0;
    // Twenty frames at 1059, one second before the retry is due at 1060.
    frames(20);
    EXPECT_EQ(Posted().size(), 1u) << "tried again before its wait was over";
    now += 1.0;
    ASSERT_TRUE(frameUntil([&] { return uploader.BatchesDelivered() == 1; }));
    EXPECT_EQ(outbox.Count(), 0u);
    EXPECT_EQ(Posted().size(), 2u);
    now += 3600.0;
    frames(20);
    EXPECT_EQ(Posted().size(), 2u) << "nothing left to send, nothing sent";
}

TEST_F(UploaderTest, UnderAScriptedWebTheOutboxSendsNothingAndKeepsEveryRecord) {
    OutboxAnalytics::Options options;
    options.upload = Options();
    OutboxAnalytics analytics(options);
    AnalyticsService::Use(&analytics);
    analytics.Event("SellAll", "1");
    analytics.Event("SellAll", "2");
    {
        HeadlessOptions runOptions;  // the web is the run's stand-in, the analytics the game's
        runOptions.ownAnalytics = false;
        HeadlessRunner run(runOptions);
        run.web().SetReply(ScriptedWeb::Reply::Answer("{}"));  // a script's `net answer {}`
        analytics.SetUploadEnabled(true);                      // the player allows uploads
        analytics.Event("VideoNPC", "1");
        run.RunFrames(10);
        EXPECT_TRUE(run.web().requests().empty()) << "a batch went to the stand-in";
        // Two events from before the run and one made during it, all kept although uploading is
        // on.
        EXPECT_EQ(analytics.outbox().Count(), 3u);
        EXPECT_EQ(analytics.uploader().BatchesDelivered(), 0);
    }
    // After the run the game's own web carries them, as the player allowed.
    analytics.uploader().Poke();
    ASSERT_TRUE(Settle(analytics.uploader()));
    EXPECT_EQ(analytics.outbox().Count(), 0u);
    EXPECT_EQ(Posted().size(), 1u);
    // The service is a local of this test, so the installed pointer is cleared before it goes.
    AnalyticsService::Use(nullptr);
}

TEST_F(UploaderTest, SwitchedOffWhileABatchIsInFlightTheBatchStays) {
    server.Serve("/upload", LoopbackHttps::Silent());
    AnalyticsOutbox outbox("");
    AnalyticsUploader uploader(outbox, Options());
    Add(outbox, 2);
    uploader.SetEnabled(true);
    // Waits until the request has reached the server, so that switching off really meets a
    // transfer under way and not one still to start.
    ASSERT_TRUE(server.WaitForHits("/upload", 1));
    EXPECT_TRUE(uploader.InFlight());
    uploader.SetEnabled(false);
    // The uploader forgets the batch at once, without waiting for the client to finish the
    // transfer.
    EXPECT_FALSE(uploader.InFlight());
    // The server now accepts the batch: an answer that still reached the uploader would take
    // the records out of the outbox.
    server.Serve("/upload", LoopbackHttps::Body("{}", 200));
    server.Release();
    // Once the client has let go of the transfer, whatever it had to give is queued.
    for (int i = 0; i < 15'000 && client.InFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(client.InFlight(), 0);
    // Must come after the client has gone idle: an answer queued later would be missed, and the
    // checks below would prove nothing.
    MainThread::Deliver();
    EXPECT_EQ(outbox.Count(), 2u);
    EXPECT_EQ(uploader.BatchesDelivered(), 0);
}

TEST_F(UploaderTest, TheShippedServiceKeepsReportsAcrossARestartAndUploadsWhenAllowed) {
    const testsupport::TempFolder folder("velmora-analytics");
    ASSERT_FALSE(folder.path.empty());
    const std::string path = folder.File("analytics.db");
    HeadlessOptions runOptions;
    runOptions.ownWeb = false;
    runOptions.ownAnalytics = false;
    HeadlessRunner run(runOptions);  // its wall clock stamps the records
    OutboxAnalytics::Options options;
    options.outboxPath = path;
    options.upload = Options();
    {
        OutboxAnalytics analytics(options);
        analytics.Start(kKey, "AppStore");
        analytics.Event("SellAll", "1");
        analytics.StartLevel("farm");
        analytics.FinishLevel("farm");
        analytics.FailLevel("farm");
        // Start stores a record of its own, which with the event and the three level reports makes
        // five.
        EXPECT_EQ(analytics.outbox().Count(), 5u);
    }
    EXPECT_TRUE(server.Hits().empty());
    {
        // The first service has gone out of scope, so these records can only come from the file at
        // the same path.
        OutboxAnalytics analytics(options);
        const auto kept = analytics.outbox().Oldest(10);
        ASSERT_EQ(kept.size(), 5u);
        EXPECT_EQ(kept[0].kind, "start");
        EXPECT_EQ(kept[0].name, kKey);
        EXPECT_EQ(kept[0].label, "AppStore");
        // No frame is run between stamping and reading, so the runner's clock must still show the
        // same millisecond.
        EXPECT_EQ(kept[0].timeMs, Clock::UtcNowMilliseconds());
        EXPECT_EQ(kept[2].kind, "level_start");
        EXPECT_EQ(kept[3].kind, "level_finish");
        EXPECT_EQ(kept[4].kind, "level_fail");
        EXPECT_EQ(kept[4].name, "farm");

        // Adds a sixth record behind the five kept ones.
        analytics.Start(kKey, "AppStore");
        analytics.SetUploadEnabled(true);
        ASSERT_TRUE(Settle(analytics.uploader()));
        EXPECT_EQ(analytics.outbox().Count(), 0u);
        EXPECT_EQ(Posted().size(), 2u);  // six records in batches of three
    }
}
