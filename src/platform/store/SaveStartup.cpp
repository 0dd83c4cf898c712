#include "platform/store/SaveStartup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "platform/store/SaveFolder.h"
#include "platform/store/SaveSchema.h"

using Cause = SaveStartup::Cause;

namespace {

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads the handle's latest error, so it has to run before another call on that handle or its
// close. A null handle is what SQLite leaves when it could not allocate one.
std::string Describe(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string text =
        std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db));
    if (int error = sqlite3_system_errno(db); error != 0) {
        text += ", " + std::string(std::strerror(error));
    }
    return text + ")";
}

int SystemErrno(sqlite3* db) {
    return db != nullptr ? sqlite3_system_errno(db) : 0;
}

// Every row's first column of sql, as text. Gives SQLite's code (SQLITE_OK when all went well).
int QueryLines(sqlite3* db, const char* sql, std::vector<std::string>& lines) {
    // Callers reuse one vector for several queries, so old lines go first.
    lines.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        lines.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        // The loop runs on while rc is OK, so a row is turned back into OK. The end of the rows
        // leaves SQLITE_DONE, which is returned as OK; an error leaves its own code and ends the
        // loop.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An integrity_check line about a row that breaks the table's kind check: the row's problem,
// not the file's (such rows are set aside at start).
bool IsRowComplaint(const std::string& line) {
    return line.rfind("CHECK constraint failed in prefs", 0) == 0 ||
           line.rfind("NULL value in prefs.", 0) == 0;
}

// An integrity_check line about an index that disagrees with its table (an entry lost, one too
// many, a key twice). The table still holds every row, so the index can be built again from it.
bool IsIndexComplaint(const std::string& line) {
    return line.find(" missing from index ") != std::string::npos ||
           line.rfind("wrong # of entries in index ", 0) == 0 ||
           line.rfind("non-unique entry in index ", 0) == 0;
}

enum class Health : std::uint8_t { Sound, IndexDamaged, Damaged };

// What integrity_check's answer says about the file; the first line that says so in damage.
Health Judge(const std::vector<std::string>& lines, std::string& damage) {
    Health health = lines.empty() ? Health::Damaged : Health::Sound;
    damage = lines.empty() ? "integrity_check gave no answer" : "";
    for (const std::string& line : lines) {
        if (line == "ok" || IsRowComplaint(line)) {
            continue;
        }
        if (IsIndexComplaint(line)) {
            if (health == Health::Sound) {
                health = Health::IndexDamaged;
                damage = line;
            }
            continue;
        }
        damage = line;
        return Health::Damaged;
    }
    return health;
}

// Builds the indexes of a file whose table is whole again. While an index lacks a key's entry,
// writing that key finds no row and adds a second one, so REINDEX may meet a key twice and
// refuse; then the newest row of each key stays (the one the game read and has written to
// since) and the table is filled again from those. SQLITE_OK, or the code of the step that
// failed with its message in why.
int RebuildIndexes(sqlite3* db, std::string& why) {
    if (Exec(db, "REINDEX")) {
        return SQLITE_OK;
    }
    Exec(db, "PRAGMA temp_store = MEMORY");
    Exec(db, "PRAGMA ignore_check_constraints = ON");  // foreign rows are set aside later
    const bool rebuilt =
        Exec(db, "BEGIN IMMEDIATE") &&
        Exec(db,
             "CREATE TEMP TABLE prefs_rebuilt AS SELECT key, kind, value FROM prefs NOT INDEXED "
             "WHERE key IS NULL OR rowid IN "
             "(SELECT max(rowid) FROM prefs NOT INDEXED GROUP BY key) ORDER BY rowid") &&
        // Without a WHERE the table and its indexes are emptied whole: no index is searched.
        Exec(db, "DELETE FROM prefs") &&
        Exec(db,
             "INSERT INTO prefs(key, kind, value) SELECT key, kind, value FROM "
             "temp.prefs_rebuilt") &&
        Exec(db, "DROP TABLE temp.prefs_rebuilt") && Exec(db, "COMMIT") && Exec(db, "REINDEX");
    const int code = rebuilt ? SQLITE_OK : sqlite3_extended_errcode(db);
    if (!rebuilt) {
        why = Describe(db);
        if (sqlite3_get_autocommit(db) == 0) {
            Exec(db, "ROLLBACK");
        }
    }
    Exec(db, "PRAGMA ignore_check_constraints = OFF");
    return code;
}

// integrity_check of a file: unlike quick_check it also compares every index with its table.
// With `repair` (the file is open for writing) an index that only disagrees with its table is
// built again and the file checked once more. Gives SQLite's code (SQLITE_OK: the check ran,
// and health says how the file is), the line that shows the damage, and whether it was
// rebuilt.
int CheckIntegrity(sqlite3* db, bool repair, Health& health, std::string& damage, bool& rebuilt) {
    rebuilt = false;
    std::vector<std::string> lines;
    int rc = QueryLines(db, "PRAGMA integrity_check", lines);
    if (rc != SQLITE_OK) {
        return rc;
    }
    health = Judge(lines, damage);
    if (health != Health::IndexDamaged || !repair) {
        return SQLITE_OK;
    }
    std::string why;
    if (const int code = RebuildIndexes(db, why); code != SQLITE_OK) {
        switch (code & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_CONSTRAINT:
            case SQLITE_ERROR:
                health = Health::Damaged;  // the table itself does not hold together
                damage += "; rebuilding the index failed: " + why;
                return SQLITE_OK;
            default:
                damage = "rebuilding its damaged index failed: " + why;
                return code;  // the disk or the lock, not the file
        }
    }
    const std::string found = damage;
    rc = QueryLines(db, "PRAGMA integrity_check", lines);
    if (rc != SQLITE_OK) {
        return rc;
    }
    health = Judge(lines, damage);
    rebuilt = health == Health::Sound;
    if (rebuilt) {
        damage = found;
    } else {
        health = Health::Damaged;
    }
    return SQLITE_OK;
}

// What the 100-byte header of an SQLite file says is wrong with it, or empty. The write and
// read versions (bytes 18 and 19) are 1 or 2 and the schema format (bytes 44 to 47) at most 4
// in every file SQLite writes; other values make SQLite open the file read-only for good or
// refuse it as "unsupported file format", which would look like a passing access problem. A
// file that cannot be read here, is too short for a header or is no SQLite file at all is left
// for SQLite to judge.
std::string HeaderDamage(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    unsigned char header[100];
    std::size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
        return {};
    }
    const std::uint32_t schemaFormat = (std::uint32_t{header[44]} << 24) |
                                       (std::uint32_t{header[45]} << 16) |
                                       (std::uint32_t{header[46]} << 8) | header[47];
    std::string damage;
    if (header[18] != 1 && header[18] != 2) {
        damage = "its header gives write version " + std::to_string(header[18]);
    } else if (header[19] != 1 && header[19] != 2) {
        damage = "its header gives read version " + std::to_string(header[19]);
    } else if (schemaFormat > 4) {
        damage = "its header gives schema format " + std::to_string(schemaFormat);
    }
    return damage.empty() ? damage : damage + ", which no SQLite file has";
}

