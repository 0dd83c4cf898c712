// A save must survive the game being killed at any instant, and disk errors must never stop
// the game or damage what is already saved. These tests kill a real writer process and make
// real writes fail.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using storetest::LogRecorder;
using storetest::RawDb;

namespace {

constexpr int kFields = 9;
using Rows = std::map<std::string, std::pair<std::string, std::string>>;

std::string CoinKey(int field) {
    return "FieldData" + std::to_string(field) + "currentCoin";
}
std::string SeedKey(int field) {
    return "FieldData" + std::to_string(field) + "SeedCount";
}

// What the prefs table holds after frame n of the writer: every row derives from n, so a
// file holding rows of two different frames is caught.
Rows FrameRows(int n) {
    std::string frame = std::to_string(n);
    Rows rows;
    rows["frame"] = {"int", frame};
    for (int field = 0; field < kFields; ++field) {
        rows[CoinKey(field)] = {"text", frame + "000000000000" + std::to_string(field)};
        rows[SeedKey(field)] = {"int", std::to_string(n * 10 + field)};
    }
    rows["shopSeedPer"] = {"float", frame + ".5"};
    rows["PlayerCoints"] = {"text", frame + "123456789"};
    return rows;
}

// One frame of play as the game does it: every write followed by Save(). "frame" comes
// first, so a writer stopped inside a frame leaves it ahead of the rest.
void WriteFrame(SettingsStore& store, int n) {
    store.SetInt("frame", n);
    store.Save();
    std::string frame = std::to_string(n);
    for (int field = 0; field < kFields; ++field) {
        store.SetString(CoinKey(field), frame + "000000000000" + std::to_string(field));
        store.Save();
        store.SetInt(SeedKey(field), n * 10 + field);
        store.Save();
    }
    store.SetFloat("shopSeedPer", static_cast<float>(n) + 0.5f);
    store.Save();
    store.SetString("PlayerCoints", frame + "123456789");
    store.Save();
}

SqliteStore::Options WriterOptions(const std::string& path, std::function<double()> clock) {
    SqliteStore::Options options;
    options.path = path;
    options.clock = std::move(clock);
    options.log = [](StoreLog::Level, std::string_view) {};
    // With the writer's 50 ms frames: a sync every 40 frames and a backup every 100, so some
    // kills land in those as well.
    options.syncInterval = 2.0;
    options.backupInterval = 5.0;
    return options;
}

void Report(int fd, int frame) {
    if (write(fd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) {
        _exit(3);
    }
}

// The writer process: plays frames until it is killed. It reports the frame it loaded and
// then every frame whose commit succeeded. framed = false commits each write on its own.
[[noreturn]] void RunWriter(const std::string& path, bool framed, int reportFd) {
    double now = 0.0;
    SqliteStore store(WriterOptions(path, [&now] { return now; }));
    int frame = store.GetInt("frame", -1);
    Report(reportFd, frame);
    for (;;) {
        ++frame;
        if (framed) {
            store.BeginFrame();
        }
        WriteFrame(store, frame);
        if (framed) {
            store.EndFrame();
        }
        now += 0.05;
        if (!store.HasUnsavedChanges()) {
            Report(reportFd, frame);
        }
    }
}

struct Writer {
    pid_t pid = -1;
    int reports = -1;
};

Writer StartWriter(const std::string& path, bool framed) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWriter(path, framed, fds[1]);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

bool WaitUntilReadable(int fd, int timeoutMs) {
    pollfd item{fd, POLLIN, 0};
    return poll(&item, 1, timeoutMs) == 1;
}

// Kills the writer and returns the last frame it reported, if any.
std::optional<int> Kill(Writer& writer) {
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    std::optional<int> last;
    int frame = 0;
    while (read(writer.reports, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
        last = frame;
    }
    close(writer.reports);
    return last;
}

struct DiskState {
    std::string integrity;
    int frame = -1;
    bool whole = false;
};

// Opens the file the way the next start would (recovering the WAL a killed writer left).
DiskState ReadState(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
    RawDb raw(path, flags);
    DiskState state;
    state.integrity = raw.Text("PRAGMA integrity_check");
    Rows rows = raw.Rows();
    auto it = rows.find("frame");
    if (it != rows.end()) {
        state.frame = std::atoi(it->second.second.c_str());
        state.whole = rows == FrameRows(state.frame);
    }
    return state;
}

uint32_t Seed() {
    const char* text = std::getenv("VELMORA_STORE_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20240611u;
}

class StoreDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        SqliteStore store(WriterOptions(path, [] { return 0.0; }));
        WriteFrame(store, 0);
        store.Close();
    }

    storetest::TempFolder folder;
    std::string path = folder.File("save.db");
};

TEST_F(StoreDurabilityTest, AKillAtAnyInstantLeavesAWholeFrameNoOlderThanTheLastReported) {
    const uint32_t seed = Seed();
    std::cout << "kill instants seeded with " << seed << " (VELMORA_STORE_SEED)\n";
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    constexpr int kKills = 60;
    int previous = 0;
    int duringStartUp = 0;
    int afterCommitBeforeReport = 0;

    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        // One kill in five lands while the writer starts (opening, checking, loading).
        bool early = random() % 5 == 0;
        auto delay = std::chrono::microseconds(early ? random() % 3000 : random() % 15000);
        SCOPED_TRACE("kill " + std::to_string(kill) + (early ? " from the start" : "") + " after " +
                     std::to_string(delay.count()) + " us, seed " + std::to_string(seed));
        Writer writer = StartWriter(path, true);
        ASSERT_GT(writer.pid, 0);
        if (!early) {
            ASSERT_TRUE(WaitUntilReadable(writer.reports, 10000)) << "the writer never started";
        }
        std::this_thread::sleep_for(delay);
        std::optional<int> reported = Kill(writer);

        DiskState state = ReadState(path);
        EXPECT_EQ(state.integrity, "ok");
        EXPECT_TRUE(state.whole) << "frame " << state.frame << " is not whole";
        EXPECT_GE(state.frame, previous) << "a committed frame was lost";
        if (reported) {
            EXPECT_TRUE(state.frame == *reported || state.frame == *reported + 1)
                << "on disk " << state.frame << ", last reported " << *reported;
            afterCommitBeforeReport += state.frame == *reported + 1 ? 1 : 0;
        } else {
            ++duringStartUp;
            EXPECT_EQ(state.frame, previous);
        }
        previous = state.frame;

        // Backups are whole frames too, newest first, and a kill never looks like damage.
        int newer = state.frame;
        for (int index = 1; index <= 3; ++index) {
            std::string backup = folder.File("save.db.backup-" + std::to_string(index));
            if (storetest::FileSize(backup) <= 0) {
                continue;
            }
            DiskState kept = ReadState(backup, SQLITE_OPEN_READONLY);
            EXPECT_EQ(kept.integrity, "ok") << backup;
            EXPECT_TRUE(kept.whole) << backup;
            EXPECT_LE(kept.frame, newer) << backup;
            newer = kept.frame;
        }
        EXPECT_TRUE(folder.Names("save.db.broken").empty());
    }
    std::cout << kKills << " kills: reached frame " << previous << "; " << duringStartUp
              << " before the first report, " << afterCommitBeforeReport
              << " between a commit and its report\n";
    EXPECT_GT(previous, kKills);  // the writer made real progress between kills
}

TEST_F(StoreDurabilityTest, CommittingEachWriteOnItsOwnLeavesMixedFrames) {
    // The same test against a writer that commits every write at once, as a store without
    // frames would: it must see the half-written frames, or the test above proves nothing.
    const uint32_t seed = Seed() + 1;
    std::cout << "kill instants seeded with " << seed << "\n";
    std::mt19937 random(seed);
    constexpr int kKills = 50;
    int mixed = 0;

    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        auto delay = std::chrono::microseconds(random() % 15000);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay.count()) +
                     " us");
        Writer writer = StartWriter(path, false);
        ASSERT_GT(writer.pid, 0);
        ASSERT_TRUE(WaitUntilReadable(writer.reports, 10000)) << "the writer never started";
        std::this_thread::sleep_for(delay);
        Kill(writer);

        DiskState state = ReadState(path);
        EXPECT_EQ(state.integrity, "ok");  // SQLite itself stays sound either way
        mixed += state.whole ? 0 : 1;
    }
    std::cout << "committing each write on its own: " << mixed << " of " << kKills
              << " kills left a mixed frame\n";
    EXPECT_GT(mixed, 0);
}

