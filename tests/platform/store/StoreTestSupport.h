#pragma once

// Helpers shared by the settings-store tests: a scratch folder, a clock the test moves, a
// recorder for the store's log, and plain SQLite access to look at (or hand-write) a save.

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreLog.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace storetest {

class TempFolder : public testsupport::TempFolder {
public:
    TempFolder() : testsupport::TempFolder("velmora-store") {}

    // The names in the folder that start with prefix, sorted.
    std::vector<std::string> Names(const std::string& prefix = {}) const {
        return NamesIn(path, prefix);
    }
    static std::vector<std::string> NamesIn(const std::string& folder,
                                            const std::string& prefix = {}) {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            std::string name = item.path().filename().string();
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct FakeClock {
    double now = 1000.0;
    std::function<double()> Function() {
        return [this] { return now; };
    }
};

class LogRecorder {
public:
    StoreLog::Sink Sink() {
        return [this](StoreLog::Level level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        };
    }
    // Lines that contain part (and also, when given, also).
    int Count(std::string_view part, std::string_view also = {}) const {
        int count = 0;
        for (const auto& line : lines) {
            bool match = line.second.find(part) != std::string::npos &&
                         line.second.find(also) != std::string::npos;
            count += match ? 1 : 0;
        }
        return count;
    }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) {
            all += std::string(StoreLog::LevelName(line.first)) + ": " + line.second + "\n";
        }
        return all;
    }

    std::vector<std::pair<StoreLog::Level, std::string>> lines;
};

// A plain SQLite connection, for looking at a save from outside the store.
class RawDb {
public:
    explicit RawDb(const std::string& path,
                   int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        }
    }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool Exec(const std::string& sql) {
        char* error = nullptr;
        bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
        return ok;
    }

    // The first column of the first row as text ("<error: ...>" when the query fails).
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        } else if (int rc = sqlite3_step(statement); rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "<null>");
        } else if (rc != SQLITE_DONE) {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        } else {
            result = "<no row>";
        }
        sqlite3_finalize(statement);
        return result;
    }

    // key -> (kind, value as text) for every row of prefs.
    std::map<std::string, std::pair<std::string, std::string>> Rows() {
        std::map<std::string, std::pair<std::string, std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot read prefs: " << sqlite3_errmsg(db);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto column = [&](int i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                                     sqlite3_column_bytes(statement, i))
                                       : std::string("<null>");
            };
            rows[column(0)] = {column(1), column(2)};
        }
        sqlite3_finalize(statement);
        return rows;
    }

    sqlite3* db = nullptr;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline int64_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

// The options every store test opens its save with: the file, the test's clock and log.
inline SqliteStore::Options StoreOptions(const std::string& path, FakeClock& clock,
                                         LogRecorder& log) {
    SqliteStore::Options options;
    options.path = path;
    options.clock = clock.Function();
    options.log = log.Sink();
    return options;
}

using testsupport::FileSizeLimit;

// The uid and gid a permission test plays as when the tests run as root (who may write any
// file, so a read-only file means nothing to root).
constexpr uid_t kPlayerUid = 65534;
constexpr gid_t kPlayerGid = 65534;

// In a forked child (of a root test): become an unprivileged player. Empty, or why not: the
// player must also reach the temporary folder the tests' folders are in (a $TMPDIR under a
// private folder of root's is out of its reach).
inline std::string BecomePlayer() {
    if (geteuid() != 0) {
        return {};
    }
    if (setgroups(0, nullptr) != 0 || setgid(kPlayerGid) != 0 || setuid(kPlayerUid) != 0) {
        return std::string("cannot drop root: ") + std::strerror(errno);
    }
    std::error_code ec;  // set when the player cannot even look at the folder
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec || access(temporary.c_str(), X_OK) != 0) {
        const char* named = std::getenv("TMPDIR");
        return std::string("an unprivileged player cannot reach the temporary folder ") +
               (named != nullptr ? named : temporary.c_str());
    }
    return {};
}

// In a forked child: a mount namespace of its own in which folder is mounted read-only (a
// bind mount onto itself). Empty, or why not (no permission to make mounts here).
inline std::string MountReadOnly(const std::string& folder) {
    if (unshare(CLONE_NEWNS) != 0) {
        return std::string("cannot make a mount namespace: ") + std::strerror(errno);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return std::string("cannot bind-mount the folder read-only: ") + std::strerror(errno);
    }
    return {};
}

// Runs body in a forked child and hands back what it filled in (a plain struct). The child
// never returns into the test: it writes the result and exits. An ended-badly child gives
// nothing (and a test failure).
template <typename Result>
inline std::optional<Result> InChild(const std::function<void(Result&)>& body) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return std::nullopt;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Result result{};
        body(result);
        ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 3);
    }
    close(fds[1]);
    Result result{};
    size_t got = 0;
    while (got < sizeof result) {
        ssize_t n = read(fds[0], reinterpret_cast<char*>(&result) + got, sizeof result - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child ended badly (status " << status << ")";
        return std::nullopt;
    }
    return result;
}

}  // namespace storetest