// These causes send the file to Quarantine(). Newer is among them although such a file may be
// intact: this game cannot play it, and moving it aside keeps it for a game that can.
bool IsDamage(Cause cause) {
    switch (cause) {
        case Cause::NotAFile:
        case Cause::NotADatabase:
        case Cause::Damaged:
        case Cause::Newer:
        case Cause::NoPrefsTable:
            return true;
        default:
            return false;
    }
}

// Foreign rows do not spoil the rest of the save, so both causes let it be played.
bool IsUsable(Cause cause) {
    return cause == Cause::Sound || cause == Cause::ForeignRows;
}

// "save.db" gives ".", "/save.db" gives "/", and "/data/save.db" gives "/data".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why a file that SQLite opened read-only (or that refused a write) cannot be written.
Cause NotWritable(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(FolderOf(path).c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0) {
        return Cause::ReadOnlyMount;
    }
    return Cause::PermissionDenied;
}

// What an SQLite failure says about the save. Only codes that describe the file's content
// count as damage; everything else (permissions, locks, the disk, memory) is about the
// circumstances and leaves the file alone.
Cause FromCode(int code, int systemErrno, const std::string& path) {
    // Tested before the mask below, which would hide it: this code is 522, and 522 & 0xff is 10,
    // the plain SQLITE_IOERR.
    if (code == SQLITE_IOERR_SHORT_READ) {
        return Cause::Damaged;  // the file ends before its own pages do: it was cut short
    }
    // The low byte is the primary code, so one case covers its extended variants too.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Cause::Locked;
        case SQLITE_CORRUPT:
            return Cause::Damaged;
        case SQLITE_NOTADB:
            return Cause::NotADatabase;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return systemErrno == EROFS ? Cause::ReadOnlyMount : NotWritable(path);
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            // SQLite reports a refused open or read as a general failure. The system's errno tells
            // a permission problem from a failing disk.
            if (systemErrno == EACCES || systemErrno == EPERM) {
                return Cause::PermissionDenied;
            }
            if (systemErrno == EROFS) {
                return Cause::ReadOnlyMount;
            }
            return Cause::IoError;
        default:
            return Cause::IoError;
    }
}

