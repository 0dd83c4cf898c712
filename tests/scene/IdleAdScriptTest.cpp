// Runs the real game program on play scripts that meet the idle ad, with the ad network set
// from the command line, and reads the save it left with the sqlite3 tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";

// Quarter-second frames: three minutes of game time in 720 frames.
int RunGame(const fs::path& dir, const std::string& ads, const std::string& script) {
    const fs::path file = dir / "idle.play";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame.string() +
                                "' --headless --fps 4 --seed 7 --ads '" + ads + "' --data-dir '" +
                                dir.string() + "' --script '" + file.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Saved(const fs::path& dir, const std::string& key) {
    const std::string command = "sqlite3 '" + (dir / "save.db").string() +
                                "' \"select value from prefs where key='" + key + "'\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

fs::path Fresh(const std::string& name) {
    const fs::path dir = fs::path(VELMORA_TEST_BINARY_DIR) / "idle-ad" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Accept the notice, pass the start screen, then leave the farm alone for three minutes.
const std::string kIdle = "frames 4\ntap 540 1510\nframes 4\ntap 540 1480\nframes 10\nwait 180\n";

}  // namespace

TEST(IdleAdScript, ThreeMinutesWithoutATouchBringTheInterstitialWhichTheScriptCloses) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path dir = Fresh("filled");
    // `ad close` fails the script (exit 1) when no ad is on screen: after the wait one is.
    EXPECT_EQ(RunGame(dir, "latency=1", kIdle + "ad close\nframes 2\n"), 0);
    EXPECT_EQ(Saved(dir, "NoTouchShowFullScreenAD"), "1");
    // And once it is closed there is none.
    const fs::path again = Fresh("closed");
    EXPECT_EQ(RunGame(again, "latency=1", kIdle + "ad close\nframes 2\nad close\n"), 1);
}

TEST(IdleAdScript, WithNoFillTheIdleAdIsCountedButNothingShows) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path dir = Fresh("unfilled");
    EXPECT_EQ(RunGame(dir, "fill=off,latency=1", kIdle + "frames 2\nad close\n"), 1);
    EXPECT_EQ(Saved(dir, "NoTouchShowFullScreenAD"), "1");
    // A bad setting on the command line stops the game before it starts.
    EXPECT_EQ(RunGame(Fresh("bad"), "fill=lots", "frames 1\n"), 2);
}
