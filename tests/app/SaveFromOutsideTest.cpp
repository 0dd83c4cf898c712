// Runs the real game program against saves as a player's machine has them: written by
// screenshot and script runs, read-only for the player, on a read-only mount, under a
// file-size limit, and killed at random while it earns and buys every frame.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreTestSupport.h"
#include "support/GameProgram.h"

namespace fs = std::filesystem;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;

namespace {

const fs::path kGame = gameprogram::Binary();

// How to start the game: Launch({"--headless", ...}).AsPlayer() ...
struct Launch {
    explicit Launch(std::vector<std::string> arguments) : args(std::move(arguments)) {}
    Launch& AsPlayer() {  // drop root in the child first
        asPlayer = true;
        return *this;
    }
    Launch& OnReadOnlyMount(std::string folder) {  // bind-mounted read-only for the child
        readOnlyMount = std::move(folder);
        return *this;
    }
    Launch& FileLimit(rlim_t bytes) {  // RLIMIT_FSIZE
        fileLimit = bytes;
        return *this;
    }
    // SIGKILL this long after the game has committed its first frame (its WAL holds
    // something), so the time a loaded machine takes to start the game is not counted.
    Launch& KillAfterSaving(int ms, std::string walPath) {
        killAfterMs = ms;
        wal = std::move(walPath);
        return *this;
    }
    // `signal` once the game has committed a frame (its WAL holds something).
    Launch& SignalWhenSaving(int number, std::string walPath) {
        signalWhenSaving = number;
        wal = std::move(walPath);
        return *this;
    }