// Whether this user can write path (a file, or a folder to create files in).
std::optional<Cause> WriteBlocked(const std::string& path, bool folder, std::string& why) {
    // Creating a file in a folder takes search permission as well as write permission.
    if (::access(path.c_str(), folder ? W_OK | X_OK : W_OK) == 0) {
        return std::nullopt;
    }
    // Kept at once, because building the text below may change errno.
    const int error = errno;
    why = std::string(folder ? "the folder " : "the file ") + path + " cannot be written (" +
          std::strerror(error) + ")";
    return error == EROFS ? Cause::ReadOnlyMount : Cause::PermissionDenied;
}

// The folder matters as much as the file: SQLite creates its journal, -wal and -shm beside the
// save, so a writable file in a closed folder still cannot be committed to.
std::optional<Cause> SaveWriteBlocked(const std::string& path, std::string& why) {
    if (auto blocked = WriteBlocked(path, false, why)) {
        return blocked;
    }
    return WriteBlocked(FolderOf(path), true, why);
}

// -1 when the file cannot be examined, so a test for more than 0 treats that like an empty file.
std::int64_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

// An SQLite URI for a file name (which may hold '?', '#' or '%').
std::string Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Left as they are, '?' and '#' would end the file name and '%' would start an escape.
        // "a?b" becomes "a%3Fb".
        if (c == '%' || c == '?' || c == '#' || byte < 0x20) {
            // Room for '%', two hex digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Each byte is folded in by an xor and a multiply, so the order of the bytes counts as well as
// their values.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ULL;
    }
}

}  // namespace

// One try at opening a file: what it showed, and the handle when it is usable.
struct SaveStartup::Attempt {
    // Starts as a failure, so an attempt that ends early does not pass for usable.
    Cause cause = Cause::IoError;
    Db db;
    std::string why;
    int version = 0;
    bool trusted = true;  // a damage verdict may move the file aside
};

void SaveStartup::DbCloser::operator()(sqlite3* db) const {
    // sqlite3_close refuses while statements are open, so the functions here finalize theirs
    // before the handle goes. A null handle is fine.
    sqlite3_close(db);
}

SaveStartup::SaveStartup(Options startupOptions, const StoreLog& storeLog, RowSink rowSink)
    : options(std::move(startupOptions)), log(storeLog), sink(std::move(rowSink)) {}

const char* SaveStartup::Vfs() const {
    // Null makes SQLite use its default VFS.
    return options.vfs.empty() ? nullptr : options.vfs.c_str();
}

std::string_view SaveStartup::CauseName(Cause cause) {
    switch (cause) {
        case Cause::Sound:
            return "sound";
        case Cause::ForeignRows:
            return "foreign rows";
        case Cause::FirstStart:
            return "first start";
        case Cause::Missing:
            return "missing";
        case Cause::NotAFile:
            return "not a file";
        case Cause::NotADatabase:
            return "not a database";
        case Cause::Damaged:
            return "damaged";
        case Cause::Newer:
            return "newer";
        case Cause::NoPrefsTable:
            return "no prefs table";
        case Cause::PermissionDenied:
            return "permission denied";
        case Cause::ReadOnlyMount:
            return "read-only mount";
        case Cause::Locked:
            return "locked";
        case Cause::IoError:
            return "I/O error";
    }
    return "?";
}

