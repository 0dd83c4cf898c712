// The analytics outbox on the device: records kept in order across restarts, the bound, and
// files that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/engine/LogCapture.h"
#include "support/TempFolder.h"

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

class Folder : public testsupport::TempFolder {
public:
    Folder() : testsupport::TempFolder("velmora-outbox") {}
    std::string File(const std::string& name = AnalyticsOutbox::kFileName) const {
        return path + "/" + name;
    }
    int CountStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& item : fs::directory_iterator(path)) {
            n += item.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

AnalyticsRecord Event(const std::string& id, const std::string& label, std::int64_t time = 0) {
    AnalyticsRecord r;
    r.kind = AnalyticsRecord::kEvent;
    r.name = id;
    r.label = label;
    r.timeMs = time;
    return r;
}

void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(AnalyticsOutboxTest, RecordsAreKeptInOrderAcrossARestartUntilRemoved) {
    Folder folder;
    {
        AnalyticsOutbox outbox(folder.File());
        EXPECT_TRUE(outbox.IsPersistent());
        for (int i = 1; i <= 5; ++i) {
            AnalyticsRecord r = Event("SellAll", std::to_string(i), 1000 + i);
            ASSERT_TRUE(outbox.Append(r));
            EXPECT_EQ(r.seq, i);
        }
        outbox.RemoveThrough(2);
        EXPECT_EQ(outbox.Count(), 3u);
    }
    AnalyticsOutbox reopened(folder.File());
    EXPECT_EQ(reopened.Count(), 3u);
    const auto records = reopened.Oldest(10);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].seq, 3);
    EXPECT_EQ(records[0].kind, "event");
    EXPECT_EQ(records[0].name, "SellAll");
    EXPECT_EQ(records[0].label, "3");
    EXPECT_EQ(records[0].timeMs, 1003);
    EXPECT_EQ(records[2].label, "5");
    EXPECT_EQ(reopened.Oldest(2).size(), 2u);
    // Numbers are never given out twice, also after the newest records were removed.
    reopened.RemoveThrough(5);
    AnalyticsRecord next = Event("VideoNPC", "1");
    reopened.Append(next);
    EXPECT_EQ(next.seq, 6);
    EXPECT_EQ(reopened.Count(), 1u);
}

TEST(AnalyticsOutboxTest, PastTenThousandRecordsTheOldestAreDroppedAlsoAfterARestart) {
    Folder folder;
    {
        AnalyticsOutbox outbox(folder.File());
        ASSERT_EQ(outbox.capacity(), 10'000u);
        for (int i = 1; i <= 10'050; ++i) {
            AnalyticsRecord r = Event("NoTouchShowFullScreenAD", std::to_string(i));
            ASSERT_TRUE(outbox.Append(r));
        }
        EXPECT_EQ(outbox.Count(), 10'000u);
        EXPECT_EQ(outbox.Dropped(), 50);
        EXPECT_EQ(outbox.Oldest(1).at(0).label, "51");
    }
    AnalyticsOutbox reopened(folder.File());
    EXPECT_EQ(reopened.Count(), 10'000u);
    AnalyticsRecord r = Event("SellAll", "1");
    reopened.Append(r);
    EXPECT_EQ(reopened.Count(), 10'000u);
    EXPECT_EQ(reopened.Oldest(1).at(0).label, "52");
    // A file left with more records (a larger bound) is cut to the bound when opened.
    {
        AnalyticsOutbox smaller(folder.File(), 100);
        EXPECT_EQ(smaller.Count(), 100u);
    }
}

TEST(AnalyticsOutboxTest, FilesThatCannotBeUsedNeverStopTheRecords) {
    LogCapture log;
    {
        // Not a database at all: moved aside, a fresh outbox begun.
        Folder folder;
        std::ofstream(folder.File()) << "this is not a database, just some text\n";
        AnalyticsOutbox outbox(folder.File());
        EXPECT_TRUE(outbox.IsPersistent());
        EXPECT_EQ(folder.CountStartingWith("analytics.db.broken-"), 1);
        AnalyticsRecord r = Event("SellAll", "1");
        EXPECT_TRUE(outbox.Append(r));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be used"));
    }
    {
        // A database whose outbox table is not ours: moved aside as well.
        Folder folder;
        Sql(folder.File(), "CREATE TABLE outbox(x TEXT)");
        AnalyticsOutbox outbox(folder.File());
        EXPECT_TRUE(outbox.IsPersistent());
        EXPECT_EQ(folder.CountStartingWith("analytics.db.broken-"), 1);
    }
    {
        // From a newer game: left as it is, this run keeps its records in memory.
        Folder folder;
        Sql(folder.File(), "PRAGMA user_version=7");
        AnalyticsOutbox outbox(folder.File());
        EXPECT_FALSE(outbox.IsPersistent());
        EXPECT_EQ(folder.CountStartingWith("analytics.db.broken-"), 0);
        AnalyticsRecord r = Event("SellAll", "1");
        EXPECT_TRUE(outbox.Append(r));
        EXPECT_EQ(outbox.Count(), 1u);
        EXPECT_TRUE(log.Contains("newer version"));
    }
    {
        // A folder that does not exist: memory only.
        AnalyticsOutbox outbox("/nonexistent-velmora-folder/analytics.db");
        EXPECT_FALSE(outbox.IsPersistent());
        AnalyticsRecord r = Event("SellAll", "1");
        EXPECT_TRUE(outbox.Append(r));
        EXPECT_EQ(outbox.Oldest(5).size(), 1u);
    }
    {
        // A hand-edited row with values of the wrong kind reads without harm.
        Folder folder;
        { AnalyticsOutbox create(folder.File()); }
        Sql(folder.File(),
            "INSERT INTO outbox(time_ms, kind, name, label) VALUES('soon', 'event', 'A', x'FF')");
        AnalyticsOutbox outbox(folder.File());
        const auto records = outbox.Oldest(5);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, "A");
        EXPECT_EQ(records[0].timeMs, 0);
        EXPECT_EQ(records[0].label, "\xff");
    }
}
