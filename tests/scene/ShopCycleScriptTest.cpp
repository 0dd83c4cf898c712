// Runs the real game program on the shop-cycle script (a whole farm cycle: the shop, automatic
// production, the sale, the next farm) and reads the save it left with the sqlite3 tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

using gameprogram::ReadAll;
using gameprogram::Saved;

const fs::path kSource = VELMORA_SOURCE_DIR;

TEST(ShopCycleScript, AWholeFarmCycleLeavesTheSeedsAndANewFarmInTheSave) {
    if (!gameprogram::HaveBinary() || !gameprogram::HaveSqlite()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = gameprogram::Scratch("shop-cycle", "save");
    const fs::path output = data.parent_path() / "output.txt";
    ASSERT_EQ(gameprogram::Play(data, kSource / "scripts" / "shop-cycle.play", "", output), 0)
        << ReadAll(output);
    EXPECT_EQ(Saved(data, "PlayerSeeds"), "1374");
    EXPECT_EQ(Saved(data, "SellAll"), "1");
    // Bought in the first farm and given back by the sale: a fresh farm's values, which the
    // save holds as no row at all (a missing key reads as its default).
    for (const char* key : {"shopSeedPer", "HaveGetFieldAllProfit3000",
                            "HaveGetField0AutoProduce500", "FieldData5IsOpen"}) {
        EXPECT_EQ(Saved(data, key), "") << key;
    }
    // Opened again in the next farm.
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");

    // Beside the save, the farm as it stood before the sale, to go back to by hand.
    const fs::path before = data / "save.db.before-sale";
    ASSERT_TRUE(fs::exists(before));
    auto kept = [&](const std::string& key) {
        return gameprogram::Query(before, "select value from prefs where key = '" + key + "'");
    };
    EXPECT_THAT(kept("PlayerSeeds"), ::testing::AnyOf("", "0"));
    EXPECT_EQ(kept("FieldData5IsOpen"), "1");
    EXPECT_EQ(kept("HaveGetFieldAllProfit3000"), "1");
    EXPECT_EQ(kept("SellAll"), "");  // never sold then
    // And the sale in the records.
    EXPECT_EQ(Saved(data, "StatSeedsAll"), "1374");
    EXPECT_THAT(Saved(data, "StatSales"), ::testing::MatchesRegex("-?[0-9]+;[0-9]+;1374"));
}