// Makes saved text fit for one log line. The limit counts bytes of the input: 60 bytes show the
// first 48 and then "... (60 bytes)". A newline shows as \x0a.
std::string SaveStartup::Shown(std::string_view text) {
    constexpr std::size_t kShown = 48;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += text[i];
        }
    }
    if (text.size() > kShown) {
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

// ---- the decision --------------------------------------------------------------------------

SaveStartup::Outcome SaveStartup::Run() {
    // Exists() also sees a dangling link, so such a link takes the path of an existing save and is
    // quarantined as not a file.
    return SaveFolder::Exists(options.path) ? OpenExisting() : OpenMissing();
}

SaveStartup::Outcome SaveStartup::OpenMissing() {
    const std::string& path = options.path;
    // Leftover -wal/-shm files belong to the lost save and must not be replayed into a new one.
    if (SaveFolder::Exists(path + "-wal") || SaveFolder::Exists(path + "-shm")) {
        SaveFolder::MoveAside(path);
    }
    // A backup at any kept index proves there was a save once. Without one this is a first start,
    // which brings the player no notice of a loss.
    for (int index = 1; index <= options.backupsKept; ++index) {
        if (SaveFolder::Exists(SaveFolder::BackupPath(path, index))) {
            return RestoreOrStartFresh(Cause::Missing, FileAction::Restored,
                                       "the save file " + path + " is missing");
        }
    }
    return RestoreOrStartFresh(Cause::FirstStart, FileAction::Created, {});
}

SaveStartup::Outcome SaveStartup::OpenExisting() {
    const std::string& path = options.path;
    if (!SaveFolder::IsRegularFile(path)) {
        return Quarantine(Cause::NotAFile, "it is not a file (a folder, a pipe or a device)");
    }
    MoveStrayCompanions();
    std::string why;
    if (std::optional<Cause> blocked = SaveWriteBlocked(path, why)) {
        return PlayReadOnly(*blocked, why);
    }
    if (SaveFolder::Exists(path + "-wal") && !SaveFolder::IsPlainFile(path + "-wal")) {
        // Its WAL is a pipe, a folder or a link that could not be moved: SQLite would wait on
        // it for good, or refuse it. Read the save past it.
        return PlayReadOnly(Cause::PermissionDenied, "its -wal is not a file and cannot be moved");
    }

    Attempt attempt = OpenWritable();
    if (IsUsable(attempt.cause)) {
        Outcome outcome;
        outcome.cause = attempt.cause;
        outcome.played = Played::Save;
        if (Adopt(attempt, outcome)) {
            return outcome;
        }
    }
    attempt.db.reset();  // lets go of the lock before the file is moved or read again
    if (attempt.cause == Cause::Locked) {
        return InMemory(
            Cause::Locked,
            "the save " + path + " is held by another copy of the game (" + attempt.why + ")");
    }
    if (IsDamage(attempt.cause)) {
        return Quarantine(attempt.cause, attempt.why);
    }
    return PlayReadOnly(attempt.cause, attempt.why);
}

// The cause passed in says why the save cannot be written and is what the outcome reports. The
// attempt's own cause only says whether reading worked.
SaveStartup::Outcome SaveStartup::PlayReadOnly(Cause cause, const std::string& why) {
    const std::string& path = options.path;
    bool exact = true;
    Attempt attempt = OpenReadOnly(path, exact);
    if (IsUsable(attempt.cause)) {
        attempt.cause = Load(attempt.db.get(), attempt.why);
    }
    if (IsUsable(attempt.cause)) {
        Outcome outcome;
        outcome.cause = cause;
        outcome.played = Played::Save;
        // A retry compares fingerprints, so it needs one of the complete save. A read that left
        // out WAL frames would not match the same file read in full later.
        outcome.retry = exact && Fingerprint(attempt.db.get(), outcome.fingerprint);
        std::string detail = "the save " + path + " cannot be written (" + why +
                             "); the game plays it but saves nothing";
        detail += outcome.retry ? ", and tries again every few seconds"
                                : " (it was read without its unsynced last frames)";
        log.Write(StoreLog::Level::Error, detail);
        outcome.notice = {SettingsStore::Notice::Kind::NotSaving, detail};
        return outcome;
    }
    attempt.db.reset();
    // An immutable read beside a WAL can misjudge a sound file, so its damage verdict does not
    // move anything.
    if (IsDamage(attempt.cause) && attempt.trusted) {
        return Quarantine(attempt.cause, attempt.why);
    }
    return InMemory(
        attempt.cause == Cause::Locked ? Cause::Locked : cause,
        "the save " + path + " cannot be written (" + why + ") nor read (" + attempt.why + ")");
}

SaveStartup::Outcome SaveStartup::Quarantine(Cause cause, const std::string& why) {
    const std::string& path = options.path;
    const std::string aside = SaveFolder::MoveAside(path);
    // With the old file still in place there is no room for a restored or fresh save.
    if (aside.empty()) {
        return InMemory(
            cause, "the save " + path + " cannot be used (" + why + ") and cannot be moved aside");
    }
    log.Write(StoreLog::Level::Warning,
              "the save " + path + " cannot be used (" + why + "); it is kept as " + aside);
    Outcome outcome = RestoreOrStartFresh(cause, FileAction::MovedAside,
                                          why + "; the damaged file is kept as " + aside);
    // Set again because the in-memory ending, which RestoreOrStartFresh() may also return, does
    // not fill in the file action.
    outcome.file = FileAction::MovedAside;
    outcome.aside = aside;
    return outcome;
}

SaveStartup::Outcome SaveStartup::RestoreOrStartFresh(Cause cause, FileAction action,
                                                      const std::string& reason) {
    const std::string& path = options.path;
    const bool somethingWasLost = cause != Cause::FirstStart;
    const std::string because = reason.empty() ? std::string{} : reason + "; ";
    std::string why;
    if (WriteBlocked(FolderOf(path), true, why)) {
        return InMemory(cause, because + why);
    }

    const std::string fresh = path + ".new";
    for (int index = 1; somethingWasLost && index <= options.backupsKept; ++index) {
        const std::string backupPath = SaveFolder::BackupPath(path, index);
        if (!SaveFolder::Exists(backupPath)) {
            continue;
        }
        bool usable = false;
        bool rebuilt = false;
        why.clear();
        {
            bool exact = true;
            Attempt backup = OpenReadOnly(backupPath, exact);
            usable = IsUsable(backup.cause) &&
                     CopyDatabase(backup.db.get(), fresh, Vfs(), why, &rebuilt);
            if (!usable && why.empty()) {
                why = backup.why;
            }
        }
        if (rebuilt) {
            log.Write(StoreLog::Level::Warning,
                      "the index of the backup " + backupPath + " is built again in its copy");
        }
        if (usable && !SaveFolder::Replace(fresh, path)) {
            usable = false;
            why = "cannot put it in place of the save";
        }
        if (usable) {
            Attempt attempt = OpenWritable();
            Outcome outcome;
            if (IsUsable(attempt.cause) && Adopt(attempt, outcome)) {
                outcome.cause = cause;
                outcome.file = action;
                outcome.played = Played::Backup;
                outcome.backupIndex = index;
                const std::string detail = because + "restored the backup " + backupPath;
                log.Write(StoreLog::Level::Warning, detail);
                outcome.notice = {SettingsStore::Notice::Kind::BackupRestored, detail};
                return outcome;
            }
            why = attempt.why;
            attempt.db.reset();
            SaveFolder::MoveAside(path);  // the copy is no good either: keep it, try the next
        }
        log.Write(StoreLog::Level::Warning,
                  "the backup " + backupPath + " cannot be used (" + why + ")");
    }

    why.clear();
    if (CreateFresh(why)) {
        Attempt attempt = OpenWritable();
        Outcome outcome;
        if (IsUsable(attempt.cause) && Adopt(attempt, outcome)) {
            outcome.cause = cause;
            outcome.file = action == FileAction::Restored ? FileAction::Created : action;
            outcome.played = Played::Fresh;
            if (somethingWasLost) {
                const std::string detail = because + "no usable backup, the game starts afresh";
                log.Write(StoreLog::Level::Error, detail);
                outcome.notice = {SettingsStore::Notice::Kind::SaveReset, detail};
            }
            return outcome;
        }
        why = attempt.why;
    }
    return InMemory(cause, because + "cannot create a save at " + path + " (" + why + ")");
}

// The last resort: no handle is put in the outcome. The newest backup that opens and loads is
// played straight from its own file, without a copy, because the folder may not take one.
SaveStartup::Outcome SaveStartup::InMemory(Cause cause, const std::string& why) {
    Outcome outcome;
    outcome.cause = cause;
    outcome.played = Played::Fresh;
    for (int index = 1; index <= options.backupsKept; ++index) {
        const std::string backupPath = SaveFolder::BackupPath(options.path, index);
        if (!SaveFolder::Exists(backupPath)) {
            continue;
        }
        bool exact = true;
        Attempt backup = OpenReadOnly(backupPath, exact);
        if (IsUsable(backup.cause) && IsUsable(Load(backup.db.get(), backup.why))) {
            outcome.played = Played::Backup;
            outcome.backupIndex = index;
            break;
        }
    }
    // Without a usable backup perhaps no Load() ran here, so the sink is cleared explicitly.
    if (outcome.played == Played::Fresh) {
        sink.clear();
    }
    const std::string detail =
        why + "; this session plays " +
        (outcome.played == Played::Backup
             ? "the backup " + SaveFolder::BackupPath(options.path, outcome.backupIndex)
             : std::string("a fresh farm")) +
        " from memory and saves nothing";
    log.Write(StoreLog::Level::Error, detail);
    outcome.notice = {SettingsStore::Notice::Kind::NotSaving, detail};
    return outcome;
}

SaveStartup::Db SaveStartup::Reopen(std::uint64_t fingerprint, std::string& why, bool& giveUp) {
    giveUp = false;
    const std::string& path = options.path;
    if (!SaveFolder::IsRegularFile(path)) {
        why = "the save " + path + " is gone";
        giveUp = true;
        return {};
    }
    if (SaveWriteBlocked(path, why) ||
        (SaveFolder::Exists(path + "-wal") && !SaveFolder::IsPlainFile(path + "-wal"))) {
        return {};
    }
    Attempt attempt = OpenWritable();
    if (!IsUsable(attempt.cause)) {
        why = attempt.why;
        giveUp = IsDamage(attempt.cause);
        return {};
    }
    std::uint64_t now = 0;
    if (!Fingerprint(attempt.db.get(), now)) {
        why = "reading it failed: " + Describe(attempt.db.get());
        return {};
    }
    if (now != fingerprint) {
        why = "the save " + path + " changed since the game read it (another copy of the game?)";
        giveUp = true;
        return {};
    }
    sqlite3* db = attempt.db.get();
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    SaveFolder::RemoveLeftovers(path);
    return std::move(attempt.db);
}

// ---- opening and checking one file ---------------------------------------------------------

SaveStartup::Attempt SaveStartup::OpenWritable() {
    Attempt attempt;
    if (std::string damage = HeaderDamage(options.path); !damage.empty()) {
        attempt.cause = Cause::Damaged;
        attempt.why = damage;
        return attempt;
    }
    sqlite3* raw = nullptr;
    // Only the main thread uses the store, so SQLite's per-call mutexes are not needed.
    const int rc = sqlite3_open_v2(options.path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, Vfs());
    attempt.db.reset(raw);
    if (rc != SQLITE_OK) {
        attempt.cause = FromCode(rc, SystemErrno(raw), options.path);
        attempt.why = "cannot open it: " + Describe(raw);
        attempt.db.reset();
        return attempt;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, options.busyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        attempt.cause = NotWritable(options.path);
        attempt.why = "it opens read-only";
        attempt.db.reset();
        return attempt;
    }
    // One process owns the save while it runs; this also keeps the WAL index in memory.
    Exec(raw, "PRAGMA locking_mode=EXCLUSIVE");
    attempt.cause = Check(raw, options.path, true, attempt.why);
    if (!IsUsable(attempt.cause)) {
        attempt.db.reset();
        return attempt;
    }
    std::vector<std::string> version;
    QueryLines(raw, "PRAGMA user_version", version);
    attempt.version = version.empty() ? 0 : std::atoi(version[0].c_str());
    return attempt;
}

SaveStartup::Attempt SaveStartup::OpenReadOnly(const std::string& path, bool& exact) {
    // Reading a WAL-mode file the ordinary way needs its -shm, which a read-only folder or
    // mount cannot hold. Without frames in the WAL the file alone is the whole save: read it
    // as immutable (no locks, nothing created beside it). With frames, read through them if
    // SQLite can, else the file alone, which lacks the frames since the last sync.
    const bool walPresent = SaveFolder::Exists(path + "-wal");
    const bool walFrames =
        walPresent && SaveFolder::IsPlainFile(path + "-wal") && FileSize(path + "-wal") > 0;
    Attempt attempt;
    auto open = [&](const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | flags, Vfs());
        attempt.db.reset(raw);
        if (rc != SQLITE_OK) {
            attempt.cause = FromCode(rc, SystemErrno(raw), path);
            attempt.why = "cannot open it: " + Describe(raw);
            attempt.db.reset();
            return;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, options.busyTimeoutMs);
        attempt.cause = Check(raw, path, false, attempt.why);
        if (!IsUsable(attempt.cause)) {
            attempt.db.reset();
        }
    };
    exact = true;
    if (!SaveFolder::IsRegularFile(path)) {
        attempt.cause = Cause::NotAFile;
        attempt.why = "it is not a file";
        return attempt;
    }
    if (std::string damage = HeaderDamage(path); !damage.empty()) {
        attempt.cause = Cause::Damaged;
        attempt.why = damage;
        return attempt;
    }
    if (walFrames) {
        open(path, 0);
        if (IsUsable(attempt.cause) || IsDamage(attempt.cause) || attempt.cause == Cause::Locked) {
            return attempt;
        }
        exact = false;
    }
    open(Uri(path, "immutable=1"), SQLITE_OPEN_URI);
    // Immutable reads take no locks: a writer at work could make a sound file look damaged.
    attempt.trusted = !walPresent;
    return attempt;
}

