/*
 * Keeps the whole save in memory and carries changed rows to an SQLite file. Reads are answered
 * from the entries; a write or deletion changes its entry and queues it once in the dirty list. A
 * commit writes that list in one transaction and, when it fails, leaves list and request standing,
 * so the end of the next frame tries again. Start-up is left to SaveStartup, which feeds the rows
 * back in and hands over an open handle, or none, in which case play goes on in memory and a later
 * reopen may attach the file. After commits, timed upkeep checkpoints the WAL and rotates backups;
 * closing does both a last time if they are due.
 */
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

// Doubles from here up round to an infinite float (halfway between FLT_MAX and 2^128).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// Indexed by SqliteStore's Kind.
constexpr std::string_view kKindNames[] = {"int", "float", "text", "?"};

// A steady clock, so setting the system time neither holds back nor hurries syncs, backups and
// reopen attempts.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// SQLite keeps just the latest error of a handle, so this must run before any other call on `db`.
// A null handle is what SQLite leaves when it cannot allocate one.
std::string Describe(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// A commit that failed for want of room: a full disk, or a file-size limit reached.
bool IsOutOfRoom(int code) {
    // These are extended codes, as Connection::Step records them; a plain SQLITE_IOERR would not
    // match.
    return code == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC ||
           code == SQLITE_IOERR_TRUNCATE;
}

// A float stored as the double of its shortest decimal form, so the sqlite3 tool shows
// 0.02 and not 0.0199999995529652; the same float comes back either way.
double StoredFloat(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    auto read = std::from_chars(text, written.ptr, shortest);
    // The short form is taken if narrowing it gives the very same float back; otherwise the exact
    // widened value is stored.
    if (written.ec == std::errc{} && read.ec == std::errc{} &&
        static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length: the fetch may turn a number into text, and the byte
    // count then is that of the converted form. The view lasts until the statement is stepped or
    // reset.
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Why a stored value of this SQLite type does not fit its kind.
const char* WrongType(int type) {
    // An integer is not among the cases because LoadRow accepts one for every known kind. The
    // message for SQLITE_FLOAT is reached from integer rows alone; what falls to the default is a
    // blob.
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
    return "\"" + SaveStartup::Shown(key) + "\"";
}

}  // namespace

// The open save: the handle and the statements prepared once for the life of the store.
struct SqliteStore::Connection {
    // Owned, like the statements below, and released by the destructor.
    sqlite3* db = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::string error;  // the last failing step's message
    int errorCode = 0;  // and its extended code

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() {
        // Statements go first, since sqlite3_close refuses a handle that still has some.
        // Finalizing a null pointer does nothing, so a connection whose preparation stopped
        // half-way can be destroyed too.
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
        // Stops at the first statement that fails, with the error still readable on the handle.
        // BEGIN IMMEDIATE takes the write lock at the start, so a busy file shows there and not in
        // the middle of the rows.
        return prepare(SaveSchema::kUpdate, update) && prepare(SaveSchema::kUpsert, upsert) &&
               prepare(SaveSchema::kDelete, erase) && prepare("BEGIN IMMEDIATE", begin) &&
               prepare("COMMIT", commit) && prepare("ROLLBACK", rollback);
    }

    // Binds ?1 key, ?2 kind, ?3 value, without copies: the entry outlives the step.
    static void BindRow(sqlite3_stmt* statement, const std::string& key, const Entry& entry) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The entry's kind is the index into kKindNames, so the order of names and enumerators
        // must match.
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

    // Success means SQLITE_DONE, as none of these statements is expected to return a row.
    bool Step(sqlite3_stmt* statement) {
        bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done) {
            // Noted before the reset, which is itself a call on the handle.
            error = Describe(db);
            errorCode = sqlite3_extended_errcode(db);
        }
        // Needed after failure as well: a statement that was not reset takes no new bindings.
        sqlite3_reset(statement);
        return done;
    }
};

SqliteStore::SqliteStore(Options storeOptions) : options(std::move(storeOptions)) {
    // Set before Open, so that what start-up logs already reaches the caller's sink.
    log.SetSink(options.log);
    if (!options.clock) {
        options.clock = SteadySeconds;
    }
    // A request for 0 backups keeps 1, and one for 20 keeps 9.
    options.backupsKept = std::clamp(options.backupsKept, 1, 9);
    dirty.reserve(64);
    Open();
}

SqliteStore::~SqliteStore() {
    Close();
}

// ---- start-up ----------------------------------------------------------------------------

void SqliteStore::Open() {
    SaveStartup::Options startupOptions;
    startupOptions.path = options.path;
    startupOptions.backupsKept = options.backupsKept;
    startupOptions.busyTimeoutMs = options.busyTimeoutMs;
    startupOptions.vfs = options.vfs;
    // The sink's first function empties the entries before a candidate is loaded, so rows of a
    // load that broke off do not mix with those of the next one.
    SaveStartup opener(std::move(startupOptions), log,
                       {[this] { entries.clear(); }, [this](sqlite3_stmt* row) { LoadRow(row); }});
    startup = opener.Run();
    notice = startup.notice;
    // Start-up has already told the player that nothing is saved; with this set, the first failing
    // commit does not raise a second notice.
    toldNotSaving = notice.kind == Notice::Kind::NotSaving;
    stats.badValues += startup.setAside;
    reopenWanted = startup.retry;
    double now = options.clock();
    nextReopen = now + options.reopenInterval;
    // Just the handle moves out. The rest of `startup` stays: TryReopen needs its fingerprint and
    // UnsavedReason its notice.
    if (startup.db) {
        Attach(std::move(startup.db));
    }
}

bool SqliteStore::Attach(SaveStartup::Db db) {
    // The candidate owns the handle from here on, so a failed preparation closes it on return and
    // `connection` stays empty.
    auto candidate = std::make_unique<Connection>();
    candidate->db = db.release();
    // A save holds no secret: what a write replaces need not be overwritten with zeros (which
    // Debian's SQLite does by default), so rewriting an amount of a hundred thousand digits
    // costs the pages of the new value, not those of the old one too.
    sqlite3_exec(candidate->db, "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr);
    if (!candidate->PrepareStatements()) {
        log.Write(StoreLog::Level::Error, "the save's statements do not prepare: " +
                                              Describe(candidate->db) + "; nothing is saved");
        return false;
    }
    connection = std::move(candidate);
    everAttached = true;
    double now = options.clock();
    // Both timers start at the moment of attaching, so a save reopened late in the session gets
    // full intervals too.
    lastSync = now;
    nextBackup = now + options.backupInterval;
    return true;
}

void SqliteStore::TryReopen(bool now) {
    if (!reopenWanted || connection) {
        return;
    }
    const double time = options.clock();
    // `now` skips the wait; Close uses it for one last attempt.
    if (!now && time < nextReopen) {
        return;
    }
    // Moved on before the attempt, so that a failing one also waits a whole interval and a frame
    // loop does not hit the disk each frame.
    nextReopen = time + options.reopenInterval;
    ++stats.reopens;
    SaveStartup::Options startupOptions;
    startupOptions.path = options.path;
    startupOptions.backupsKept = options.backupsKept;
    startupOptions.busyTimeoutMs = options.busyTimeoutMs;
    startupOptions.vfs = options.vfs;
    // No sink is given: the entries already hold the loaded rows plus what was changed since, and
    // loading again would lose those changes.
    SaveStartup opener(std::move(startupOptions), log, {});
    std::string why;
    bool giveUp = false;
    // The queued changes belong on top of the rows loaded at start. The fingerprint makes sure the
    // file still holds those rows, so the changes do not land on someone else's progress.
    SaveStartup::Db db = opener.Reopen(startup.fingerprint, why, giveUp);
    if (db && Attach(std::move(db))) {
        reopenWanted = false;
        log.Write(StoreLog::Level::Info, "the save " + options.path + " can be written again");
        return;
    }
    // Without `giveUp` the wish stays set and a later commit tries again.
    if (giveUp) {
        reopenWanted = false;
        log.Write(StoreLog::Level::Error,
                  "stopped trying to save: " + why + "; this session saves nothing");
    }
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
    // Names are compared exactly; "Int" matches none of them and the row stays Unknown.
    for (Kind kind : {Kind::Int, Kind::Float, Kind::Text}) {
        if (kindName == kKindNames[static_cast<size_t>(kind)]) {
            entry.kind = kind;
        }
    }
    // Read before the value is fetched, because a text fetch may convert the column and leave its
    // type undefined.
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
        // The entry stays present but not valid: HasKey finds it, the getters return the default,
        // and as it is not dirty the row in the file is left alone.
        entry.valid = false;
        ++stats.badValues;
        log.Write(StoreLog::Level::Warning,
                  "saved value " + Quoted(key) + " (kind " + std::string(kindName) + ") " +
                      problem + "; it reads as the default until the game writes it again");
    }
    entries.insert_or_assign(std::string(key), std::move(entry));
}

// ---- reads and writes in memory ------------------------------------------------------------

const SqliteStore::Entry* SqliteStore::Find(std::string_view key, Kind kind) {
    auto it = entries.find(key);
    // A deleted key stays in the map as an entry that is not present until the deletion is
    // committed.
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

// Finds or makes the entry. `dirty` holds pointers to these pairs, so the container must not move
// them when other keys come and go.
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
    // Writing repairs a value that could not be read at start.
    entry.valid = true;
    // Each key is queued once: three writes to one key before a commit cost one row, with the last
    // value.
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
    // An unchanged value costs no write. The present test matters: a key holding 5 that was
    // deleted still has 5 in its entry, and setting 5 again must bring it back.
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
    // Infinities and NaN are turned away before the entry's value is touched, and logged once per
    // key. LoadRow would not accept such a number back.
    if (!std::isfinite(value)) {
        if (!entry.refusedLogged) {
            entry.refusedLogged = true;
            log.Write(StoreLog::Level::Error, "refused to save a float that is not finite as " +
                                                  Quoted(key) + "; it keeps its value");
        }
        return;
    }
    // 0.0f and -0.0f compare equal, so changing one into the other writes nothing.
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
    // The order matters: MarkDirty sets present, so clearing it has to come second, or the
    // deletion would turn into a write. The entry remains for WriteDirty to see.
    MarkDirty(*it);
    it->second.present = false;
}

std::vector<std::string> SqliteStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& [key, entry] : entries) {
        if (entry.present) {
            keys.push_back(key);
        }
    }
    // Sorted here, so callers get the same order whatever order the map iterates in.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<SettingsStore::SavedValue> SqliteStore::Peek(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.present) {
        return std::nullopt;
    }
    const Entry& entry = it->second;
    // Present but unusable rows come back as Unreadable rather than as none, so a caller can tell
    // them from a missing key.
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
    // Within a frame this flag is all that happens, so ten calls in one frame still make one
    // transaction.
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
    // Runs without a new commit too, so that a sync or backup of earlier commits comes due in a
    // quiet frame.
    Maintain();
}

