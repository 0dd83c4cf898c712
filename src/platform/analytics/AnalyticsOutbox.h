#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecord.h"

struct sqlite3;
struct sqlite3_stmt;

// The records analytics keeps on the device until they are uploaded: one SQLite file beside
// the save (analytics.db), table
//   outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER, kind TEXT, name TEXT, label
//   TEXT)
// Every record is committed as it is appended, so it survives a kill or a restart. The outbox
// holds at most `capacity` records: past that the oldest are dropped.
//
// A file that is damaged or is not an outbox is moved aside (analytics.db.broken-<time>) and
// a fresh outbox begun; one that cannot be opened at all (a read-only folder) or comes from a
// newer game leaves the file alone and keeps this run's records in memory. Main thread only.
class AnalyticsOutbox {
public:
    static constexpr std::size_t kCapacity = 10'000;
    static constexpr const char* kFileName = "analytics.db";
    static constexpr int kSchemaVersion = 1;

    // An empty path keeps the outbox in memory.
    explicit AnalyticsOutbox(std::string path, std::size_t capacity = kCapacity);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Stores the record and sets its seq; false (logged) when it could not be stored.
    bool Append(AnalyticsRecord& record);
    // Up to `count` records, the oldest first.
    std::vector<AnalyticsRecord> Oldest(std::size_t count);
    // Removes every record up to and including seq (a batch that was delivered).
    void RemoveThrough(std::int64_t seq);

    std::size_t Count() const { return count_; }
    std::size_t capacity() const { return capacity_; }
    // Records dropped for the bound since the outbox was opened.
    std::int64_t Dropped() const { return dropped_; }
    // A file holds the records (false: memory only for this run).
    bool IsPersistent() const { return persistent_; }
    const std::string& path() const { return path_; }

private:
    bool OpenFile(std::string& why, bool& damaged);
    bool Prepare();
    void OpenMemory();
    void Close();
    void Trim();
    void Failed(const std::string& what);

    std::string path_;
    std::size_t capacity_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* oldest_ = nullptr;
    sqlite3_stmt* removeThrough_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    std::size_t count_ = 0;
    std::int64_t dropped_ = 0;
    bool persistent_ = false;
    bool failing_ = false;  // the last write failed (logged once until one succeeds)
};
