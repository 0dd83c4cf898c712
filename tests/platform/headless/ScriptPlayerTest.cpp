/*
 * Holds the play-script format to its contract at two levels. The parser tests feed text or files
 * to PlayScript and check the commands, or the one error, that come back. The player tests run
 * scripts through a HeadlessScriptHost on a HeadlessRunner whose scene holds an InputTrace; the
 * script's input reaches that component through Input during frames, and its static lists are read
 * once the script has ended. Those lists must be emptied before each run, and the frame counts
 * compared are absolute, so each test starts from a new runner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/PlayScript.h"
#include "platform/headless/ScriptPlayer.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(PlayScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    // Thirteen lines go in and eleven commands come out: the comment and the blank line give none.
    // The "\r\n" after "frames 3" must count as a plain line end, or the carriage return would
    // stick to the number.
    const PlayScript::Result r = PlayScript::Parse(
        "# a farm morning\n"
        "frames 3\r\n"
        "\n"
        "   wait 1.5\n"
        "tap 540 960\n"
        "down 1 2\nmove 3 4\nup 5 6\n"
        "drag 100 200 900 200 0.5\n"
        "key Space\n"
        "clock +3600\n"
        "clock -60\n"
        "screenshot out/farm at noon.png\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 11u);
    EXPECT_EQ(r.commands[0].verb, "frames");
    EXPECT_EQ(r.commands[0].frames, 3);
    EXPECT_EQ(r.commands[0].line, 2);
    EXPECT_EQ(r.commands[1].verb, "wait");
    EXPECT_DOUBLE_EQ(r.commands[1].seconds, 1.5);
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[2].verb, "tap");
    // Commands with a single point keep it in "from"; a drag also fills "to" with its end.
    EXPECT_EQ(r.commands[2].from, glm::vec2(540, 960));
    EXPECT_EQ(r.commands[5].verb, "up");
    EXPECT_EQ(r.commands[5].from, glm::vec2(5, 6));
    EXPECT_EQ(r.commands[6].verb, "drag");
    EXPECT_EQ(r.commands[6].to, glm::vec2(900, 200));
    EXPECT_DOUBLE_EQ(r.commands[6].seconds, 0.5);
    EXPECT_EQ(r.commands[7].text, "Space");
    // The sign stays in the value, so moving the clock forward and back is one command with
    // positive or negative seconds.
    EXPECT_DOUBLE_EQ(r.commands[8].seconds, 3600.0);
    EXPECT_DOUBLE_EQ(r.commands[9].seconds, -60.0);
    // A path runs to the end of its line, spaces included, unlike a key name, which must be one
    // word.
    EXPECT_EQ(r.commands[10].text, "out/farm at noon.png");
}

TEST(PlayScriptTest, BadLinesAreReportedWithTheirNumberAndNothingIsKept) {
    struct Case {
        // The complaint is only a fragment of the expected message, so the rest of the wording can
        // change without breaking the table.
        const char* line;
        const char* complaint;
    };
    // Verbs are case-sensitive, a count must be whole and not negative, and surplus arguments are
    // refused like missing ones. "nan" and "inf" need their own rows because common number parsers
    // accept them. -1e39 is a valid double but lies beyond the float range of about 3.4e38.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames wants"},
        {"frames -1", "frames wants"},
        {"frames 2.5", "frames wants"},
        {"frames 3 4", "frames wants"},
        {"wait soon", "wait wants seconds"},
        {"wait -1", "wait wants seconds"},
        {"wait nan", "wait wants seconds"},
        {"wait inf", "wait wants seconds"},
        {"tap 5", "tap wants X Y"},
        {"tap 5 x", "'x' is not a number"},
        {"tap 1 2 3", "tap wants X Y"},
        {"drag 1 2 3 4", "drag wants X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -1", "drag wants seconds"},
        {"key", "key wants one key NAME"},
        {"key Left Shift", "key wants one key NAME"},
        {"key Bogus", "the keyboard has no key 'Bogus'"},
        {"key Spcae", "the keyboard has no key 'Spcae'"},
        {"key F25", "the keyboard has no key 'F25'"},
        {"clock 60", "clock wants +SECONDS"},
        {"clock +", "clock wants seconds"},
        {"clock +1e30", "clock wants seconds from -316224000 to 316224000, got '+1e30'"},
        {"wait 1e9", "wait wants seconds from 0 to 86400, got '1e9'"},
        {"screenshot", "screenshot wants a PATH"},
        {"Tap 1 2", "unknown command 'Tap'"},
        // Two signs, and points far beyond any screen (they do not fit a float).
        {"clock +-60", "clock wants seconds"},
        {"tap +-5 2", "'+-5' is not a number"},
        {"wait ++1", "wait wants seconds"},
        {"tap 1e300 2", "'1e300' is not a number"},
        {"drag 0 0 -1e39 0 1", "'-1e39' is not a number"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("frames 1\n# fine so far\n") + c.line + "\nframes 2\n";
        const PlayScript::Result r = PlayScript::Parse(text);
        EXPECT_FALSE(r.ok()) << c.line;
        EXPECT_EQ(r.errorLine, 3) << c.line;
        EXPECT_THAT(r.error, HasSubstr("line 3: ")) << c.line;
        EXPECT_THAT(r.error, HasSubstr(c.complaint)) << c.line;
        // "frames 1" was read without trouble before the bad line, yet it must be dropped too, so
        // a caller can't play half a script.
        EXPECT_TRUE(r.commands.empty()) << c.line;
    }
}

TEST(PlayScriptTest, KeysAreTheKeyboardsOwnNamesInAnyCase) {
    for (const char* name : {"Space", "space", "Escape", "Return", "Tab", "Backspace", "Left", "Up",
                             "PageDown", "M", "m", "h", "7", "F1", "f12", "F24", "-", "/"}) {
        SCOPED_TRACE(name);
        const PlayScript::Result r = PlayScript::Parse(std::string("key ") + name + "\n");
        ASSERT_TRUE(r.ok()) << r.error;
        // The name is matched in any case but kept as written: "space" stays "space", not "Space".
        EXPECT_EQ(r.commands[0].text, name);
    }
}

TEST(PlayScriptTest, AFileThatCannotBeAScriptIsAnErrorNamingIt) {
    const std::string dir = std::string(VELMORA_TEST_BINARY_DIR) + "/play_script_files";
    // Succeeds quietly when the folder is left over from an earlier run; the files in it are
    // truncated on opening.
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/empty.play").close();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ParseFile reads it.
    std::ofstream(dir + "/comments.play") << "# nothing but notes\n\n   \n";
    struct Case {
        std::string path;
        const char* complaint;
    };
    const Case cases[] = {
        {"/nonexistent/velmora/script.txt",
         "cannot read the script '/nonexistent/velmora/script.txt'"},
        {dir, "is a folder, not a file of commands"},
        {dir + "/empty.play", "has no commands"},
        {dir + "/comments.play", "has no commands"},
        // Devices that never end: the read stops at the cap instead of eating memory.
        {"/dev/zero", "holds more than 16 MiB"},
        {"/dev/urandom", "holds more than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PlayScript::Result r = PlayScript::ParseFile(c.path);
        EXPECT_FALSE(r.ok());
        // The file as a whole is at fault, so there is no line to name and -1 stands in for one.
        EXPECT_EQ(r.errorLine, -1);
        EXPECT_THAT(r.error, HasSubstr(c.complaint));
        EXPECT_THAT(r.error, HasSubstr(c.path));
    }
}

TEST(PlayScriptTest, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow:
    // joined up, the "f" of "frames" would become part of it.
    const PlayScript::Result r = PlayScript::Parse(
        "\xEF\xBB\xBF"
        "frames 3\nclock +5\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].verb, "frames");
    EXPECT_EQ(r.commands[0].frames, 3);
    // Only at the very start: anywhere else it is the line's own.
    EXPECT_FALSE(PlayScript::Parse("frames 3\n\xEF\xBB\xBF"
                                   "frames 1\n")
                     .ok());
}

// Writes down what the pointer and keys did, frame by frame, in screen pixels.
class InputTrace : public Component {
public:
    struct Entry {
        int frame;
        PointerEvent::Kind kind;
        glm::vec2 position;
    };
    // Static, so a test can read the trace without finding the component, but entries also outlive
    // the scene and the test that made them.
    static inline std::vector<Entry> pointer;
    static inline std::vector<std::string> keys;

protected:
    void Update() override {
        for (const PointerEvent& e : Input::pointerEvents()) {
            pointer.push_back({Time::frameCount(), e.kind, e.position});
        }
        if (Input::GetKeyDown("Space"))
            keys.push_back("down@" + std::to_string(Time::frameCount()));
        if (Input::GetKeyUp("Space"))
            keys.push_back("up@" + std::to_string(Time::frameCount()));
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    // Options() is static because it is called here before the fixture's members exist. The lists
    // are cleared before the scene loads, so nothing from an earlier test mixes with this one's
    // trace.
    ScriptPlayerTest() : run(Options()) {
        InputTrace::pointer.clear();
        InputTrace::keys.clear();
        run.LoadScene("Trace",
                      [](Scene& s) { s.CreateGameObject("Trace").AddComponent<InputTrace>(); });
    }
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = 540;  // half the reference canvas: points map at half scale
        o.screenHeight = 960;
        // A tenth of a second per frame makes the counts easy to follow: "wait 1" takes ten
        // frames.
        o.frameSeconds = 0.1;
        return o;
    }
    HeadlessRunner run;
};

TEST_F(ScriptPlayerTest, PointerCommandsArriveInOrderMappedToTheScreen) {
    HeadlessScriptHost host(run);
    // Script points are on a 1080 by 1920 canvas with y down, so x is halved and y becomes 960 - y
    // / 2. The drag's end (1080, 960) lands at (540, 480).
    const auto outcome = ScriptPlayer::PlayText("tap 1080 0\ndrag 0 1920 1080 960 0.2\n", host);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    using P = PointerEvent::Kind;
    // Two events for the tap, then down, two moves and up for the drag. The assertion must stop
    // the test on a shortfall, since the indexes below rely on it.
    ASSERT_EQ(InputTrace::pointer.size(), 6u);
    // Top right of the canvas is the top right of the screen; y points up on screen.
    EXPECT_EQ(InputTrace::pointer[0].kind, P::Down);
    EXPECT_EQ(InputTrace::pointer[0].position, glm::vec2(540, 960));
    EXPECT_EQ(InputTrace::pointer[1].kind, P::Up);
    // Press and release come in separate frames, so the game sees the pointer held in between.
    EXPECT_EQ(InputTrace::pointer[1].frame, InputTrace::pointer[0].frame + 1);
    // The drag: down at the bottom left, two moves (0.2 s at 0.1 s a frame), up at the end.
    EXPECT_EQ(InputTrace::pointer[2].kind, P::Down);
    EXPECT_EQ(InputTrace::pointer[2].position, glm::vec2(0, 0));
    EXPECT_EQ(InputTrace::pointer[3].kind, P::Move);
    // Half way along the drag is canvas point (540, 1440), which gives 540 / 2 = 270 and 960 - 720
    // = 240.
    EXPECT_EQ(InputTrace::pointer[3].position, glm::vec2(270, 240));
    EXPECT_EQ(InputTrace::pointer[4].position, glm::vec2(540, 480));
    EXPECT_EQ(InputTrace::pointer[5].kind, P::Up);
    // The second move has already reached the end, and the release repeats that position.
    EXPECT_EQ(InputTrace::pointer[5].position, glm::vec2(540, 480));
    EXPECT_EQ(InputTrace::pointer[5].frame, InputTrace::pointer[2].frame + 3);
}

TEST_F(ScriptPlayerTest, FramesWaitKeysAndClock) {
    HeadlessScriptHost host(run);
    const std::int64_t before = Clock::UtcNowTicks();
    const auto outcome = ScriptPlayer::PlayText("frames 4\nkey Space\nclock +3600\nwait 1\n", host);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    // Four frames pass first, so the key goes down in the fifth and up in the sixth.
    EXPECT_THAT(InputTrace::keys, ElementsAre("down@5", "up@6"));
    EXPECT_EQ(Time::frameCount(), 16);  // 4 + 2 for the key + 10 frames of 0.1 s
    EXPECT_NEAR(Time::timeAsDouble(), 1.6, 1e-9);
    // Only the difference is used, as the clock's starting value is not fixed. The cast keeps the
    // fraction of a second in the division.
    const double movedSeconds =
        static_cast<double>(Clock::UtcNowTicks() - before) / Clock::TicksPerSecond;
    // The clock gains the 3600 s jump plus the 1.6 s of the sixteen frames, while game time above
    // shows the 1.6 s alone.
    EXPECT_NEAR(movedSeconds, 3600.0 + 1.6, 1e-6);
}

TEST_F(ScriptPlayerTest, BadLineStopsBeforeAnythingIsPlayedWithExitCodeTwo) {
    HeadlessScriptHost host(run);
    const auto outcome = ScriptPlayer::PlayText("frames 10\ntap 1 2\nwat 3\n", host);
    EXPECT_EQ(outcome.exitCode, PlayScript::BadLineExitCode);
    EXPECT_THAT(outcome.error, HasSubstr("line 3"));
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(ScriptPlayerTest, ErrorsQuoteTheScriptWithItsControlBytesEscaped) {
    HeadlessScriptHost host(run);
    // An escape sequence (clear the screen, set the title) in a bad line and in a failing one.
    const std::string escape = "\x1b[2J\x1b]0;owned\x07";
    // The two scripts fail by different routes: "wat" is refused by the parser, while the
    // screenshot parses and then fails in play because this host can't take one. Both messages
    // must be escaped.
    for (const std::string& script :
         {"frames 1\nwat " + escape + "\n", "frames 1\nscreenshot " + escape + ".png\n"}) {
        SCOPED_TRACE(script);
        const auto outcome = ScriptPlayer::PlayText(script, host);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_THAT(outcome.error, HasSubstr("\\x1b[2J\\x1b]0;owned\\x07")) << outcome.error;
        // Finding the escaped form is not enough, since the raw bytes could still appear elsewhere
        // in the message and would act on a terminal that prints it.
        EXPECT_EQ(outcome.error.find('\x1b'), std::string::npos);
        EXPECT_EQ(outcome.error.find('\x07'), std::string::npos);
    }
}

TEST_F(ScriptPlayerTest, ScreenshotWithoutRendererFailsOnItsLineAndStops) {
    HeadlessScriptHost host(run);
    const auto outcome = ScriptPlayer::PlayText("frames 1\nscreenshot x.png\nframes 5\n", host);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("line 2: screenshot x.png"));
    EXPECT_EQ(Time::frameCount(), 1);

    std::vector<std::string> saved;
    // This host is given a function that takes the picture and returns true for success. It shares
    // the runner, so frames go on from 1, and "saved" must outlive it because it is captured by
    // reference.
    HeadlessScriptHost withRenderer(run, [&](const std::string& path, std::string&) {
        saved.push_back(path + "@" + std::to_string(Time::frameCount()));
        return true;
    });
    EXPECT_EQ(ScriptPlayer::PlayText("screenshot a.png\nframes 2\nscreenshot b.png\n", withRenderer)
                  .exitCode,
              0);
    // A screenshot uses no frame: the first is taken at frame 1 where the earlier script stopped,
    // the second after two more.
    EXPECT_THAT(saved, ElementsAre("a.png@1", "b.png@3"));
}

TEST_F(ScriptPlayerTest, WaitGivesUpWhenGameTimeStandsStill) {
    HeadlessScriptHost host(run);
    // With the scale at zero, frames add no game time, so a wait that only watched game time would
    // never end.
    Time::SetTimeScale(0.0f);
    const auto outcome = ScriptPlayer::PlayText("wait 0.5\n", host);
    // The scale belongs to Time, not to the runner, so it is put back before anything else uses
    // it.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("line 1: game time does not move"));
}

TEST_F(ScriptPlayerTest, PlaysAFile) {
    const std::string path = std::string(VELMORA_TEST_BINARY_DIR) + "/script_player_test.txt";
    std::ofstream(path) << "frames 2\n";
    HeadlessScriptHost host(run);
    EXPECT_EQ(ScriptPlayer::PlayFile(path, host).exitCode, 0);
    EXPECT_EQ(Time::frameCount(), 2);
    std::ofstream(path) << "frames 2\nframes x\n";
    const auto bad = ScriptPlayer::PlayFile(path, host);
    EXPECT_EQ(bad.exitCode, 2);
    // Played from a file, an error starts with the path, then the same "line N" as for plain text.
    EXPECT_THAT(bad.error, HasSubstr(path + ": line 2"));
    // A command that fails while playing names the file the same way.
    std::ofstream(path) << "frames 1\nscreenshot x.png\n";
    const auto failed = ScriptPlayer::PlayFile(path, host);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.error, HasSubstr(path + ": line 2: screenshot x.png"));
    // A folder or an empty file plays nothing and is a usage error.
    std::ofstream(path).close();
    // Three by now: two frames from the first script, none from the one with the bad line, and one
    // before the failed screenshot.
    const int before = Time::frameCount();
    const auto empty = ScriptPlayer::PlayFile(path, host);
    EXPECT_EQ(empty.exitCode, PlayScript::BadLineExitCode);
    // Compared whole, because with no line at fault the message must carry no line number.
    EXPECT_EQ(empty.error, "the script '" + path + "' has no commands");
    EXPECT_EQ(Time::frameCount(), before);
}

}  // namespace
