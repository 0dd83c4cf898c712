#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/store/SaveFolder.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','text')), value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// The common write: a key that exists with the same kind. It leaves kind alone, so SQLite need
// not check the kind constraint nor keep a statement journal for it: ~5 times cheaper than
// the upsert, which serves new keys and changes of kind.
constexpr const char* kUpdate = "UPDATE prefs SET value = ?3 WHERE key = ?1 AND kind = ?2";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Doubles from here up round to an infinite float (halfway between FLT_MAX and 2^128).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// Indexed by SqliteStore's Kind.
constexpr std::string_view kKindNames[] = {"int", "float", "text", "?"};

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Describe(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The first column of the first row of sql, as text. rc gets the failing code.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

enum class Verdict { Good, Busy, Bad };

// Whether db holds a save this game can use: sound on disk (quick_check), a schema no newer
// than ours, a prefs table with the three columns. Reads only.
Verdict CheckSave(sqlite3* db, int& version, std::string& why) {
    std::string text;
    int rc = SQLITE_OK;
    if (!QueryText(db, "PRAGMA quick_check", text, rc)) {
        why = "quick_check failed: " + Describe(db);
        return IsBusy(rc) ? Verdict::Busy : Verdict::Bad;
    }
    if (text != "ok") {
        why = "quick_check found damage: " + text;
        return Verdict::Bad;
    }
    if (!QueryText(db, "PRAGMA user_version", text, rc)) {
        why = "cannot read the schema version: " + Describe(db);
        return IsBusy(rc) ? Verdict::Busy : Verdict::Bad;
    }
    version = std::atoi(text.c_str());
    if (version > SqliteStore::kSchemaVersion) {
        why = "written by a newer version of the game (schema " + text + ", this game knows " +
              std::to_string(SqliteStore::kSchemaVersion) + ")";
        return Verdict::Bad;
    }
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    sqlite3_finalize(select);
    if (rc != SQLITE_OK) {
        // A zero-byte file opens as an empty database and lands here too.
        why = "not a save of this game: " + Describe(db);
        return IsBusy(rc) ? Verdict::Busy : Verdict::Bad;
    }
    return Verdict::Good;
}

// Copies the whole database from into a new file at toPath with SQLite's backup API, as a
// self-contained file (rollback journal, no -wal needed to read it), and checks the copy.
bool CopyDatabase(sqlite3* from, const std::string& toPath, std::string& why) {
    SaveFolder::Remove(toPath);
    SaveFolder::Remove(toPath + "-journal");
    sqlite3* to = nullptr;
    bool ok = sqlite3_open_v2(toPath.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    std::string check;
    int rc = SQLITE_OK;
    ok = ok && Exec(to, "PRAGMA journal_mode=DELETE") &&
         QueryText(to, "PRAGMA quick_check", check, rc) && check == "ok";
    if (!ok) {
        why = Describe(to);
    }
    sqlite3_close(to);
    if (!ok) {
        SaveFolder::Remove(toPath);
    }
    return ok;
}

// A float stored as the double of its shortest decimal form, so the sqlite3 tool shows
// 0.02 and not 0.0199999995529652; the same float comes back either way.
double StoredFloat(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    auto read = std::from_chars(text, written.ptr, shortest);
    if (written.ec == std::errc{} && read.ec == std::errc{} &&
        static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Why a stored value of this SQLite type does not fit its kind.
const char* WrongType(int type) {
    switch (type) {
        case SQLITE_TEXT:
            return "holds text where a number is expected";
        case SQLITE_FLOAT:
            return "holds a real number where an integer is expected";
        case SQLITE_NULL:
            return "holds no value (NULL)";
        default:
            return "holds binary data";
    }
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

// The open save: the handle and the statements prepared once for the life of the store.
struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::string error;  // the last failing step's message

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() {
        for (sqlite3_stmt* statement : {update, upsert, erase, begin, commit, rollback}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);  // the last connection: checkpoints and removes the WAL
    }

    bool PrepareStatements() {
        auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
            return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                      nullptr) == SQLITE_OK;
        };
        return prepare(kUpdate, update) && prepare(kUpsert, upsert) && prepare(kDelete, erase) &&
               prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", commit) &&
               prepare("ROLLBACK", rollback);
    }

    // Binds ?1 key, ?2 kind, ?3 value, without copies: the entry outlives the step.
    static void BindRow(sqlite3_stmt* statement, const std::string& key, const Entry& entry) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string_view kind = kKindNames[static_cast<size_t>(entry.kind)];
        sqlite3_bind_text(statement, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
        switch (entry.kind) {
            case Kind::Int:
                sqlite3_bind_int64(statement, 3, entry.intValue);
                break;
            case Kind::Float:
                sqlite3_bind_double(statement, 3, StoredFloat(entry.floatValue));
                break;
            case Kind::Text:
            case Kind::Unknown:  // never dirty: only written entries are
                sqlite3_bind_text(statement, 3, entry.text.data(),
                                  static_cast<int>(entry.text.size()), SQLITE_STATIC);
                break;
        }
    }

    bool Step(sqlite3_stmt* statement) {
        bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done) {
            error = Describe(db);
        }
        sqlite3_reset(statement);
        return done;
    }
};

SqliteStore::SqliteStore(Options storeOptions) : options(std::move(storeOptions)) {
    log.SetSink(options.log);
    if (!options.clock) {
        options.clock = SteadySeconds;
    }
    options.backupsKept = std::clamp(options.backupsKept, 1, 9);
    dirty.reserve(64);
    Open();
}

SqliteStore::~SqliteStore() {
    Close();
}

// ---- start-up ----------------------------------------------------------------------------

void SqliteStore::Open() {
    const std::string& path = options.path;
    if (SaveFolder::Exists(path)) {
        std::string why;
        OpenResult result = OpenSave(why);
        if (result == OpenResult::Ok) {
            return;
        }
        if (result == OpenResult::InUse) {
            std::string detail = "the save " + path + " is held by another copy of the game (" +
                                 why + "); this session runs from memory and saves nothing";
            log.Write(StoreLog::Level::Error, detail);
            notice = {Notice::Kind::NotSaving, detail};
            return;
        }
        std::string aside = SaveFolder::MoveAside(path);
        if (aside.empty()) {
            std::string detail = "the save " + path + " cannot be used (" + why +
                                 ") and cannot be moved aside; this session saves nothing";
            log.Write(StoreLog::Level::Error, detail);
            notice = {Notice::Kind::NotSaving, detail};
            return;
        }
        log.Write(StoreLog::Level::Warning,
                  "the save " + path + " cannot be used (" + why + "); it is kept as " + aside);
        RestoreOrStartFresh(why + "; the damaged file is kept as " + aside, true);
        return;
    }

    // No save: the first start, or the save was lost. Leftover -wal/-shm files belong to the
    // lost save and must not be replayed into a new one.
    if (SaveFolder::Exists(path + "-wal") || SaveFolder::Exists(path + "-shm")) {
        SaveFolder::MoveAside(path);
    }
    for (int index = 1; index <= options.backupsKept; ++index) {
        if (SaveFolder::Exists(SaveFolder::BackupPath(path, index))) {
            RestoreOrStartFresh("the save file " + path + " is missing", true);
            return;
        }
    }
    RestoreOrStartFresh({}, false);
}

SqliteStore::OpenResult SqliteStore::OpenSave(std::string& why) {
    auto candidate = std::make_unique<Connection>();
    // Only the main thread uses the store, so SQLite's per-call mutexes are not needed.
    if (sqlite3_open_v2(options.path.c_str(), &candidate->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        why = "cannot open it: " + Describe(candidate->db);
        return OpenResult::Unusable;
    }
    sqlite3* db = candidate->db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // One process owns the save while it runs; this also keeps the WAL index in memory.
    Exec(db, "PRAGMA locking_mode=EXCLUSIVE");

    int version = 0;
    switch (CheckSave(db, version, why)) {
        case Verdict::Good:
            break;
        case Verdict::Busy:
            return OpenResult::InUse;
        case Verdict::Bad:
            return OpenResult::Unusable;
    }
    if (!candidate->PrepareStatements()) {
        why = "its prefs table does not fit: " + Describe(db);
        return OpenResult::Unusable;
    }
    if (!LoadRows(*candidate, why)) {
        return OpenResult::Unusable;
    }

    // Checked and loaded: from here on the file is ours to write.
    std::string mode;
    int rc = SQLITE_OK;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", mode, rc) || mode != "wal") {
        log.Write(StoreLog::Level::Warning, "the save cannot use the WAL journal (" +
                                                (mode.empty() ? Describe(db) : "mode " + mode) +
                                                "); commits stay atomic but cost more");
    }
    Exec(db, "PRAGMA synchronous=NORMAL");
    if (version < kSchemaVersion &&
        !Exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion))) {
        log.Write(StoreLog::Level::Warning,
                  "cannot mark the save's schema version: " + Describe(db));
    }

    connection = std::move(candidate);
    double now = options.clock();
    lastSync = now;
    nextBackup = now + options.backupInterval;
    return OpenResult::Ok;
}