Cause SaveStartup::Check(sqlite3* db, const std::string& file, bool repair,
                         std::string& why) const {
    const std::string& path = options.path;
    Health health = Health::Damaged;
    std::string damage;
    bool rebuilt = false;
    int rc = CheckIntegrity(db, repair, health, damage, rebuilt);
    if (rc != SQLITE_OK) {
        why = damage.empty() ? "integrity_check failed: " + Describe(db) : damage;
        return FromCode(rc, SystemErrno(db), path);
    }
    if (health == Health::Damaged) {
        why = "integrity_check found damage: " + damage;
        return Cause::Damaged;
    }
    if (rebuilt) {
        log.Write(StoreLog::Level::Warning, "the index of " + file + " was damaged (" + damage +
                                                "); it is built again from the table");
    } else if (health == Health::IndexDamaged) {
        log.Write(StoreLog::Level::Warning, "the index of " + file + " is damaged (" + damage +
                                                "); its rows are read from the table");
    }
    std::vector<std::string> lines;
    rc = QueryLines(db, "PRAGMA user_version", lines);
    if (rc != SQLITE_OK) {
        why = "cannot read the schema version: " + Describe(db);
        return FromCode(rc, SystemErrno(db), path);
    }
    const int version = lines.empty() ? 0 : std::atoi(lines[0].c_str());
    if (version > SaveSchema::kVersion) {
        why = "written by a newer version of the game (schema " + std::to_string(version) +
              ", this game knows " + std::to_string(SaveSchema::kVersion) + ")";
        return Cause::Newer;
    }
    for (const char* sql : {SaveSchema::kSelectAll, SaveSchema::kUpsert}) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK) {
            // A zero-byte file opens as an empty database and lands here too.
            why = (sql == SaveSchema::kSelectAll ? "not a save of this game: "
                                                 : "its prefs table does not fit: ") +
                  Describe(db);
            return (rc & 0xff) == SQLITE_ERROR ? Cause::NoPrefsTable
                                               : FromCode(rc, SystemErrno(db), path);
        }
    }
    rc = QueryLines(
        db, (std::string("SELECT count(*) FROM prefs WHERE ") + SaveSchema::kForeignRows).c_str(),
        lines);
    if (rc != SQLITE_OK) {
        why = "reading it failed: " + Describe(db);
        return FromCode(rc, SystemErrno(db), path);
    }
    return !lines.empty() && lines[0] != "0" ? Cause::ForeignRows : Cause::Sound;
}

