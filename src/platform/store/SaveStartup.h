#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreLog.h"

struct sqlite3;
struct sqlite3_stmt;

// What the game does with its save when it starts. It finds out what the file is like (the
// Cause), and from that decides what happens to the file, which state the game plays, what
// the player is told and whether the session may write:
//
//   cause                       file                    plays                 told writes Sound,
//   ForeignRows          kept (foreign rows      the save              -               yes
//                               moved to prefs_aside)
//   FirstStart                  created                 a fresh farm          -               yes
//   Missing (backups exist)     restored from backup    the newest good one   BackupRestored  yes
//   NotAFile, NotADatabase,     kept as broken-<time>,  the newest good       BackupRestored  yes
//   Damaged, Newer,             a backup (or a fresh    backup (else fresh)   (SaveReset)
//   NoPrefsTable                save) put in its place
//   PermissionDenied,           kept, untouched         the save, read-only   NotSaving retried
//   ReadOnlyMount, IoError                              (unreadable: the newest backup, else
//                                                        fresh, in memory only: never written)
//   Locked                      kept, untouched         the newest backup, else NotSaving     no
//                                                        fresh, in memory only
//
// Only a file that opens and is shown to be damaged, foreign or newer is ever moved aside:
// an I/O or permission error says nothing about the file. A state that is not the save's own
// (a backup or a fresh farm played because the save could not be read) is never written over
// the save. When something the plan needs fails (a broken save that cannot be moved, a folder
// that cannot be written) the game plays the best state it can read, in memory, NotSaving.
class SaveStartup {
public:
    enum class Cause : std::uint8_t {
        Sound,             // opens, checks and loads
        ForeignRows,       // sound, but some rows have a kind the game does not know
        FirstStart,        // no save and no backup
        Missing,           // no save, but backups
        NotAFile,          // a folder, pipe or other non-file in place of the save
        NotADatabase,      // not an SQLite file at all
        Damaged,           // an SQLite file that its header, integrity_check or reading it shows
                           // damaged (index damage alone is built again and is no damage)
        Newer,             // written by a newer version of the game
        NoPrefsTable,      // an SQLite file without a prefs table the game can use
        PermissionDenied,  // this user may not write (or read) the file or its folder
        ReadOnlyMount,     // the file system is mounted read-only
        Locked,            // another copy of the game holds the save
        IoError,           // the disk failed (or some other error that is not the file's)
    };
    enum class FileAction : std::uint8_t {
        Kept,        // the save file is as it was (foreign rows aside)
        Created,     // a new, empty save was made
        Restored,    // the missing save was restored from a backup
        MovedAside,  // the save is kept under another name; a backup or a fresh save replaces it
    };
    enum class Played : std::uint8_t {
        Save,    // the save's own rows
        Backup,  // a backup's rows (backupIndex)
        Fresh,   // nothing: a new farm
    };

    struct Options {
        std::string path;         // the save file
        int backupsKept = 3;      // backups looked at, save.db.backup-1 first
        int busyTimeoutMs = 250;  // wait for an earlier copy of the game to let go
        std::string vfs;          // SQLite VFS to use; empty = the default (tests inject faults)
    };

    // Where the rows of the played state go: clear() before a state is loaded (a load that
    // fails half-way is then replaced by the next candidate), row() for each row.
    struct RowSink {
        std::function<void()> clear;
        std::function<void(sqlite3_stmt* select)> row;  // columns: key, kind, value
    };

    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;

    struct Outcome {
        Cause cause = Cause::FirstStart;
        FileAction file = FileAction::Kept;
        Played played = Played::Fresh;
        int backupIndex = 0;  // Played::Backup: which backup (1 the newest)
        // The save, checked and loaded, open for writing and locked for this process (WAL
        // journal); empty when the session may not write.
        Db db;
        // The save's own rows are played read-only: writing is retried (Reopen) and becomes
        // possible once the file can be written and still holds these rows.
        bool retry = false;
        std::uint64_t fingerprint = 0;  // retry: the rows as they were loaded
        std::string aside;              // MovedAside: where the save is kept
        int setAside = 0;               // foreign rows moved to prefs_aside
        SettingsStore::Notice notice;
        bool mayWrite() const { return db != nullptr; }
    };

    SaveStartup(Options options, const StoreLog& log, RowSink sink);

    // Opens the save as the table above says. Rows of the played state go to the sink.
    Outcome Run();

    // For an Outcome with retry: the save, open for writing and locked, if it can be written
    // now and still holds the rows it had (same fingerprint). Otherwise empty, with why; give
    // up sets whether trying again is pointless (the save changed under us).
    Db Reopen(std::uint64_t fingerprint, std::string& why, bool& giveUp);

    // A stable hash of every row of prefs.
    static bool Fingerprint(sqlite3* db, std::uint64_t& out);

    // Copies a whole database into a new file at toPath with SQLite's backup API, as a
    // self-contained file (rollback journal, nothing beside it needed to read it), and checks
    // the copy with integrity_check: false (and no file) unless it is sound. An index of the
    // copy that only disagreed with its table is built again (rebuilt says so). Restoring a
    // backup and writing one both go through here.
    static bool CopyDatabase(sqlite3* from, const std::string& toPath, const char* vfs,
                             std::string& why, bool* rebuilt = nullptr);

    static std::string_view CauseName(Cause cause);

    // A value or key for a log line: control bytes escaped, long ones cut (a 10 MB text
    // must not become a 10 MB log line).
    static std::string Shown(std::string_view text);

private:
    struct Attempt;

    Outcome OpenExisting();
    Outcome OpenMissing();
    Outcome PlayReadOnly(Cause cause, const std::string& why);
    Outcome Quarantine(Cause cause, const std::string& why);
    Outcome RestoreOrStartFresh(Cause cause, FileAction action, const std::string& reason);
    Outcome InMemory(Cause cause, const std::string& why);

    Attempt OpenWritable();
    Attempt OpenReadOnly(const std::string& path, bool& exact);
    bool Adopt(Attempt& attempt, Outcome& outcome);
    // Whether the open file is a sound save of this game. Index damage alone is built again
    // when `repair` (the file is open for writing), else read past (`file` names it in the log).
    Cause Check(sqlite3* db, const std::string& file, bool repair, std::string& why) const;
    Cause Load(sqlite3* db, std::string& why);
    int SetForeignRowsAside(sqlite3* db);
    bool CreateFresh(std::string& why);
    void MoveStrayCompanions();
    const char* Vfs() const;

    Options options;
    const StoreLog& log;
    RowSink sink;
};