bool SqliteStore::LoadRows(Connection& candidate, std::string& why) {
    entries.clear();
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(candidate.db, kSelectAll, -1, &select, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            LoadRow(select);
        }
    }
    if (rc != SQLITE_DONE) {
        why = "reading it failed: " + Describe(candidate.db);
        entries.clear();
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

void SqliteStore::LoadRow(sqlite3_stmt* select) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
        ++stats.badValues;
        log.Write(StoreLog::Level::Warning,
                  "a saved row whose key is not text is ignored (and kept in the file)");
        return;
    }
    std::string_view key = ColumnText(select, 0);
    std::string_view kindName = ColumnText(select, 1);
    Entry entry;
    entry.present = true;
    entry.kind = Kind::Unknown;
    for (Kind kind : {Kind::Int, Kind::Float, Kind::Text}) {
        if (kindName == kKindNames[static_cast<size_t>(kind)]) {
            entry.kind = kind;
        }
    }
    int type = sqlite3_column_type(select, 2);
    const char* problem = nullptr;
    switch (entry.kind) {
        case Kind::Int:
            if (type != SQLITE_INTEGER) {
                problem = WrongType(type);
            } else if (sqlite3_int64 value = sqlite3_column_int64(select, 2);
                       value >= std::numeric_limits<int>::min() &&
                       value <= std::numeric_limits<int>::max()) {
                entry.intValue = static_cast<int>(value);
            } else {
                problem = "holds a number too large for an integer";
            }
            break;
        case Kind::Float:
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
                problem = WrongType(type);
            } else if (double value = sqlite3_column_double(select, 2);
                       std::fabs(value) < kFloatOverflow) {
                entry.floatValue = static_cast<float>(value);
            } else {
                problem = "holds a number that is not finite";
            }
            break;
        case Kind::Text:
            // A number typed into a text row by hand reads as its digits.
            if (type == SQLITE_TEXT || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
                entry.text = ColumnText(select, 2);
            } else {
                problem = WrongType(type);
            }
            break;
        case Kind::Unknown:
            problem = "has a kind other than int, float or text";
            break;
    }
    if (problem != nullptr) {
        entry.valid = false;
        ++stats.badValues;
        log.Write(StoreLog::Level::Warning,
                  "saved value " + Quoted(key) + " (kind " + std::string(kindName) + ") " +
                      problem + "; it reads as the default until the game writes it again");
    }
    entries.insert_or_assign(std::string(key), std::move(entry));
}

