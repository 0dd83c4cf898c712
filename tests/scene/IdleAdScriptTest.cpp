// Runs the real game program on play scripts that meet the idle ad, with the ad network set
// from the command line, and reads the save it left with the sqlite3 tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

namespace {

using gameprogram::Saved;

// Quarter-second frames: three minutes of game time in 720 frames.
int RunGame(const fs::path& dir, const std::string& ads, const std::string& script) {
    return gameprogram::Play(dir, gameprogram::WriteFile(dir / "idle.play", script),
                             "--fps 4 --ads '" + ads + "'");
}

fs::path Fresh(const std::string& name) {
    return gameprogram::Scratch("idle-ad", name);
}

// Accept the notice, pass the start screen, then leave the farm alone for three minutes.
const std::string kIdle = "frames 4\ntap 540 1510\nframes 4\ntap 540 1480\nframes 10\nwait 180\n";

}  // namespace

TEST(IdleAdScript, ThreeMinutesWithoutATouchBringTheInterstitialWhichTheScriptCloses) {
    if (!gameprogram::HaveBinary() || !gameprogram::HaveSqlite()) {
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
    if (!gameprogram::HaveBinary() || !gameprogram::HaveSqlite()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path dir = Fresh("unfilled");
    EXPECT_EQ(RunGame(dir, "fill=off,latency=1", kIdle + "frames 2\nad close\n"), 1);
    EXPECT_EQ(Saved(dir, "NoTouchShowFullScreenAD"), "1");
    // A bad setting on the command line stops the game before it starts.
    EXPECT_EQ(RunGame(Fresh("bad"), "fill=lots", "frames 1\n"), 2);
}
