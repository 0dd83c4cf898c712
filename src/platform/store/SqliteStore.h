#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/SaveSchema.h"
#include "platform/store/SaveStartup.h"
#include "platform/store/SettingsStore.h"

struct sqlite3_stmt;

// The settings store the game ships with: one SQLite file, table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), value)
// read into memory once at open, written through in memory, committed once per frame.
//
// - A kill at any instant leaves the file as of the end of some frame: every Save() of a frame
//   is committed in one transaction (WAL journal, synchronous=NORMAL) at EndFrame.
// - Writing the value a key already holds costs no disk work.
// - A full sync (WAL checkpoint) at least every syncInterval of real time while something
//   changed, and at Close(), bounds what a power loss can roll back.
// - Backups with SQLite's backup API every backupInterval of play and at Close() (only when
//   something changed since the last one), the newest backupsKept kept; KeepCopy writes one
//   more under a name of its own (save.db.before-sale) the same way.
// - At open, SaveStartup decides what becomes of the file and which state the game plays: a
//   save shown to be damaged, not a save or from a newer game is moved aside and the newest
//   good backup restored; a save that cannot be written (permissions, a read-only disk) is
//   played read-only and writing is retried; PendingNotice() then tells the screens.
// - A commit that fails (read-only or full disk, file-size limit) leaves the game running
//   from memory; the commit is retried every frame (after a full sync, which lets the WAL
//   start over, when it failed for room); the file keeps its last good state. The player is
//   told once when saving stops (Notice SavingStopped, unless NotSaving said so at start) and
//   once when it works again (SavingResumed).
// - A stored value that does not parse for its kind (text where a number belongs, a float
//   that is not finite, NULL) reads as the default (HasKey stays true); it is logged once at
//   open and kept in the file until the game writes that key again. A row of a kind the
//   game does not know is set aside at open (table prefs_aside) and logged.
//
// The file is locked for this process while open: a second copy of the game runs from
// memory (Notice NotSaving) instead of mixing its frames into this save.
class SqliteStore : public SettingsStore {
public:
    static constexpr int kSchemaVersion = SaveSchema::kVersion;

    struct Options {
        std::string path;               // the save file, e.g. SaveFolder::SavePath(folder)
        std::function<double()> clock;  // monotonic real seconds; empty = the steady clock
        StoreLog::Sink log;             // empty = stderr
        double syncInterval = 2.0;      // seconds between full syncs while something changes
        double backupInterval = 600.0;  // seconds of play between backups
        int backupsKept = 3;            // 1 to 9
        int busyTimeoutMs = 250;        // wait for an earlier copy of the game to let go
        double reopenInterval = 5.0;    // seconds between tries to write a read-only save
        std::string vfs;                // SQLite VFS for the save; empty = the default
    };

    // What the store did, for tests and benchmarks.
    struct Stats {
        int64_t commits = 0;         // transactions committed
        int64_t failedCommits = 0;   // commit attempts that failed (kept in memory, retried)
        int64_t rowsWritten = 0;     // rows written or deleted by those commits
        int64_t syncs = 0;           // full syncs (checkpoints)
        int64_t backups = 0;         // backups written
        int64_t copiesKept = 0;      // copies written by KeepCopy
        int64_t badValues = 0;       // stored values that did not parse, found at open
        int64_t kindMismatches = 0;  // keys read with another kind (each counted once)
        int64_t reopens = 0;         // tries to write a save that opened read-only
    };

    explicit SqliteStore(Options options);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    // A value that is NaN or infinite is refused (logged); the key keeps its value.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<SavedValue> Peek(std::string_view key) override;
    void Save() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Close() override;
    bool KeepCopy(std::string_view name) override;

    const Stats& GetStats() const { return stats; }
    const std::string& Path() const { return options.path; }
    // A database is attached for writing; false: the store runs from memory only.
    bool IsOpen() const { return connection != nullptr; }
    // Writes a Save() asked for that are not committed yet (a failed commit keeps them).
    bool HasUnsavedChanges() const { return commitWanted && !dirty.empty(); }
    // What the start-up found and did (cause, file, played state).
    const SaveStartup::Outcome& Startup() const { return startup; }
    // Empty when every write so far is in the file (after Close(): the session's progress is
    // saved); else why it is not, for the player or the command line.
    std::string UnsavedReason() const;

private:
    enum class Kind : uint8_t { Int, Float, Text, Unknown };

    struct Entry {
        std::string text;
        int intValue = 0;
        float floatValue = 0.0f;
        Kind kind = Kind::Int;
        bool present = false;  // false: never written, or deleted (not yet committed)
        bool valid = true;     // false: the stored value did not parse; reads as the default
        bool dirty = false;
        bool mismatchLogged = false;
        bool refusedLogged = false;
    };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Entries::value_type;

    struct Connection;  // the SQLite handle and its prepared statements

    // Start-up: SaveStartup decides, the rows come here.
    void Open();
    bool Attach(SaveStartup::Db db);
    void LoadRow(sqlite3_stmt* select);
    // A read-only save that may become writable: tries, at most every reopenInterval.
    void TryReopen(bool now);

    // Reads and writes in memory.
    const Entry* Find(std::string_view key, Kind kind);
    Node& Slot(std::string_view key);  // the key's entry, added (not present) if new
    void MarkDirty(Node& node);

    // Disk work.
    bool Commit();
    bool WriteDirty();  // one transaction of the dirty entries; rolled back when it fails
    void Maintain();
    bool Sync();
    bool Backup();
    void LogCommitFailure(const std::string& what);
    void TellSaving(bool works, const std::string& what);

    Options options;
    SaveStartup::Outcome startup;
    std::unique_ptr<Connection> connection;
    Entries entries;
    std::vector<Node*> dirty;  // entries changed since the last commit, each once
    Stats stats;

    bool inFrame = false;
    bool commitWanted = false;  // a Save() asked for the dirty entries to be committed
    bool closed = false;
    bool closedUseLogged = false;
    bool unsynced = false;  // commits since the last full sync
    bool syncFailing = false;
    bool changedSinceBackup = false;  // commits since the last backup
    double lastSync = 0.0;
    double nextBackup = 0.0;
    double nextReopen = 0.0;
    bool reopenWanted = false;  // the save's own rows are played read-only
    bool everAttached = false;  // a save was open for writing at some point
    int64_t failStreak = 0;
    std::string lastFailure;
    bool toldNotSaving = false;  // the player was (or is about to be) told saving does not work
};