void SqliteStore::RestoreOrStartFresh(const std::string& reason, bool somethingWasLost) {
    const std::string& path = options.path;
    const std::string fresh = path + ".new";
    for (int index = 1; somethingWasLost && index <= options.backupsKept; ++index) {
        std::string backupPath = SaveFolder::BackupPath(path, index);
        if (!SaveFolder::Exists(backupPath)) {
            continue;
        }
        sqlite3* backup = nullptr;
        int version = 0;
        std::string why;
        bool usable = sqlite3_open_v2(backupPath.c_str(), &backup, SQLITE_OPEN_READONLY, nullptr) ==
                          SQLITE_OK &&
                      CheckSave(backup, version, why) == Verdict::Good &&
                      CopyDatabase(backup, fresh, why);
        if (why.empty() && !usable) {
            why = Describe(backup);
        }
        sqlite3_close(backup);
        if (usable && !SaveFolder::Replace(fresh, path)) {
            usable = false;
            why = "cannot put it in place of the save";
        }
        std::string openWhy;
        if (usable && OpenSave(openWhy) == OpenResult::Ok) {
            std::string detail = reason + "; restored the backup " + backupPath;
            log.Write(StoreLog::Level::Warning, detail);
            notice = {Notice::Kind::BackupRestored, detail};
            return;
        }
        if (usable) {
            why = openWhy;
            SaveFolder::MoveAside(path);
        }
        log.Write(StoreLog::Level::Warning,
                  "the backup " + backupPath + " cannot be used (" + why + ")");
    }

    std::string why;
    if (!CreateFresh() || OpenSave(why) != OpenResult::Ok) {
        std::string detail = "cannot create a save at " + path +
                             (why.empty() ? "" : " (" + why + ")") +
                             "; this session runs from memory and saves nothing";
        log.Write(StoreLog::Level::Error, detail);
        notice = {Notice::Kind::NotSaving, detail};
        return;
    }
    if (somethingWasLost) {
        std::string detail = reason + "; no usable backup, the game starts afresh";
        log.Write(StoreLog::Level::Error, detail);
        notice = {Notice::Kind::SaveReset, detail};
    }
}

