// `velmora sim`: its arguments, its errors and what a run leaves in its folder, read from the
// options and from the real program as a designer runs it.
#include "app/SimCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";

struct Ran {
    int code = -1;
    std::string out, err;
};

// Each test runs the program in a folder of its own: ctest runs the tests of this file at once.
fs::path TestDir() {
    return fs::path(VELMORA_TEST_BINARY_DIR) / "sim-command" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

Ran RunGame(const std::string& args) {
    const fs::path dir = TestDir();
    fs::create_directories(dir);
    const std::string command =
        "cd '" + dir.string() + "' && '" + kGame.string() + "' sim " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    Ran ran;
    ran.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ran.out = read(dir / "out.txt");
    ran.err = read(dir / "err.txt");
    return ran;
}

TEST(SimCommand, ReadsItsOptionsWithDefaults) {
    const SimCommand::Parsed none = SimCommand::Parse({});
    ASSERT_TRUE(none.error.empty()) << none.error;
    EXPECT_DOUBLE_EQ(none.options.hours, 8.0);
    EXPECT_EQ(none.options.strategy, SimOptions::Strategy::Greedy);
    EXPECT_EQ(none.options.seed, 1u);
    EXPECT_EQ(none.out, "sim-out");
    EXPECT_TRUE(none.options.keepSave.empty());

    const SimCommand::Parsed all =
        SimCommand::Parse({"--hours", "0.5", "--strategy", "idle", "--seed", "4294967295", "--out",
                           "d", "--keep-save", "farm"});
    ASSERT_TRUE(all.error.empty()) << all.error;
    EXPECT_DOUBLE_EQ(all.options.hours, 0.5);
    EXPECT_EQ(all.options.strategy, SimOptions::Strategy::Idle);
    EXPECT_EQ(all.options.seed, 4294967295u);
    EXPECT_EQ(all.out, "d");
    EXPECT_EQ(all.options.keepSave, "farm");
    EXPECT_EQ(SimCommand::Parse({"--strategy", "patient"}).options.strategy,
              SimOptions::Strategy::Patient);
    EXPECT_TRUE(SimCommand::Parse({"--help"}).help);
}

TEST(SimCommand, BadArgumentsAreNamedInTheError) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--hours"}, "--hours needs a value"},
        {{"--hours", "0"}, "--hours wants a number above 0"},
        {{"--hours", "-1"}, "--hours wants"},
        {{"--hours", "2h"}, "got '2h'"},
        {{"--hours", "nan"}, "--hours wants"},
        {{"--hours", "10001"}, "at most 10000"},
        {{"--strategy", "lazy"}, "greedy, patient or idle, got 'lazy'"},
        {{"--seed", "-3"}, "--seed wants a whole number"},
        {{"--seed", "4294967296"}, "--seed wants"},
        {{"--out", ""}, "--out wants a folder"},
        {{"--keep-save", ""}, "--keep-save wants a folder"},
        {{"--speed", "2"}, "unknown option '--speed'"},
    };
    for (const Case& c : cases) {
        const SimCommand::Parsed parsed = SimCommand::Parse(c.args);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos)
            << c.args.front() << ": " << parsed.error;
    }
}

TEST(SimCommand, TheProgramStopsOnBadArgumentsWithExitCodeTwo) {
    if (!fs::exists(kGame)) {
        GTEST_SKIP() << "needs the game program";
    }
    const Ran bad = RunGame("--strategy lazy");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("velmora: sim: --strategy wants greedy, patient or idle"),
              std::string::npos)
        << bad.err;
    const Ran help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: velmora sim"), std::string::npos) << help.out;
    // A file stands where the report's folder should be.
    std::ofstream(TestDir() / "taken") << "x";
    const Ran blocked = RunGame("--hours 0.01 --out taken/report");
    EXPECT_EQ(blocked.code, 1);
    EXPECT_NE(blocked.err.find("cannot make the folder"), std::string::npos) << blocked.err;
}

