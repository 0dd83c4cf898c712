// `velmora sim`: its arguments, its errors and what a run leaves in its folder, read from the
// options and from the real program as a designer runs it.
#include "app/SimCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = gameprogram::Binary();

struct Ran {
    int code = -1;
    std::string out, err;
};

// Each test runs the program in a folder of its own: ctest runs the tests of this file at once.
fs::path TestDir() {
    // Works only while a test is running, since there is no current test to name otherwise. The
    // folder outlives the run, so a test that cares about old files must remove them itself.
    return fs::path(VELMORA_TEST_BINARY_DIR) / "sim-command" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The redirections belong to the game, which starts after the cd, so out.txt and err.txt land in
// the test's folder. Relative paths in args, such as "--out report", do too.
Ran RunGame(const std::string& args) {
    const fs::path dir = TestDir();
    fs::create_directories(dir);
    const std::string command =
        "cd '" + dir.string() + "' && '" + kGame.string() + "' sim " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    Ran ran;
    // -1 stands for a shell that could not be started or was itself ended by a signal. A game
    // killed under a living shell shows up as the shell's own exit code above 128 instead.
    ran.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A file that cannot be opened reads as an empty string, so the text checks fail rather than
    // the read.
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
    EXPECT_EQ(none.runs, 1);
    EXPECT_EQ(none.jobs, 1);

    const SimCommand::Parsed sweep =
        SimCommand::Parse({"--strategy", "casual", "--runs", "20", "--jobs", "6", "--figures",
                           "a.csv", "--figures", "b.csv"});
    ASSERT_TRUE(sweep.error.empty()) << sweep.error;
    EXPECT_EQ(sweep.options.strategy, SimOptions::Strategy::Casual);
    EXPECT_TRUE(sweep.options.Visits());
    EXPECT_EQ(sweep.runs, 20);
    EXPECT_EQ(sweep.jobs, 6);
    EXPECT_EQ(sweep.figures, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(none.options.notation, AmountText::Notation::Letters);
    EXPECT_EQ(SimCommand::Parse({"--notation", "engineering"}).options.notation,
              AmountText::Notation::Engineering);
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
        {{"--strategy", "lazy"}, "greedy, patient, idle or casual, got 'lazy'"},
        {{"--runs", "0"}, "--runs wants a whole number from 1 to 10000"},
        {{"--runs", "2.5"}, "--runs wants"},
        {{"--jobs", "65"}, "--jobs wants a whole number from 1 to 64"},
        {{"--seed", "4294967295", "--runs", "2"}, "past the last seed"},
        {{"--figures", ""}, "--figures wants a file"},
        {{"--notation", "roman"}, "letters, scientific or engineering, got 'roman'"},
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
    EXPECT_NE(bad.err.find("velmora: sim: --strategy wants greedy, patient, idle or casual"),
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
    const Ran ran = RunGame("--hours 0.1 --seed 3 --out report --notation scientific");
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
    // The farm's own notation, as the player would have chosen it: thousands of coins earned.
    EXPECT_TRUE(std::regex_search(text, std::regex("total coins [0-9]\\.[0-9]{3}e[0-9]+,")))
        << text;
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

// Several seeds in processes of their own: a row of figures per seed in seed order, the spread of
// each figure, and the first seed's whole report; figures made apart join into one spread.
TEST(SimCommand, ASweepOfSeedsWritesTheirFiguresAndSpreadAndSweepsJoin) {
    if (!fs::exists(kGame)) {
        GTEST_SKIP() << "needs the game program";
    }
    fs::remove_all(TestDir());
    const Ran ran = RunGame("--hours 0.05 --seed 5 --runs 3 --jobs 2 --out sweep");
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.err.find("\rsim: 3 of 3 seeds played"), std::string::npos) << ran.err;
    EXPECT_NE(ran.out.find("# Simulated play: greedy, 0.1 h, 3 seeds (5 to 7)"), std::string::npos)
        << ran.out;
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string csv = read(TestDir() / "sweep" / "figures.csv");
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("seed,first_sale_play_s,", 0), 0u) << line;
    for (const char* seed : {"5,", "6,", "7,"}) {
        ASSERT_TRUE(std::getline(lines, line)) << csv;
        EXPECT_EQ(line.rfind(seed, 0), 0u) << csv;
    }
    EXPECT_EQ(read(TestDir() / "sweep" / "spread.md"),
              ran.out.substr(0, ran.out.find("sim: greedy, 3 seeds")));
    EXPECT_NE(read(TestDir() / "sweep" / "summary.md").find("(seed 5)"), std::string::npos);
    // Three minutes in no seed sold yet; the third field is not opened either.
    EXPECT_NE(ran.out.find("| first sale, min of play | not reached | not reached | not reached "
                           "| 0/3 |"),
              std::string::npos)
        << ran.out;

    // The same seeds played apart (a single run writes its row too) and their rows joined give
    // the same spread.
    ASSERT_EQ(RunGame("--hours 0.05 --seed 5 --runs 2 --jobs 2 --out a").code, 0);
    ASSERT_EQ(RunGame("--hours 0.05 --seed 7 --out b").code, 0);
    const Ran joined =
        RunGame("--hours 0.05 --figures a/figures.csv --figures b/figures.csv --out j");
    ASSERT_EQ(joined.code, 0) << joined.err;
    EXPECT_EQ(read(TestDir() / "j" / "spread.md"), read(TestDir() / "sweep" / "spread.md"));

    std::ofstream(TestDir() / "broken.csv") << "seed,first_sale_play_s\n5,x\n";
    const Ran broken = RunGame("--figures broken.csv --out k");
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("broken.csv: line 2:"), std::string::npos) << broken.err;
}

}  // namespace