// ---- disk errors ---------------------------------------------------------------------------

using storetest::FileSizeLimit;

class StoreDiskErrorTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> OpenStore() {
        return std::make_unique<SqliteStore>(storetest::StoreOptions(path, clock, log));
    }

    storetest::TempFolder folder;
    storetest::FakeClock clock;
    LogRecorder log;
    std::string path = folder.File("save.db");
    const std::string big = std::string(256 * 1024, '7');
};

TEST_F(StoreDiskErrorTest, AFailingCommitKeepsTheGameRunningAndIsRetriedEveryFrame) {
    auto store = OpenStore();
    store->SetString("PlayerCoints", "100");
    store->SetInt("FieldData0SeedCount", 3);
    store->Save();
    ASSERT_EQ(store->GetStats().commits, 1);
    {
        FileSizeLimit limit(64 * 1024);
        store->BeginFrame();
        store->SetString("PlayerTotalCoints", big);
        store->Save();
        store->SetString("PlayerCoints", "200");
        store->Save();
        store->EndFrame();

        EXPECT_EQ(store->GetStats().commits, 1) << "a failed frame must not count as saved";
        EXPECT_EQ(store->GetStats().failedCommits, 1);
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->GetString("PlayerCoints", ""), "200");  // play goes on from memory
        EXPECT_EQ(log.Count("could not save"), 1) << log.All();
        EXPECT_EQ(store->PendingNotice().kind, SettingsStore::Notice::Kind::SavingStopped)
            << "the player is told";
        store->DismissNotice();

        for (int frame = 0; frame < 3; ++frame) {
            clock.now += 1.0;
            store->BeginFrame();
            store->SetInt("FieldData0SeedCount", 4 + frame);
            store->Save();
            store->EndFrame();
        }
        EXPECT_EQ(store->GetStats().failedCommits, 4);
        EXPECT_EQ(store->GetStats().commits, 1);
        EXPECT_EQ(log.Count("could not save"), 1) << "one line, not one a frame";
        EXPECT_EQ(store->PendingNotice().kind, SettingsStore::Notice::Kind::None)
            << "told once, not once a frame";
    }
    // Room again: the next frame's commit takes everything along, with nothing new written.
    store->BeginFrame();
    store->EndFrame();
    EXPECT_EQ(store->GetStats().commits, 2);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(log.Count("saving works again after 4 failed attempts"), 1) << log.All();
    EXPECT_EQ(store->PendingNotice().kind, SettingsStore::Notice::Kind::SavingResumed);
    store->DismissNotice();
    store->BeginFrame();
    store->SetInt("FieldData0SeedCount", 7);
    store->Save();
    store->EndFrame();
    EXPECT_EQ(store->PendingNotice().kind, SettingsStore::Notice::Kind::None);
    store->Close();

    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    auto rows = raw.Rows();
    EXPECT_EQ(rows["PlayerCoints"].second, "200");
    EXPECT_EQ(rows["PlayerTotalCoints"].second, big);
    EXPECT_EQ(rows["FieldData0SeedCount"].second, "7");
}