Cause SaveStartup::Load(sqlite3* db, std::string& why) {
    // Several files may be tried in one start, so rows of an earlier one must not mix with these.
    sink.clear();
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, SaveSchema::kSelectAll, -1, &select, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            // The sink gets the live statement. Text and blob pointers taken from it hold only
            // until the next step.
            sink.row(select);
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        why = "reading it failed: " + Describe(db);
        // Reading can fail halfway. Clearing keeps half a save from being played as a whole one.
        sink.clear();
        return FromCode(rc, SystemErrno(db), options.path);
    }
    return Cause::Sound;
}

// Returns false only when the rows cannot be loaded; the handle then stays with the attempt.
// Trouble with the journal mode or the version mark is logged and the save is used all the same.
bool SaveStartup::Adopt(Attempt& attempt, Outcome& outcome) {
    sqlite3* db = attempt.db.get();
    if (attempt.cause == Cause::ForeignRows) {
        // Done before loading, so rows that were moved do not reach the sink.
        outcome.setAside = SetForeignRowsAside(db);
    }
    const Cause loaded = Load(db, attempt.why);
    if (!IsUsable(loaded)) {
        attempt.cause = loaded;
        return false;
    }
    // Checked and loaded: from here on the file is ours to write.
    std::vector<std::string> mode;
    if (QueryLines(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode.empty() ||
        mode[0] != "wal") {
        log.Write(StoreLog::Level::Warning, "the save cannot use the WAL journal (" +
                                                (mode.empty() ? Describe(db) : "mode " + mode[0]) +
                                                "); commits stay atomic but cost more");
    }
    // In WAL mode this syncs at checkpoints and not at each commit. A power loss may cost the last
    // commits but does not corrupt the file.
    Exec(db, "PRAGMA synchronous=NORMAL");
    if (attempt.version < SaveSchema::kVersion &&
        !Exec(db, "PRAGMA user_version = " + std::to_string(SaveSchema::kVersion))) {
        log.Write(StoreLog::Level::Warning,
                  "cannot mark the save's schema version: " + Describe(db));
    }
    // Ours now (locked): what a killed backup or restore left beside it can go.
    SaveFolder::RemoveLeftovers(options.path);
    outcome.db = std::move(attempt.db);
    return true;
}

// Gives the number of rows moved, or 0 when there were none or the move failed. The descriptions
// are gathered first, because the rows are gone from prefs afterwards.
int SaveStartup::SetForeignRowsAside(sqlite3* db) {
    const std::string where = std::string(" FROM prefs WHERE ") + SaveSchema::kForeignRows;
    std::vector<std::string> keys;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT key, kind" + where).c_str(), -1, &select, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            auto column = [select](int i) -> std::string {
                // SQLite lets a TEXT primary key be NULL, so the key needs this case as well as
                // the kind.
                if (sqlite3_column_type(select, i) == SQLITE_NULL) {
                    return "NULL";
                }
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
                // The length comes from SQLite and is asked for after the text, as the conversion
                // to text can change it. Zero bytes inside a value are shown too.
                return "\"" + Shown({text, static_cast<size_t>(sqlite3_column_bytes(select, i))}) +
                       "\"";
            };
            keys.push_back("saved value " + column(0) +
                           " has a kind other than int, float or text (" + column(1) + ")");
        }
    }
    sqlite3_finalize(select);
    if (keys.empty()) {
        return 0;
    }
    // One transaction, so a row ends up in exactly one of the two tables even if the process dies
    // midway. The chain stops at the first failure, and IMMEDIATE asks for the write lock at the
    // start.
    const bool moved =
        Exec(db, "BEGIN IMMEDIATE") && Exec(db, SaveSchema::kCreateAside) &&
        Exec(db, "INSERT INTO prefs_aside SELECT key, kind, value, '" + UtcNow() + "'" + where) &&
        Exec(db, "DELETE" + where) && Exec(db, "COMMIT");
    if (!moved) {
        // Taken before the rollback, which would replace the error text.
        const std::string why = Describe(db);
        Exec(db, "ROLLBACK");
        log.Write(StoreLog::Level::Warning, "could not set " + std::to_string(keys.size()) +
                                                " rows of a foreign kind aside (" + why +
                                                "); they stay in prefs and read as the default");
        return 0;
    }
    // Logged only once the commit has succeeded, when the rows really are aside.
    for (const std::string& line : keys) {
        log.Write(
            StoreLog::Level::Warning,
            line + "; it is set aside in the save's prefs_aside table and reads as the default");
    }
    return static_cast<int>(keys.size());
}