TEST(SimCommand, AShortRunWritesItsReportAndKeepsAProgressLine) {
    if (!fs::exists(kGame)) {
        GTEST_SKIP() << "needs the game program";
    }
    const fs::path out = TestDir() / "report";
    fs::remove_all(out);
    const Ran ran = RunGame("--hours 0.1 --seed 3 --out report");
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.out.find("sim: greedy, 0.10 h of play in"), std::string::npos) << ran.out;
    EXPECT_NE(ran.err.find("\rsim "), std::string::npos) << ran.err;  // rewritten in place

    std::ifstream csv(out / "timeline.csv");
    std::string header, row, last;
    std::getline(csv, header);
    EXPECT_EQ(header, "seconds,coins,total_coins,seeds,speed,open_fields,tutorial_step,cycle");
    int rows = 0;
    while (std::getline(csv, row)) {
        ++rows;
        last = row;
    }
    EXPECT_EQ(rows, 36);  // a row every 10 s of 6 minutes
    // Six minutes in, the greedy player has its first fields open and coins to show.
    std::stringstream fields(last);
    std::string cell;
    std::vector<std::string> cells;
    while (std::getline(fields, cell, ',')) {
        cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 8u) << last;
    EXPECT_GE(std::stoi(cells[5]), 2) << last;
    EXPECT_NE(cells[2], "0") << last;

    std::ifstream summary(out / "summary.md");
    const std::string text(std::istreambuf_iterator<char>(summary), {});
    EXPECT_NE(text.find("# Simulated play: greedy, 0.10 h (seed 3)"), std::string::npos) << text;
    EXPECT_NE(text.find("GetFirstCoin"), std::string::npos) << text;
    EXPECT_NE(text.find("cycle 1, field 1 (60 coins)"), std::string::npos) << text;
    std::ifstream chart(out / "chart.svg");
    const std::string svg(std::istreambuf_iterator<char>(chart), {});
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
}

// The designer opens the farm a run reached: the save is left in the folder, with its clock's
// last tick moved to now (so the months between the simulated dates and today are not paid as
// time away), and the game plays on it. A folder that holds a save is never written over.
TEST(SimCommand, KeepSaveLeavesTheRunsFarmForTheGameToOpen) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path farm = TestDir() / "farm";
    fs::remove_all(farm);
    const Ran ran = RunGame("--hours 0.1 --seed 3 --out report --keep-save farm");
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.out.find("the farm's save is in farm (velmora --data-dir farm)"),
              std::string::npos)
        << ran.out;
    auto saved = [&farm](const std::string& key) {
        const std::string command = "sqlite3 '" + (farm / "save.db").string() +
                                    "' \"select value from prefs where key='" + key + "'\"";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
                out += buffer;
            }
            pclose(pipe);
        }
        return out.substr(0, out.find('\n'));
    };
    // Six minutes of a greedy player: two fields open, the tutorial under way.
    EXPECT_EQ(saved("FieldData0IsOpen"), "1");
    EXPECT_EQ(saved("FieldData1IsOpen"), "1");
    EXPECT_NE(saved("GuideStep"), "");
    const std::string coins = saved("PlayerTotalCoints");
    ASSERT_FALSE(coins.empty());
    const long long nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    EXPECT_NEAR(static_cast<double>(std::stoll(saved("LastTimeDate"))), static_cast<double>(nowMs),
                10.0 * 60'000.0);

    const std::string play = "cd '" + TestDir().string() + "' && '" + kGame.string() +
                             "' --headless --frames 2 --data-dir farm >game.txt 2>&1";
    ASSERT_EQ(std::system(play.c_str()), 0);
    std::ifstream game(TestDir() / "game.txt");
    const std::string printed(std::istreambuf_iterator<char>(game), {});
    EXPECT_NE(printed.find("total coins " + coins + "\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("FieldData1 open"), std::string::npos) << printed;

    const std::string before = saved("PlayerTotalCoints");
    const Ran again = RunGame("--hours 0.1 --keep-save farm");
    EXPECT_EQ(again.code, 2);
    EXPECT_NE(again.err.find("farm already holds a save"), std::string::npos) << again.err;
    EXPECT_EQ(saved("PlayerTotalCoints"), before);
}

}  // namespace
