// Runs the real game program on the tutorial script (a new player from the privacy notice to the
// second round, by names, the clock and our ad network) and reads the save it left with the
// sqlite3 tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

using gameprogram::ReadAll;
using gameprogram::Saved;

const fs::path kSource = VELMORA_SOURCE_DIR;

TEST(TutorialScript, ANewPlayerIsLedFromTheNoticeToTheSecondRoundAndTheSaveKeepsIt) {
    if (!gameprogram::HaveBinary() || !gameprogram::HaveSqlite()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = gameprogram::Scratch("tutorial-script", "save");
    const fs::path output = data.parent_path() / "output.txt";
    ASSERT_EQ(gameprogram::Play(data, kSource / "scripts" / "tutorial.play", "", output), 0)
        << ReadAll(output);

    // The tutorial rests in its last step, every step before it done, the last one heard.
    EXPECT_EQ(Saved(data, "GuideStep"), "8");
    for (const char* step : {"UnlockFirstField", "GetFirstCoin", "UpgradeFirst",
                             "UnlockSecondField", "Shop", "SellAnimal"}) {
        EXPECT_EQ(Saved(data, std::string("GuideUnit") + step), "2") << step;
    }
    EXPECT_EQ(Saved(data, "GuideUnitSecondRound"), "1");
    // A visitor invited and a party started, each by a watched video; one sale.
    EXPECT_EQ(Saved(data, "VideoNPC"), "1");
    EXPECT_EQ(Saved(data, "VideoParty"), "1");
    EXPECT_EQ(Saved(data, "SellAll"), "1");
    EXPECT_NE(Saved(data, "PlayerSeeds"), "");
    EXPECT_NE(Saved(data, "PlayerSeeds"), "0");
    // The next farm: its fields locked again (a fresh farm's value: no row), the first one
    // open anew.
    EXPECT_EQ(Saved(data, "FieldData5IsOpen"), "");
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");
    EXPECT_EQ(Saved(data, "PrivacyFirstNeedShow"), "0");
}
