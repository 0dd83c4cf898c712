/*
 * Keeps records in one SQLite table through four prepared statements that the public methods
 * share. The constructor opens the file, or begins a fresh one after moving a damaged one aside,
 * or falls back to memory; each of these paths starts from a Close that clears the last attempt,
 * or from a new object. count_ mirrors the number of rows, so the bound is checked without a
 * query, and each insert or delete has to keep it in step. Where no database could be opened the
 * statements stay null, and the public methods then do nothing.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/SaveFolder.h"

namespace {

constexpr const char* kTag = "analytics";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a query, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // A NULL value reads as empty text; a query without a row leaves out as it was and still
        // succeeds.
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Copies the text, because SQLite's pointer is good only until the statement is stepped or reset
// again.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

// A capacity of 0 becomes 1, so the newest record always has a place.
AnalyticsOutbox::AnalyticsOutbox(std::string path, std::size_t capacity)
    : path_(std::move(path)), capacity_(std::max<std::size_t>(1, capacity)) {
    if (path_.empty()) {
        OpenMemory();
        return;
    }
    std::string why;
    bool damaged = false;
    if (OpenFile(why, damaged)) {
        persistent_ = true;
        return;
    }
    // A failed OpenFile leaves its handle open; it is released before the file is renamed.
    Close();
    if (damaged) {
        const std::string kept = SaveFolder::MoveAside(path_);
        Log::Error(kTag, "the outbox " + path_ + " cannot be used (" + why + "); " +
                             (kept.empty() ? "it could not be moved aside"
                                           : "kept as " + kept + ", a fresh one begun"));
        // Only one more attempt is made, and only when the path is free for a new file.
        if (!kept.empty()) {
            std::string again;
            bool stillDamaged = false;
            if (OpenFile(again, stillDamaged)) {
                persistent_ = true;
                return;
            }
            why = again;
            Close();
        }
    }
    Log::Error(kTag, "records are kept in memory for this run: " + why);
    OpenMemory();
}

AnalyticsOutbox::~AnalyticsOutbox() {
    Close();
}

// Sets damaged only where the file itself is at fault, since that is what lets the constructor
// move it aside. On failure the handle and any statements already prepared are left for the caller
// to Close.
bool AnalyticsOutbox::OpenFile(std::string& why, bool& damaged) {
    damaged = false;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite gives no handle when it cannot allocate one, so the message then comes from the
        // code alone.
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        return false;
    }
    sqlite3_busy_timeout(db_, 250);
    std::string check;
    // Opening does not read the file yet; a file that is not a database shows up at this first
    // query.
    if (!QueryText(db_, "PRAGMA quick_check", check)) {
        why = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_);
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    if (check != "ok") {
        why = "damaged: " + check;
        damaged = true;
        return false;
    }
    std::string version;
    if (!QueryText(db_, "PRAGMA user_version", version)) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // A new file has user_version 0 and passes, as does 1; 2 is refused. This comes before the
    // statements that write, so a newer file keeps its layout.
    if (std::atoi(version.c_str()) > kSchemaVersion) {
        why = "it comes from a newer version of the game";
        return false;
    }
    // With WAL and synchronous NORMAL a commit does not wait for a disk sync, which keeps one
    // commit per record cheap. A killed process loses nothing committed; a power cut may lose the
    // latest commits.
    if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=NORMAL") ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS outbox("
              "seq INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, "
              "kind TEXT NOT NULL, name TEXT NOT NULL, label TEXT NOT NULL)") ||
        !Exec(db_, "PRAGMA user_version=1")) {
        why = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_);
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    if (!Prepare()) {
        // A table of that name with other columns: not an outbox of ours.
        why = std::string("not an outbox: ") + sqlite3_errmsg(db_);
        damaged = true;
        return false;
    }
    std::string count;
    if (!QueryText(db_, "SELECT count(*) FROM outbox", count)) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // Trim needs both this count and the statements from Prepare. With 12,000 rows and a capacity
    // of 10,000 it drops the oldest 2,000.
    count_ = static_cast<std::size_t>(std::max(0LL, std::atoll(count.c_str())));
    Trim();  // a file written with a larger bound
    return true;
}

// Stops at the first statement that does not compile; those before it stay set until Close
// finalizes them.
bool AnalyticsOutbox::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    };
    return prepare("INSERT INTO outbox(time_ms, kind, name, label) VALUES(?, ?, ?, ?)", &insert_) &&
           prepare("SELECT seq, time_ms, kind, name, label FROM outbox ORDER BY seq LIMIT ?",
                   &oldest_) &&
           prepare("DELETE FROM outbox WHERE seq <= ?", &removeThrough_) &&
           prepare(
               "DELETE FROM outbox WHERE seq IN "
               "(SELECT seq FROM outbox ORDER BY seq LIMIT ?)",
               &dropOldest_);
}

void AnalyticsOutbox::OpenMemory() {
    Close();
    persistent_ = false;
    count_ = 0;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        !Exec(db_,
              "CREATE TABLE outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT "
              "NULL, kind TEXT NOT NULL, name TEXT NOT NULL, label TEXT NOT NULL)") ||
        !Prepare()) {
        Log::Error(kTag, "no outbox at all: records are not kept");
        Close();
    }
}

// Statements go before the connection, because sqlite3_close refuses while any is left. Finalizing
// null does nothing, so this also suits a half-opened outbox or a second call.
void AnalyticsOutbox::Close() {
    for (sqlite3_stmt** s : {&insert_, &oldest_, &removeThrough_, &dropOldest_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void AnalyticsOutbox::Failed(const std::string& what) {
    if (!failing_) {
        Log::Error(kTag, what + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "no outbox"));
    }
    failing_ = true;
}

// With capacity 3 and 3 rows, 3 + 1 > 3 opens a transaction: the insert makes 4, Trim deletes 1,
// and COMMIT keeps both. Below the bound the insert commits by itself.
bool AnalyticsOutbox::Append(AnalyticsRecord& record) {
    if (insert_ == nullptr) {
        return false;
    }
    // At the bound the insert and the drop of the oldest go in one commit.
    const bool trimming = count_ + 1 > capacity_ && Exec(db_, "BEGIN");
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(insert_);
    sqlite3_bind_int64(insert_, 1, record.timeMs);
    sqlite3_bind_text(insert_, 2, record.kind.data(), static_cast<int>(record.kind.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, record.name.data(), static_cast<int>(record.name.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 4, record.label.data(), static_cast<int>(record.label.size()),
                      SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) {
        Failed("a record could not be kept");
        if (trimming) {
            Exec(db_, "ROLLBACK");
        }
        return false;
    }
    // seq is the table's INTEGER PRIMARY KEY, so the last rowid is the seq just given out.
    record.seq = sqlite3_last_insert_rowid(db_);
    ++count_;
    Trim();
    if (trimming && !Exec(db_, "COMMIT")) {
        Failed("a record could not be kept");
        Exec(db_, "ROLLBACK");
        // Neither the record nor the drop happened: count again from the file.
        std::string count;
        count_ = QueryText(db_, "SELECT count(*) FROM outbox", count)
                     ? static_cast<std::size_t>(std::max(0LL, std::atoll(count.c_str())))
                     : count_;
        return false;
    }
    failing_ = false;
    return true;
}

void AnalyticsOutbox::Trim() {
    if (count_ <= capacity_ || dropOldest_ == nullptr) {
        return;
    }
    const std::size_t excess = count_ - capacity_;
    sqlite3_reset(dropOldest_);
    sqlite3_bind_int64(dropOldest_, 1, static_cast<sqlite3_int64>(excess));
    const int rc = sqlite3_step(dropOldest_);
    sqlite3_reset(dropOldest_);
    if (rc != SQLITE_DONE) {
        Failed("old records could not be dropped");
        return;
    }
    // Counts the rows really deleted; the min keeps the unsigned count_ from wrapping below zero.
    const auto gone = static_cast<std::size_t>(sqlite3_changes(db_));
    count_ -= std::min(gone, count_);
    dropped_ += static_cast<std::int64_t>(gone);
}

// Only reads: the records stay stored until RemoveThrough. A read error ends the loop and returns
// the rows read so far.
std::vector<AnalyticsRecord> AnalyticsOutbox::Oldest(std::size_t count) {
    std::vector<AnalyticsRecord> records;
    if (oldest_ == nullptr || count == 0) {
        return records;
    }
    sqlite3_reset(oldest_);
    sqlite3_bind_int64(oldest_, 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(oldest_) == SQLITE_ROW) {
        AnalyticsRecord r;
        r.seq = sqlite3_column_int64(oldest_, 0);
        r.timeMs = sqlite3_column_int64(oldest_, 1);
        r.kind = ColumnText(oldest_, 2);
        r.name = ColumnText(oldest_, 3);
        r.label = ColumnText(oldest_, 4);
        records.push_back(std::move(r));
    }
    // Ends the read; a SELECT left unfinished would keep its read transaction open.
    sqlite3_reset(oldest_);
    return records;
}

// Deletes by seq rather than by number, as the table may change while a batch is under way. If 1
// to 100 were sent, 1 to 5 trimmed and 101 added meanwhile, 95 rows go and 101 stays.
void AnalyticsOutbox::RemoveThrough(std::int64_t seq) {
    if (removeThrough_ == nullptr) {
        return;
    }
    sqlite3_reset(removeThrough_);
    sqlite3_bind_int64(removeThrough_, 1, seq);
    const int rc = sqlite3_step(removeThrough_);
    sqlite3_reset(removeThrough_);
    if (rc != SQLITE_DONE) {
        Failed("delivered records could not be removed");
        return;
    }
    failing_ = false;
    const auto gone = static_cast<std::size_t>(sqlite3_changes(db_));
    count_ -= std::min(gone, count_);
}