bool SqliteStore::CreateFresh() {
    // Built aside and renamed into place, so a kill never leaves an empty save.db behind
    // (which would look like a damaged save on the next start).
    const std::string fresh = options.path + ".new";
    SaveFolder::Remove(fresh);
    SaveFolder::Remove(fresh + "-journal");
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK &&
              Exec(db, "BEGIN") && Exec(db, kCreateTable) &&
              Exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion)) &&
              Exec(db, "COMMIT");
    std::string why = ok ? std::string{} : Describe(db);
    sqlite3_close(db);
    if (ok && !SaveFolder::Replace(fresh, options.path)) {
        ok = false;
        why = "cannot rename it into place";
    }
    if (!ok) {
        SaveFolder::Remove(fresh);
        log.Write(StoreLog::Level::Error, "cannot create a new save: " + why);
    }
    return ok;
}

// ---- reads and writes in memory ------------------------------------------------------------

const SqliteStore::Entry* SqliteStore::Find(std::string_view key, Kind kind) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.present) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.kind != kind) {
        // A row of an unknown kind was logged at open already.
        if (!entry.mismatchLogged && entry.kind != Kind::Unknown) {
            entry.mismatchLogged = true;
            ++stats.kindMismatches;
            log.Write(StoreLog::Level::Warning,
                      "saved value " + Quoted(key) + " was written as " +
                          std::string(kKindNames[static_cast<size_t>(entry.kind)]) +
                          " and is read as " + std::string(kKindNames[static_cast<size_t>(kind)]) +
                          "; it reads as the default");
        }
        return nullptr;
    }
    return entry.valid ? &entry : nullptr;
}

SqliteStore::Node& SqliteStore::Slot(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(std::string(key), Entry{}).first;
    }
    return *it;
}

void SqliteStore::MarkDirty(Node& node) {
    Entry& entry = node.second;
    entry.present = true;
    entry.valid = true;
    if (!entry.dirty) {
        entry.dirty = true;
        dirty.push_back(&node);
    }
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
    const Entry* entry = Find(key, Kind::Int);
    return entry != nullptr ? entry->intValue : defaultValue;
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
    const Entry* entry = Find(key, Kind::Float);
    return entry != nullptr ? entry->floatValue : defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* entry = Find(key, Kind::Text);
    return entry != nullptr ? entry->text : std::string(defaultValue);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (entry.present && entry.valid && entry.kind == Kind::Int && entry.intValue == value) {
        return;
    }
    entry.kind = Kind::Int;
    entry.intValue = value;
    MarkDirty(node);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (!std::isfinite(value)) {
        if (!entry.refusedLogged) {
            entry.refusedLogged = true;
            log.Write(StoreLog::Level::Error, "refused to save a float that is not finite as " +
                                                  Quoted(key) + "; it keeps its value");
        }
        return;
    }
    if (entry.present && entry.valid && entry.kind == Kind::Float && entry.floatValue == value) {
        return;
    }
    entry.kind = Kind::Float;
    entry.floatValue = value;
    MarkDirty(node);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (entry.present && entry.valid && entry.kind == Kind::Text && entry.text == value) {
        return;
    }
    entry.kind = Kind::Text;
    entry.text.assign(value.data(), value.size());
    MarkDirty(node);
}

bool SqliteStore::HasKey(std::string_view key) {
    auto it = entries.find(key);
    return it != entries.end() && it->second.present;
}

void SqliteStore::DeleteKey(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.present) {
        return;
    }
    MarkDirty(*it);
    it->second.present = false;
}

std::optional<SettingsStore::SavedValue> SqliteStore::Peek(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.present) {
        return std::nullopt;
    }
    const Entry& entry = it->second;
    if (!entry.valid || entry.kind == Kind::Unknown) {
        return TextValue(entry.text, false);
    }
    switch (entry.kind) {
        case Kind::Int:
            return IntValue(entry.intValue);
        case Kind::Float:
            return FloatValue(entry.floatValue);
        default:
            return TextValue(entry.text);
    }
}

// ---- disk work -------------------------------------------------------------------------------

void SqliteStore::Save() {
    if (closed) {
        if (!closedUseLogged) {
            closedUseLogged = true;
            log.Write(StoreLog::Level::Warning,
                      "Save() after the store was closed: the writes stay in memory");
        }
        return;
    }
    commitWanted = true;
    if (!inFrame) {
        Commit();
        Maintain();
    }
}

void SqliteStore::BeginFrame() {
    inFrame = true;
}