    std::vector<std::string> args;
    bool asPlayer = false;
    std::string readOnlyMount;
    std::optional<rlim_t> fileLimit;
    std::optional<int> killAfterMs;
    int signalWhenSaving = 0;
    std::string wal;
};

struct Ended {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
};

// Whether the child has not ended yet (it is not reaped: waitpid still finds it).
bool StillRunning(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// Starts the game as a new process and waits for it to end.
Ended RunGame(const Launch& launch, const storetest::TempFolder& scratch) {
    const std::string outPath = scratch.File("game.out");
    const std::string errPath = scratch.File("game.err");
    pid_t pid = fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(out, 1);
        dup2(err, 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        signal(SIGXFSZ, SIG_DFL);  // the game must ignore it itself
        std::string why;
        if (!launch.readOnlyMount.empty()) {
            why = storetest::MountReadOnly(launch.readOnlyMount);
        }
        if (why.empty() && launch.asPlayer) {
            why = storetest::BecomePlayer();
        }
        if (!why.empty()) {
            dprintf(2, "SKIP %s\n", why.c_str());
            _exit(77);
        }
        if (launch.fileLimit) {
            rlimit limit{*launch.fileLimit, *launch.fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        std::string program = kGame.string();
        argv.push_back(program.data());
        std::vector<std::string> args = launch.args;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (launch.killAfterMs || launch.signalWhenSaving != 0) {
        // Waits for the first commit; a game that ends first (or never saves) is not waited
        // for beyond its end.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code ec;
        while (std::chrono::steady_clock::now() < giveUp &&
               !(fs::exists(launch.wal, ec) && fs::file_size(launch.wal, ec) > 0) &&
               StillRunning(pid)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (launch.killAfterMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*launch.killAfterMs));
        kill(pid, SIGKILL);
    }
    if (launch.signalWhenSaving != 0) {
        kill(pid, launch.signalWhenSaving);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Ended ended;
    if (WIFEXITED(status)) {
        ended.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ended.signal = WTERMSIG(status);
    }
    ended.out = ReadBytes(outPath);
    ended.err = ReadBytes(errPath);
    return ended;
}

// A saved value as text, orElse when there is none.
std::string Value(const std::string& save, const std::string& key,
                  const std::string& orElse = "<no row>") {
    RawDb raw(save, SQLITE_OPEN_READONLY);
    return raw.Text("SELECT coalesce((SELECT value FROM prefs WHERE key = '" + key + "'), '" +
                    orElse + "')");
}

// a >= b for decimal strings.
bool NotLess(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

int64_t UnixMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class SaveFromOutsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) {
            GTEST_SKIP() << "needs the game program " << kGame;
        }
        fs::create_directories(data);
    }

    // A save of some standing: field 0 open and producing on its own, coins in the bank.
    void MakeProgress() {
        ASSERT_EQ(
            RunGame(Launch({"--headless", "--frames", "2", "--data-dir", data}), scratch).exitCode,
            0);
        RawDb raw(save);
        raw.Exec(
            "INSERT OR REPLACE INTO prefs VALUES"
            "('FieldData0IsOpen', 'int', 1), ('HaveGetField0AutoProduce500', 'int', 1),"
            "('PlayerCoints', 'text', '123456789'),"
            "('PlayerTotalCoints', 'text', '9999999999999')");
    }

    storetest::TempFolder scratch;
    std::string data = scratch.File("farm");
    std::string save = data + "/save.db";
};

TEST_F(SaveFromOutsideTest, AScreenshotRunLeavesTheDevicesNowSoThePlainRunAfterCreditsNothing) {
    MakeProgress();
    const int64_t before = UnixMillisNow();
    Ended shot = RunGame(Launch({"--headless", "--frames", "30", "--screenshot",
                                 scratch.File("farm.png"), "--data-dir", data}),
                         scratch);
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    const int64_t after = UnixMillisNow();
    // The stamp counts from the local epoch in the device's zone, which cancels out.
    const int64_t stamp = std::stoll(Value(save, "LastTimeDate"));
    EXPECT_GE(stamp, before - 2000);
    EXPECT_LE(stamp, after + 2000) << "a stamp of the offscreen clock, not of the device";
    EXPECT_TRUE(fs::exists(scratch.File("farm.png")));

    Ended plain = RunGame(Launch({"--headless", "--frames", "2", "--data-dir", data}), scratch);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // One coin a second on its own: a few seconds of runs, not years.
    EXPECT_LT(std::stoll(Value(save, "FieldData0currentCoin", "0")), 100);
    EXPECT_EQ(Value(save, "PlayerTotalCoints"), "9999999999999");

    // A script run starts at the device's now too (a script may move it with `clock`).
    WriteBytes(scratch.File("wait.play"), "frames 5\nwait 1\n");
    Ended script = RunGame(
        Launch({"--headless", "--script", scratch.File("wait.play"), "--data-dir", data}), scratch);
    ASSERT_EQ(script.exitCode, 0) << script.err;
    EXPECT_GE(std::stoll(Value(save, "LastTimeDate")), before - 2000);
}

TEST_F(SaveFromOutsideTest, AReadOnlySaveShowsItsProgressSavesNothingAndSaysSo) {
    MakeProgress();
    ASSERT_EQ(::chmod(scratch.path.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(save.c_str(), 0444), 0);
    const std::string bytes = ReadBytes(save);

    Ended run =
        RunGame(Launch({"--headless", "--frames", "30", "--data-dir", data}).AsPlayer(), scratch);
    if (run.exitCode == 77) {
        GTEST_SKIP() << run.err;  // no unprivileged player here
    }
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("total coins 9999999999999"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("saved"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("not saved"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(save), bytes);
    EXPECT_EQ(storetest::TempFolder::NamesIn(data, "save.db.broken"), std::vector<std::string>{});

    // Writable again: the next run saves as ever.
    ASSERT_EQ(::chmod(save.c_str(), 0644), 0);
    Ended again = RunGame(Launch({"--headless", "--frames", "2", "--data-dir", data}), scratch);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Value(save, "PlayerTotalCoints"), "9999999999999");
}

TEST_F(SaveFromOutsideTest, OnAReadOnlyMountTheFarmIsTheSavesAndTheRunSaysItSavedNothing) {
    MakeProgress();
    const std::string bytes = ReadBytes(save);
    Ended run =
        RunGame(Launch({"--headless", "--frames", "30", "--data-dir", data}).OnReadOnlyMount(data),
                scratch);
    if (run.exitCode == 77) {
        GTEST_SKIP() << run.err;
    }
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("total coins 9999999999999"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("not saved"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(save), bytes);
}

// Taps through `lines` lines of the tutorial's dialogue (anywhere on its cover): each line is
// tapped whole, then on.
std::string ListenToTheGuide(int lines) {
    std::string taps;
    for (int line = 0; line < lines; ++line) {
        taps += "frames 60\ntap 540 300\nframes 2\ntap 540 300\n";
    }
    return taps + "frames 20\n";
}

// A script that earns (M doubles the coins) and buys (a chick in the upgrade mode) in every
// frame, for `rounds` rounds of ten frames, once the tutorial's first talks are heard.
std::string EarnAndBuyScript(int rounds) {
    std::string script = "frames 10\ntap 540 1510\nframes 10\ntap 540 1480\nframes 40\n" +
                         ListenToTheGuide(2) + "tap 194 1330\nframes 10\nwait 2.1\n" +
                         ListenToTheGuide(2) + "drag 60 1312 320 1312 0.3\n";
    // Coins enough for the steps up to the shop's: its talk follows the upgrade's.
    script += "key M\nkey M\nkey M\nkey M\nkey M\nkey M\nkey M\n" + ListenToTheGuide(2) +
              ListenToTheGuide(2);
    for (int round = 0; round < rounds; ++round) {
        script += "key M\nkey M\ntap 890 1750\ntap 196 1436\ntap 964 1750\n";
    }
    return script;
}

TEST_F(SaveFromOutsideTest, UnderAFileSizeLimitTheGamePlaysOnAndKeepsItsSave) {
    WriteBytes(scratch.File("earn.play"), EarnAndBuyScript(60));
    const std::vector<std::string> args = {
        "--headless", "--seed", "5", "--script", scratch.File("earn.play"), "--data-dir", data};

    // Room for the save, not for a WAL that grows all run long between syncs.
    Ended limited = RunGame(Launch(args).FileLimit(64 * 1024), scratch);
    EXPECT_EQ(limited.signal, 0) << "killed by signal " << limited.signal;
    EXPECT_EQ(limited.exitCode, 0) << limited.err;
    const std::string total = Value(save, "PlayerTotalCoints");
    const std::string seeds = Value(save, "FieldData0SeedCount");
    EXPECT_GT(std::stoi(seeds), 30) << "the run earned and bought";
    {
        RawDb raw(save);
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    }

    // No room for a single page of the WAL: the commits fail, play goes on, the run says
    // it saved nothing, and what was saved before stays whole.
    Ended starved = RunGame(Launch(args).FileLimit(4096), scratch);
    EXPECT_EQ(starved.signal, 0) << "killed by signal " << starved.signal;
    EXPECT_EQ(starved.exitCode, 1) << starved.err;
    EXPECT_NE(starved.err.find("not saved"), std::string::npos) << starved.err;
    Ended after = RunGame(Launch({"--headless", "--frames", "2", "--data-dir", data}), scratch);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.err.find("cannot be used"), std::string::npos) << after.err;
    EXPECT_TRUE(NotLess(Value(save, "PlayerTotalCoints"), total));
    EXPECT_EQ(storetest::TempFolder::NamesIn(data, "save.db.broken"), std::vector<std::string>{});
}

TEST_F(SaveFromOutsideTest, AHeadlessRunToldToEndQuitsWithItsLastFrameSavedAndItsBackup) {
    WriteBytes(scratch.File("long.play"), "frames 5000000\n");
    struct Case {
        int signal;
        const char* name;
        std::vector<std::string> run;
    };
    const std::vector<std::string> plain = {"--headless", "--frames", "50000000"};
    const std::vector<std::string> script = {"--headless", "--script", scratch.File("long.play")};
    for (const Case& c : {Case{SIGTERM, "SIGTERM", plain}, Case{SIGHUP, "SIGHUP", plain},
                          Case{SIGINT, "SIGINT", plain}, Case{SIGTERM, "SIGTERM", script},
                          Case{SIGHUP, "SIGHUP", script}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.run[1]);
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> args = c.run;
        args.insert(args.end(), {"--data-dir", data});
        const int64_t before = UnixMillisNow();
        Ended ended = RunGame(Launch(args).SignalWhenSaving(c.signal, save + "-wal"), scratch);
        EXPECT_EQ(ended.signal, 0) << "died of signal " << ended.signal;
        EXPECT_EQ(ended.exitCode, 128 + c.signal) << ended.err;
        EXPECT_NE(ended.err.find(std::string("stopped by ") + c.name), std::string::npos)
            << ended.err;
        // Quit as the game quits: everything committed and synced, and the quit backup.
        EXPECT_FALSE(fs::exists(save + "-wal"));
        EXPECT_TRUE(fs::exists(data + "/save.db.backup-1"));
        EXPECT_GE(std::stoll(Value(save, "LastTimeDate", "0")), before - 2000);
        RawDb raw(save, SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    }
}

uint32_t KillSeed() {
    const char* text = std::getenv("VELMORA_STORE_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20241224u;
}

TEST_F(SaveFromOutsideTest, KilledAtRandomWhileEarningAndBuyingItNeverLosesProgress) {
    // The short form of the kill test over real play: the whole game, killed at random
    // instants, restarted on the same save every time.
    WriteBytes(scratch.File("earn.play"), EarnAndBuyScript(400));
    const uint32_t seed = KillSeed();
    std::cout << "kill instants seeded with " << seed << " (VELMORA_STORE_SEED)\n";
    std::mt19937 random(seed);
    // At least kKills kills, and more until the runs have bought real progress between them:
    // a slow (loaded) machine plays less before each kill, so it takes more kills, never a
    // failure. Progress that a kill took back would never add up, and fails at kMostKills.
    constexpr int kKills = 12;
    constexpr int kMostKills = 60;
    constexpr int kProgress = 10;  // animals on field 0
    std::string total = "0";
    int seeds = 0;
    int kill = 0;
    for (; (kill < kKills || seeds <= kProgress) && kill < kMostKills && !HasFailure(); ++kill) {
        const int afterMs = 250 + static_cast<int>(random() % 1750);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(afterMs) +
                     " ms, seed " + std::to_string(seed));
        Ended run = RunGame(Launch({"--headless", "--seed", std::to_string(kill), "--script",
                                    scratch.File("earn.play"), "--data-dir", data})
                                .KillAfterSaving(afterMs, save + "-wal"),
                            scratch);
        EXPECT_EQ(run.signal, SIGKILL) << "the run ended on its own: " << run.err;
        if (!fs::exists(save)) {
            continue;  // killed before the first save was made
        }
        RawDb raw(save);  // opens it as the next start would, replaying the WAL
        ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        const std::string nowTotal = raw.Text(
            "SELECT coalesce((SELECT value FROM prefs WHERE key = 'PlayerTotalCoints'), '0')");
        const int nowSeeds =
            std::atoi(raw.Text("SELECT coalesce((SELECT value FROM prefs WHERE key = "
                               "'FieldData0SeedCount'), '1')")
                          .c_str());
        EXPECT_TRUE(NotLess(nowTotal, total)) << nowTotal << " after " << total;
        EXPECT_GE(nowSeeds, seeds);
        total = nowTotal;
        seeds = nowSeeds;
        EXPECT_EQ(storetest::TempFolder::NamesIn(data, "save.db.broken"),
                  std::vector<std::string>{});
    }
    std::cout << kill << " kills: " << total.size() << "-digit total coins, " << seeds
              << " animals on field 0\n";
    EXPECT_GT(seeds, kProgress) << "the runs made real progress between " << kill << " kills";

    Ended last = RunGame(Launch({"--headless", "--frames", "2", "--data-dir", data}), scratch);
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(last.err.find("cannot be used"), std::string::npos) << last.err;
    EXPECT_NE(last.out.find("total coins " + total), std::string::npos) << last.out;
}

}  // namespace