// Writes all queued entries in one transaction, or none. Needs a connection, and leaves the queue
// alone: Commit clears it after success.
bool SqliteStore::WriteDirty() {
    Connection& c = *connection;
    bool ok = c.Step(c.begin);
    for (size_t i = 0; ok && i < dirty.size(); ++i) {
        const std::string& key = dirty[i]->first;
        const Entry& entry = dirty[i]->second;
        // A key made and deleted between two commits comes here as well; deleting a row that does
        // not exist is no error.
        if (!entry.present) {
            sqlite3_bind_text(c.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = c.Step(c.erase);
            continue;
        }
        c.BindRow(c.update, key, entry);
        ok = c.Step(c.update);
        // No changed row means the update found no row for this key, so it has to be inserted.
        // Keys that exist, the common case in play, take one statement.
        if (ok && sqlite3_changes(c.db) == 0) {
            c.BindRow(c.upsert, key, entry);
            ok = c.Step(c.upsert);
        }
    }
    ok = ok && c.Step(c.commit);
    // Autocommit off means the transaction is still open. After some errors, such as a full disk,
    // SQLite may have rolled back by itself, and a ROLLBACK would then fail.
    if (!ok && sqlite3_get_autocommit(c.db) == 0) {
        // Kept across the rollback, whose own failure would overwrite it; Commit decides by this
        // code whether making room could help.
        const std::string error = c.error;
        const int code = c.errorCode;
        c.Step(c.rollback);
        c.error = error;
        c.errorCode = code;
    }
    return ok;
}

bool SqliteStore::Commit() {
    if (dirty.empty()) {
        commitWanted = false;
        return true;
    }
    // A save that opened read-only gets its chance here, at most once per reopen interval.
    TryReopen(false);
    if (!connection) {
        ++stats.failedCommits;
        LogCommitFailure(reopenWanted ? "the save cannot be written yet"
                                      : "no save file is open for writing");
        TellSaving(false, lastFailure);
        return false;
    }
    bool ok = WriteDirty();
    // One more attempt, and just when commits still wait in the WAL; with everything checkpointed
    // a sync would free nothing.
    if (!ok && IsOutOfRoom(connection->errorCode) && unsynced) {
        // The WAL grows between full syncs; a sync copies it into the save and lets it start
        // over, which may be all the room a file-size limit or a nearly full disk leaves.
        Sync();
        ok = WriteDirty();
    }
    if (!ok) {
        ++stats.failedCommits;
        LogCommitFailure(connection->error);
        TellSaving(false, lastFailure);
        return false;
    }

    ++stats.commits;
    stats.rowsWritten += static_cast<int64_t>(dirty.size());
    // Flags are cleared only after the commit, so a failure leaves each entry queued and marked.
    for (Node* node : dirty) {
        node->second.dirty = false;
        if (!node->second.present) {
            // Looked up first and erased by position, because the key used for the search lives in
            // the node being removed. The pointer in `dirty` dangles afterwards, so the list is
            // cleared right after the loop.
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
    TellSaving(true, {});
    return true;
}

void SqliteStore::TellSaving(bool works, const std::string& what) {
    // Speaks up on a change alone: a second failure in a row finds toldNotSaving set and returns,
    // as does a success when no trouble was announced.
    if (works == !toldNotSaving) {
        return;  // nothing new for the player
    }
    toldNotSaving = !works;
    using Told = Notice::Kind;
    if (!works) {
        // If the player dismissed this notice before saving recovers, its kind is None by then and
        // SavingResumed follows; if it still waits, the two cancel out.
        notice = {Told::SavingStopped, "could not save: " + what};
    } else if (notice.kind == Told::SavingStopped || notice.kind == Told::NotSaving) {
        notice = {};  // the stop was never shown: there is nothing to tell
    } else {
        notice = {Told::SavingResumed, "saving works again"};
    }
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
    // Set after the comparison above. Commit passes it on to TellSaving, so logging has to come
    // first, and UnsavedReason quotes it later.
    lastFailure = what;
}

void SqliteStore::Maintain() {
    // Nothing was committed since the last full sync and backup, so there is no work and the clock
    // is not read.
    if (!connection || (!unsynced && !changedSinceBackup)) {
        return;
    }
    double now = options.clock();
    if (unsynced && now - lastSync >= options.syncInterval) {
        // Set before the sync, so that a failing one is tried again after a whole interval, not
        // every frame.
        lastSync = now;
        Sync();
    }
    if (changedSinceBackup && now >= nextBackup) {
        bool ok = Backup();
        // A failed backup is tried again sooner, after 60 seconds at most: an interval of 600
        // gives 60, one of 30 stays 30.
        nextBackup = now + (ok ? options.backupInterval : std::min(60.0, options.backupInterval));
    }
}

bool SqliteStore::Sync() {
    // In WAL mode with synchronous=NORMAL commits reach the WAL unsynced; a checkpoint syncs
    // the WAL, copies it into the main file and syncs that.
    int logFrames = 0;
    int checkpointed = 0;
    // PASSIVE copies what it can without waiting for other users of the file, so a frame is not
    // held up by them.
    int rc = sqlite3_wal_checkpoint_v2(connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                       &logFrames, &checkpointed);
    if (rc != SQLITE_OK) {
        // Just the first failure in a row is logged; a success clears the flag.
        if (!syncFailing) {
            log.Write(StoreLog::Level::Warning,
                      "full sync failed: " + Describe(connection->db) + "; retrying later");
        }
        syncFailing = true;
        return false;
    }
    syncFailing = false;
    // With 12 frames in the WAL and 9 copied the save still counts as unsynced, and a later sync
    // takes the rest.
    unsynced = checkpointed < logFrames;
    ++stats.syncs;
    return true;
}

bool SqliteStore::Backup() {
    // The copy is made under a name of its own and takes its place among the backups once it is
    // complete and checked.
    const std::string fresh = options.path + ".backup-new";
    std::string why;
    const char* vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();
    bool rebuilt = false;
    if (!SaveStartup::CopyDatabase(connection->db, fresh, vfs, why, &rebuilt)) {
        // The backups there stay as they are: a copy that is not sound never pushes one out.
        log.Write(StoreLog::Level::Warning, "could not write a backup: " + why);
        return false;
    }
    if (rebuilt) {
        log.Write(StoreLog::Level::Warning,
                  "the save's index disagrees with its table; the backup's is built again (the "
                  "save's is at the next start)");
    }
    if (!SaveFolder::Rotate(options.path, fresh, options.backupsKept)) {
        SaveFolder::Remove(fresh);
        log.Write(StoreLog::Level::Warning, "could not rotate the backups of " + options.path);
        return false;
    }
    // Cleared on success alone, so after the failures above Maintain comes back to it.
    changedSinceBackup = false;
    ++stats.backups;
    return true;
}

bool SqliteStore::KeepCopy(std::string_view name) {
    // Without dots and slashes the name cannot lead to another folder or take on a further ending.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    // "new" and the numbered backups' names belong to the backups themselves.
    if (!plain || name == "new" || name.rfind("backup", 0) == 0 || name.rfind("broken", 0) == 0) {
        log.Write(StoreLog::Level::Warning,
                  "a copy of the save cannot be named \"" + std::string(name) + "\"");
        return false;
    }
    if (!connection) {
        log.Write(StoreLog::Level::Warning,
                  "no copy of the save kept as " + std::string(name) + ": no save file is open");
        return false;
    }
    // What the last frames committed: the writes of this frame so far are not in it.
    const std::string fresh = options.path + ".backup-new";
    std::string why;
    const char* vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();
    // Uses the same intermediate file as Backup. If this copy fails, an earlier one kept under the
    // same name is still there.
    if (!SaveStartup::CopyDatabase(connection->db, fresh, vfs, why)) {
        log.Write(StoreLog::Level::Warning,
                  "could not keep a copy of the save as " + std::string(name) + ": " + why);
        return false;
    }
    const std::string to = options.path + "." + std::string(name);
    if (!SaveFolder::Replace(fresh, to)) {
        SaveFolder::Remove(fresh);
        log.Write(StoreLog::Level::Warning, "could not put the copy of the save in place as " + to);
        return false;
    }
    ++stats.copiesKept;
    return true;
}

void SqliteStore::Close() {
    // The destructor calls this again after an explicit Close, and the second call does nothing.
    if (closed) {
        return;
    }
    inFrame = false;
    // Before the commit, whose own attempt would respect the waiting time and might not try at
    // all.
    TryReopen(true);  // the last chance for a save that opened read-only
    if (!dirty.empty() && !Commit()) {
        log.Write(StoreLog::Level::Error,
                  std::to_string(dirty.size()) + " changed values could not be saved at quit");
    }
    if (connection) {
        // Sync, backup and release keep this order: both steps need the open connection, which the
        // reset then closes.
        if (unsynced) {
            Sync();
        }
        if (changedSinceBackup) {
            Backup();
        }
        connection.reset();
    }
    // From here Save() only logs, while reads and writes go on in memory.
    closed = true;
}

std::string SqliteStore::UnsavedReason() const {
    // everAttached stays set after Close, so a session that saved normally does not report a
    // missing file once its connection is gone.
    if (!everAttached) {
        return startup.notice.detail.empty() ? "no save file could be written"
                                             : startup.notice.detail;
    }
    // lastFailure is empty if no commit has failed since the last good one, for example when
    // Save() was simply not called yet.
    if (!dirty.empty()) {
        return std::to_string(dirty.size()) + " changed values are not in the save (" +
               (lastFailure.empty() ? std::string("not saved yet") : lastFailure) + ")";
    }
    return {};
}