void SqliteStore::EndFrame() {
    inFrame = false;
    if (closed) {
        return;
    }
    // A failed commit keeps commitWanted, so this is also the retry.
    if (commitWanted) {
        Commit();
    }
    Maintain();
}

bool SqliteStore::Commit() {
    if (dirty.empty()) {
        commitWanted = false;
        return true;
    }
    if (!connection) {
        ++stats.failedCommits;
        LogCommitFailure("no save file is open");
        return false;
    }
    Connection& c = *connection;
    bool ok = c.Step(c.begin);
    for (size_t i = 0; ok && i < dirty.size(); ++i) {
        const std::string& key = dirty[i]->first;
        const Entry& entry = dirty[i]->second;
        if (!entry.present) {
            sqlite3_bind_text(c.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = c.Step(c.erase);
            continue;
        }
        c.BindRow(c.update, key, entry);
        ok = c.Step(c.update);
        if (ok && sqlite3_changes(c.db) == 0) {
            c.BindRow(c.upsert, key, entry);
            ok = c.Step(c.upsert);
        }
    }
    ok = ok && c.Step(c.commit);
    if (!ok) {
        std::string what = c.error;
        if (sqlite3_get_autocommit(c.db) == 0) {
            c.Step(c.rollback);
        }
        ++stats.failedCommits;
        LogCommitFailure(what);
        return false;
    }

    ++stats.commits;
    stats.rowsWritten += static_cast<int64_t>(dirty.size());
    for (Node* node : dirty) {
        node->second.dirty = false;
        if (!node->second.present) {
            entries.erase(entries.find(std::string_view(node->first)));
        }
    }
    dirty.clear();
    commitWanted = false;
    unsynced = true;
    changedSinceBackup = true;
    if (failStreak > 0) {
        log.Write(StoreLog::Level::Info,
                  "saving works again after " + std::to_string(failStreak) + " failed attempts");
        failStreak = 0;
        lastFailure.clear();
    }
    return true;
}

void SqliteStore::LogCommitFailure(const std::string& what) {
    ++failStreak;
    // Retried every frame: log the first failure, a change of cause, and then once a minute.
    if (failStreak == 1 || what != lastFailure || failStreak % 3600 == 0) {
        log.Write(StoreLog::Level::Error,
                  "could not save: " + what + "; " + std::to_string(dirty.size()) +
                      " changed values stay in memory and saving is retried every frame "
                      "(attempt " +
                      std::to_string(failStreak) + ")");
    }
    lastFailure = what;
}

void SqliteStore::Maintain() {
    if (!connection || (!unsynced && !changedSinceBackup)) {
        return;
    }
    double now = options.clock();
    if (unsynced && now - lastSync >= options.syncInterval) {
        lastSync = now;
        Sync();
    }
    if (changedSinceBackup && now >= nextBackup) {
        bool ok = Backup();
        nextBackup = now + (ok ? options.backupInterval : std::min(60.0, options.backupInterval));
    }
}

bool SqliteStore::Sync() {
    // In WAL mode with synchronous=NORMAL commits reach the WAL unsynced; a checkpoint syncs
    // the WAL, copies it into the main file and syncs that.
    int logFrames = 0;
    int checkpointed = 0;
    int rc = sqlite3_wal_checkpoint_v2(connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                       &logFrames, &checkpointed);
    if (rc != SQLITE_OK) {
        if (!syncFailing) {
            log.Write(StoreLog::Level::Warning,
                      "full sync failed: " + Describe(connection->db) + "; retrying later");
        }
        syncFailing = true;
        return false;
    }
    syncFailing = false;
    unsynced = checkpointed < logFrames;
    ++stats.syncs;
    return true;
}

bool SqliteStore::Backup() {
    const std::string fresh = options.path + ".backup-new";
    std::string why;
    if (!CopyDatabase(connection->db, fresh, why)) {
        log.Write(StoreLog::Level::Warning, "could not write a backup: " + why);
        return false;
    }
    if (!SaveFolder::Rotate(options.path, fresh, options.backupsKept)) {
        SaveFolder::Remove(fresh);
        log.Write(StoreLog::Level::Warning, "could not rotate the backups of " + options.path);
        return false;
    }
    changedSinceBackup = false;
    ++stats.backups;
    return true;
}

void SqliteStore::Close() {
    if (closed) {
        return;
    }
    inFrame = false;
    if (!dirty.empty() && !Commit()) {
        log.Write(StoreLog::Level::Error,
                  std::to_string(dirty.size()) + " changed values could not be saved at quit");
    }
    if (connection) {
        if (unsynced) {
            Sync();
        }
        if (changedSinceBackup) {
            Backup();
        }
        connection.reset();
    }
    closed = true;
}
