// The game program as a newcomer runs it from the command line: headless reports, scripts
// that cannot be played, and a headless picture that needs no display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// What a finished run left behind: its exit code and the full text of both output streams. The
// code starts at -1, which no normal exit gives.
struct GameRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the game as a terminal without a display would: no display, no driver chosen, no
// runtime folder. Each test has a folder of its own (the tests may run at the same time).
GameRun Game(const fs::path& folder, const std::string& args) {
    // env -u removes the variables for the game only, so the test process keeps its own. The
    // folder is put in single quotes here, but args goes in as it stands, so callers quote the
    // paths they pass.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
        "-u SDL_AUDIODRIVER no_proxy='*' NO_PROXY='*' '" +
        gameprogram::Binary().string() + "' --data-dir '" + folder.string() + "' " + args + " >'" +
        (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
    // std::system gives a wait status here, not an exit code, so it is decoded before a test
    // compares it with 0, 1 or 2.
    const int status = std::system(command.c_str());
    GameRun run;
    run.code = gameprogram::ExitCode(status);
    // The next run in the same folder overwrites both files, so their text is copied into the
    // result now.
    run.out = gameprogram::ReadAll(folder / "out.txt");
    run.err = gameprogram::ReadAll(folder / "err.txt");
    return run;
}

fs::path Fresh(const std::string& name) {
    return gameprogram::Scratch("program", name);
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without the game program these
        // tests are skipped, not failed.
        if (!gameprogram::HaveBinary())
            GTEST_SKIP() << "needs the game program";
    }
};

TEST_F(Program, AHeadlessRunOfNoFramesReportsEachOpenFieldOnce) {
    const fs::path data = Fresh("frames0");
    // This run makes save.db with its prefs table, which the sqlite3 command below needs before it
    // can mark fields 0 and 4 as open.
    ASSERT_EQ(Game(data, "--headless --frames 2").code, 0);
    ASSERT_EQ(std::system(("sqlite3 '" + (data / "save.db").string() +
                           "' \"insert or replace into prefs values ('FieldData0IsOpen','int',1);"
                           "insert or replace into prefs values ('FieldData4IsOpen','int',1)\"")
                              .c_str()),
              0);
    for (const char* frames : {"0", "1"}) {
        SCOPED_TRACE(frames);
        const GameRun run = Game(data, std::string("--headless --frames ") + frames);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Count(run.out, "FieldData0 open"), 1u) << run.out;
        EXPECT_EQ(Count(run.out, "FieldData4 open"), 1u) << run.out;
        // Two in total, with one for each field above, means that no third field is reported as
        // open.
        EXPECT_EQ(Count(run.out, " open, waiting "), 2u) << run.out;
    }
}

TEST_F(Program, AScriptThatIsAFolderOrEmptyIsAUsageError) {
    const fs::path data = Fresh("bad-scripts");
    fs::create_directories(data / "folder.play");
    std::ofstream(data / "empty.play").close();
    struct Case {
        fs::path script;
        const char* complaint;
    };
    // The two devices never end, so their cases pass only if reading stops at the cap. The folder
    // and the empty file check that each gets its own complaint.
    for (const Case& c :
         {Case{data / "folder.play", "is a folder"}, Case{data / "empty.play", "has no commands"},
          Case{"/dev/zero", "holds more than 16 MiB"},
          Case{"/dev/urandom", "holds more than 16 MiB"}}) {
        SCOPED_TRACE(c.script);
        const GameRun run = Game(data, "--headless --script '" + c.script.string() + "'");
        // Code 2 is for a script refused as bad usage; the tests below expect 1 from a script that
        // fails while it plays.
        EXPECT_EQ(run.code, 2);
        EXPECT_THAT(run.err, HasSubstr("velmora: the script '" + c.script.string() + "'"));
        EXPECT_THAT(run.err, HasSubstr(c.complaint));
    }
}

TEST_F(Program, AScriptErrorWhilePlayingNamesTheFileAndLine) {
    const fs::path data = Fresh("play-error");
    std::ofstream(data / "s.play") << "frames 1\nad close\n";
    const GameRun run = Game(data, "--headless --script '" + (data / "s.play").string() + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err,
                HasSubstr("velmora: " + (data / "s.play").string() + ": line 2: ad close"));
}

