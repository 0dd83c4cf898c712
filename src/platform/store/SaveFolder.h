#pragma once

#include <string>
#include <string_view>

// The folder the save lives in and the names of the files kept there:
//   save.db                     the save (with save.db-wal while the game runs)
//   save.db.backup-1 ... -N     rolling backups, 1 the newest
//   save.db.broken-<time>       a save that could not be used at start, kept for support
//   save.db.new, .backup-new    a save or backup being written (renamed into place when whole)
// File operations here never delete a save or a backup; they rename.
class SaveFolder {
public:
    static constexpr const char* kSaveFileName = "save.db";

    struct Resolved {
        std::string path;   // the folder, created if it was missing; empty on error
        std::string error;  // why there is no folder
    };

    // The save folder: overrideDir when given (--data-dir), else $XDG_DATA_HOME/velmora
    // (an absolute XDG_DATA_HOME only, as the XDG rules say), else
    // ~/.local/share/velmora. Creates it with its parents.
    static Resolved Resolve(std::string_view overrideDir);

    static std::string SavePath(std::string_view folder);
    static std::string BackupPath(std::string_view savePath, int index);

    // Renames the save and its -wal/-shm companions to savePath.broken-<UTC time> (made
    // unique) and returns that name, or empty if something could not be moved. A missing
    // save with leftover companions moves only those.
    static std::string MoveAside(const std::string& savePath);

    // Renames only the save's -wal and -shm (whatever they are) to
    // savePath.broken-<UTC time>-wal / -shm and returns that base name, or empty if one could
    // not be moved.
    static std::string MoveCompanionsAside(const std::string& savePath);

    // Removes what a kill while writing a backup or a new save leaves behind (.backup-new,
    // .new and their journals). Only the process that holds the save may call it.
    static void RemoveLeftovers(const std::string& savePath);

    // Renames from over to, replacing to (atomic), and syncs the folder.
    static bool Replace(const std::string& from, const std::string& to);

    // Shifts the backups one place (backup-1 becomes backup-2 ...; the oldest drops off) and
    // puts fresh in place as backup-1.
    static bool Rotate(const std::string& savePath, const std::string& fresh, int kept);

    // Whether anything is there (a dangling link too).
    static bool Exists(const std::string& path);
    // A regular file, or a link to one.
    static bool IsRegularFile(const std::string& path);
    // A regular file itself, not a link: what SQLite will open as a save's -wal or -shm (it
    // refuses to follow a link there).
    static bool IsPlainFile(const std::string& path);
    static void Remove(const std::string& path);

    // fsync of the folder holding path, so renames there survive a power loss.
    static void SyncFolderOf(const std::string& path);
};