TEST_F(StoreDiskErrorTest, AWalThatReachesTheFileSizeLimitIsSyncedAndTheFrameStillCommits) {
    // Frames faster than the sync interval (a headless run) grow the WAL, page by page; at a
    // file-size limit the commit fails for room although the save itself is small. A full
    // sync lets the WAL start over and the same commit then fits.
    auto store = OpenStore();
    {
        FileSizeLimit limit(96 * 1024);
        for (int frame = 0; frame < 200; ++frame) {
            store->BeginFrame();
            for (int field = 0; field < 9; ++field) {
                store->SetString("FieldData" + std::to_string(field) + "currentCoin",
                                 std::to_string(frame) + std::string(900, '1'));
                store->Save();
            }
            store->EndFrame();
        }
        EXPECT_EQ(store->GetStats().commits, 200);
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_GE(store->GetStats().syncs, 1);
        EXPECT_EQ(log.Count("could not save"), 0) << log.All();
    }
    store->Close();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT substr(value, 1, 3) FROM prefs WHERE key = 'FieldData8currentCoin'"),
              "199");
}

TEST_F(StoreDiskErrorTest, AGameThatDiesWhileCommitsFailLeavesTheLastGoodSave) {
    {
        auto store = OpenStore();
        store->SetString("PlayerCoints", "100");
        store->Save();
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The game: its disk fills up mid-session, and then it is killed.
        SqliteStore::Options options;
        options.path = path;
        options.log = [](StoreLog::Level, std::string_view) {};
        SqliteStore store(std::move(options));
        FileSizeLimit limit(64 * 1024);
        store.BeginFrame();
        store.SetString("PlayerCoints", "200");
        store.SetString("PlayerTotalCoints", big);
        store.Save();
        store.EndFrame();
        _exit(store.GetStats().failedCommits == 1 && store.GetStats().commits == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the commit in the child did not fail as arranged";

    auto store = OpenStore();
    EXPECT_EQ(store->PendingNotice().kind, SettingsStore::Notice::Kind::None);
    EXPECT_EQ(store->GetString("PlayerCoints", ""), "100");
    EXPECT_FALSE(store->HasKey("PlayerTotalCoints"));
    EXPECT_TRUE(folder.Names("save.db.broken").empty());
}

}  // namespace