TEST_F(Program, AScriptWithAByteOrderMarkPlaysAndItsErrorsReachTheTerminalEscaped) {
    const fs::path data = Fresh("bom-and-escapes");
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows: joined up, \xBF would swallow the "f" of "frames".
    std::ofstream(data / "bom.play") << "\xEF\xBB\xBF"
                                        "frames 2\nexpect pref NoSuchKey 1\n";
    const GameRun run = Game(data, "--headless --script '" + (data / "bom.play").string() + "'");
    EXPECT_EQ(run.code, 1) << "the first line plays, the second fails: " << run.err;
    EXPECT_THAT(run.err, HasSubstr("line 2: expect pref NoSuchKey"));

    // ESC ]0; up to BEL is the sequence that sets a terminal's title. The key comes back in the
    // error message, where both control bytes must appear as visible text such as \x1b.
    std::ofstream(data / "escape.play") << "frames 1\nexpect pref \x1b]0;owned\x07 1\n";
    const GameRun escaped =
        Game(data, "--headless --script '" + (data / "escape.play").string() + "'");
    EXPECT_EQ(escaped.code, 1);
    EXPECT_THAT(escaped.err, HasSubstr("\\x1b]0;owned\\x07"));
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
}

TEST_F(Program, APictureThatCannotBeWrittenFailsItsRun) {
    const fs::path data = Fresh("picture-not-written");
    // /dev/full can be opened but fails its writes for lack of space, so this reaches the failure
    // of writing, not of opening.
    std::ofstream(data / "s.play") << "frames 2\nscreenshot /dev/full\nframes 2\n";
    const GameRun scripted = Game(data, "--headless --script '" + (data / "s.play").string() + "'");
    EXPECT_EQ(scripted.code, 1);
    EXPECT_THAT(scripted.err, HasSubstr("line 2: screenshot /dev/full: cannot write /dev/full"));

    // The same failure through the option instead of a script: there is no line to name, and the
    // message gives the system's reason.
    const GameRun shot = Game(data, "--headless --frames 2 --screenshot /dev/full");
    EXPECT_EQ(shot.code, 1);
    EXPECT_THAT(shot.err, HasSubstr("velmora: cannot write /dev/full: No space left on device"));
}

TEST_F(Program, AScriptedRunNeverEmptiesTheOutboxOfRecordsItDidNotReallySend) {
    if (!gameprogram::HaveSqlite())
        GTEST_SKIP() << "needs the sqlite3 tool";
    const fs::path data = Fresh("scripted-outbox");
    ASSERT_EQ(Game(data, "--headless --frames 2").code, 0);
    // Uploads are switched on, so records that stay were not kept merely for lack of consent. An
    // insert returns no rows, hence the empty answer.
    ASSERT_EQ(
        gameprogram::Query(data / "save.db",
                           "insert or replace into prefs values ('AnalyticsUpload', 'int', 1)"),
        "");
    const int kept =
        std::stoi(gameprogram::Query(data / "analytics.db", "select count(*) from outbox"));
    // With an empty outbox there would be nothing to lose and the last check would prove little.
    // From 1 kept record, the scripted run has to end with 2.
    ASSERT_GE(kept, 1);
    std::ofstream(data / "s.play") << "net answer {}\nframes 30\n";
    const GameRun run = Game(data, "--headless --script '" + (data / "s.play").string() + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    // The script's answer is no server's: every record stays, and this run's start is added.
    EXPECT_EQ(std::stoi(gameprogram::Query(data / "analytics.db", "select count(*) from outbox")),
              kept + 1);
}

TEST_F(Program, AHeadlessPictureTouchesNoDisplayOrSoundDriver) {
    const fs::path data = Fresh("no-display");
    std::ofstream(data / "s.play") << "frames 3\nscreenshot " << (data / "a.png").string() << "\n";
    // Both ways to take a picture are run, by option and by script, as either could start a
    // driver.
    for (const std::string& args :
         {"--headless --frames 3 --screenshot '" + (data / "b.png").string() + "'",
          "--headless --script '" + (data / "s.play").string() + "'"}) {
        SCOPED_TRACE(args);
        const GameRun run = Game(data, args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_THAT(run.err, Not(HasSubstr("XDG_RUNTIME_DIR")));
        EXPECT_THAT(run.err, Not(HasSubstr("ALSA")));
        EXPECT_THAT(run.err, Not(HasSubstr("SDL video did not start")));
    }
    // An exit code of 0 does not prove that a picture was made. file_size throws if the file is
    // missing, and the floor of 1000 bytes catches an empty one.
    EXPECT_GT(fs::file_size(data / "a.png"), 1000u);
    EXPECT_GT(fs::file_size(data / "b.png"), 1000u);
}

}  // namespace