bool SaveStartup::CreateFresh(std::string& why) {
    // Built aside and renamed into place, so a kill never leaves an empty save.db behind
    // (which would look like a damaged save on the next start).
    const std::string fresh = options.path + ".new";
    // A leftover table would make CREATE TABLE fail, and a leftover journal could be rolled back
    // into the new file.
    SaveFolder::Remove(fresh);
    SaveFolder::Remove(fresh + "-journal");
    sqlite3* db = nullptr;
    // The table and its version are committed together, so there is no moment with one and not the
    // other. The file uses the default rollback journal, which leaves a single file to rename;
    // Adopt() turns on the WAL later.
    bool ok = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              Vfs()) == SQLITE_OK &&
              Exec(db, "BEGIN") && Exec(db, SaveSchema::kCreateTable) &&
              Exec(db, "PRAGMA user_version = " + std::to_string(SaveSchema::kVersion)) &&
              Exec(db, "COMMIT");
    // Read while the handle is still open.
    why = ok ? std::string{} : Describe(db);
    // Closed before the rename, so no connection is left working under the old name.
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

void SaveStartup::MoveStrayCompanions() {
    const std::string& path = options.path;
    bool stray = false;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        stray = stray || (SaveFolder::Exists(companion) && !SaveFolder::IsPlainFile(companion));
    }
    if (!stray) {
        return;
    }
    // A pipe or a folder cannot hold committed frames, and SQLite never writes through a link
    // (it opens the -wal without following links): moving it loses nothing, and SQLite would
    // otherwise wait on it for good or fail every open and commit of the session.
    const std::string aside = SaveFolder::MoveCompanionsAside(path);
    if (aside.empty()) {
        log.Write(StoreLog::Level::Error, "the save's -wal or -shm beside " + path +
                                              " is not a plain file and cannot be moved");
        return;
    }
    log.Write(StoreLog::Level::Warning, "the save's -wal or -shm beside " + path +
                                            " is not a plain file (a pipe, a folder or a link); "
                                            "it is kept as " +
                                            aside + "-wal / -shm");
}

