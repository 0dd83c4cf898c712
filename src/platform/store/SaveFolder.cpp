/*
 * Picks the folder for the save, builds the names of the files beside it and moves those files by
 * rename. Resolve gives the folder, SavePath and BackupPath turn it into file names, and the other
 * methods work on such full paths. Nothing is remembered between calls: each looks at the disk
 * afresh. A failed move comes back as false or an empty string, for the caller to act on.
 */
#include "platform/store/SaveFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// HOME wins when it is set and not empty; otherwise the user database is asked. An empty result
// means neither knew, which Resolve reports as an error.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir is copied into the
    // returned string before the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// Counts whole seconds, so two calls within one second give the same text; FreeBrokenName tells
// such names apart.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A missing source counts as success, so callers can pass companions and backups that may not
// exist. An existing file at the target is replaced.
bool RenameIfPresent(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) {  // a dangling link is there too
        return true;
    }
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

SaveFolder::Resolved SaveFolder::Resolve(std::string_view overrideDir) {
    fs::path folder;
    if (!overrideDir.empty()) {
        folder = fs::path(overrideDir);
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        folder = fs::path(xdg) / "velmora";
    } else {
        std::string home = HomeDirectory();
        if (home.empty()) {
            return {{}, "no home directory and no XDG_DATA_HOME: nowhere to keep the save"};
        }
        folder = fs::path(home) / ".local" / "share" / "velmora";
    }
    std::error_code ec;
    // A folder that is there already is no error here, so this runs unchanged at every start.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        std::string why = ec ? ec.message() : "it is not a directory";
        return {{}, "cannot use the save folder " + folder.string() + ": " + why};
    }
    return {folder.string(), {}};
}

std::string SaveFolder::SavePath(std::string_view folder) {
    return (fs::path(folder) / kSaveFileName).string();
}

std::string SaveFolder::BackupPath(std::string_view savePath, int index) {
    return std::string(savePath) + ".backup-" + std::to_string(index);
}

namespace {

// savePath.broken-<time>, with a number added when a file of that name (or its -wal, -shm)
// is there already.
std::string FreeBrokenName(const std::string& savePath) {
    std::string base = savePath + ".broken-" + UtcStamp();
    std::string target = base;
    // All three names must be free, since a rename would silently replace an older file kept
    // there. The first try has no number, the next ones end in -2, -3 and so on.
    for (int n = 2; SaveFolder::Exists(target) || SaveFolder::Exists(target + "-wal") ||
                    SaveFolder::Exists(target + "-shm");
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

}  // namespace

// The save goes first: if it cannot be moved, nothing has changed. An empty result after that
// point still means the save itself has moved and a companion has not.
std::string SaveFolder::MoveAside(const std::string& savePath) {
    const std::string target = FreeBrokenName(savePath);
    if (!RenameIfPresent(savePath, target)) {
        return {};
    }
    // The WAL holds committed frames of this very file: it goes with it, or a new save
    // would pick it up.
    bool companionsMoved = RenameIfPresent(savePath + "-wal", target + "-wal") &&
                           RenameIfPresent(savePath + "-shm", target + "-shm");
    SyncFolderOf(savePath);
    return companionsMoved ? target : std::string{};
}

// The returned name is only a stem: this call creates no file of that exact name, just the ones
// with -wal and -shm added.
std::string SaveFolder::MoveCompanionsAside(const std::string& savePath) {
    const std::string target = FreeBrokenName(savePath);
    const bool moved = RenameIfPresent(savePath + "-wal", target + "-wal") &&
                       RenameIfPresent(savePath + "-shm", target + "-shm");
    SyncFolderOf(savePath);
    return moved ? target : std::string{};
}

void SaveFolder::RemoveLeftovers(const std::string& savePath) {
    for (const std::string& stem : {savePath + ".backup-new", savePath + ".new"}) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            // A folder or a pipe under one of these names is left alone.
            if (IsRegularFile(stem + suffix)) {
                Remove(stem + suffix);
            }
        }
    }
}

// The result tells of the rename only; a sync that fails is not reported.
bool SaveFolder::Replace(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    SyncFolderOf(to);
    return !ec;
}

// Works from the oldest backup down, so each rename lands on a place already vacated. With kept =
// 3, backup-2 replaces backup-3, backup-1 becomes backup-2, and fresh becomes backup-1. With kept
// = 1 the loop does not run and fresh simply replaces backup-1.
bool SaveFolder::Rotate(const std::string& savePath, const std::string& fresh, int kept) {
    // Each step is one rename, so a kill between steps loses at most one generation and
    // never leaves a half-written file under a backup's name.
    for (int index = kept - 1; index >= 1; --index) {
        if (!RenameIfPresent(BackupPath(savePath, index), BackupPath(savePath, index + 1))) {
            return false;
        }
    }
    return Replace(fresh, BackupPath(savePath, 1));
}

bool SaveFolder::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool SaveFolder::IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

bool SaveFolder::IsPlainFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// The error is dropped: a file that is already gone is fine, and a caller that must know has to
// look again.
void SaveFolder::Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void SaveFolder::SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare file name such as save.db has no parent path, and opening an empty name would fail.
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
