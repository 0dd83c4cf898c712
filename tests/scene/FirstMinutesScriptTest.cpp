// Runs the real game program on the first-minutes script, twice in fresh processes, and reads
// the save it left with the sqlite3 tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

namespace {

using gameprogram::Saved;
using gameprogram::WriteFile;

const fs::path kSource = VELMORA_SOURCE_DIR;

int RunGame(const fs::path& dataDir, const fs::path& script) {
    return gameprogram::Play(dataDir, script);
}

fs::path Fresh(const std::string& name) {
    return gameprogram::Scratch("first-minutes", name);
}

}  // namespace

TEST(FirstMinutesScript, ANewPlayerOpensTwoFieldsAndTheStartScreenReturnsInANewProcess) {
    if (!gameprogram::HaveBinary() || !gameprogram::HaveSqlite()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = Fresh("save");
    ASSERT_EQ(RunGame(data, kSource / "scripts" / "first-minutes.play"), 0);
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");
    EXPECT_EQ(Saved(data, "FieldData0SeedCount"), "2");  // one chick bought
    EXPECT_EQ(Saved(data, "FieldData1IsOpen"), "1");
    EXPECT_EQ(Saved(data, "UnlockField0"), "1");
    EXPECT_EQ(Saved(data, "UnlockField1"), "1");
    EXPECT_NE(Saved(data, "PlayerTotalCoints"), "");

    // A new process on the same save shows the start screen again: it covers the farm, so a
    // swipe over the first field's waiting coins collects nothing until start is pressed.
    const std::string swipe = "frames 10\nwait 3\ndrag 60 1312 320 1312 0.3\nframes 10\n";
    const std::string coinsBefore = Saved(data, "PlayerCoints");
    ASSERT_EQ(RunGame(data, WriteFile(data / "swipe-only.play", swipe)), 0);
    EXPECT_EQ(Saved(data, "PlayerCoints"), coinsBefore) << "the farm was reachable at once";
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");

    // The same swipe after pressing start collects: it is the start screen that held it back.
    ASSERT_EQ(RunGame(data, WriteFile(data / "start-then-swipe.play",
                                      "frames 10\ntap @startButton\nframes 40\n" + swipe)),
              0);
    EXPECT_NE(Saved(data, "PlayerCoints"), coinsBefore);
}