// ---- helpers shared with the store -----------------------------------------------------------

bool SaveStartup::Fingerprint(sqlite3* db, std::uint64_t& out) {
    std::uint64_t hash = 1469598103934665603ULL;
    sqlite3_stmt* select = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY key, rowid",
                           -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const int type = sqlite3_column_type(select, column);
            Mix(hash, &type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(select, column);
                Mix(hash, &value, sizeof value);
            } else if (type == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(select, column);
                Mix(hash, &value, sizeof value);
            } else if (type != SQLITE_NULL) {
                const void* bytes = sqlite3_column_blob(select, column);
                const int size = sqlite3_column_bytes(select, column);
                Mix(hash, &size, sizeof size);
                Mix(hash, bytes, static_cast<std::size_t>(size));
            }
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    out = hash;
    return rc == SQLITE_DONE;
}

bool SaveStartup::CopyDatabase(sqlite3* from, const std::string& toPath, const char* vfs,
                               std::string& why, bool* rebuilt) {
    SaveFolder::Remove(toPath);
    SaveFolder::Remove(toPath + "-journal");
    sqlite3* to = nullptr;
    bool ok = sqlite3_open_v2(toPath.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              vfs) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    // The copy is checked as the save is at start: a copy that is not sound must never take
    // the place of a backup (or of the save) that is. An index that only disagrees with its
    // table is built again in the copy.
    Health health = Health::Damaged;
    std::string damage;
    bool indexRebuilt = false;
    ok = ok && Exec(to, "PRAGMA journal_mode=DELETE");
    const int checked = ok ? CheckIntegrity(to, true, health, damage, indexRebuilt) : SQLITE_OK;
    if (ok && (checked != SQLITE_OK || health != Health::Sound)) {
        ok = false;
        why = checked != SQLITE_OK ? (damage.empty() ? Describe(to) : damage)
                                   : "the copy fails integrity_check: " + damage;
    } else if (!ok) {
        why = Describe(to);
    }
    if (rebuilt != nullptr) {
        *rebuilt = ok && indexRebuilt;
    }
    sqlite3_close(to);
    if (!ok) {
        SaveFolder::Remove(toPath);
    }
    return ok;
}
