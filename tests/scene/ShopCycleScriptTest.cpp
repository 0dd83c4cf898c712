// Runs the real game program on the shop-cycle script (a whole farm cycle: the shop, automatic
// production, the sale, the next farm) and reads the save it left with the sqlite3 tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";
const fs::path kSource = VELMORA_SOURCE_DIR;

int RunGame(const fs::path& dataDir, const fs::path& script, const fs::path& output) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame.string() +
                                "' --headless --seed 7 --data-dir '" + dataDir.string() +
                                "' --script '" + script.string() + "' >'" + output.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
    std::string out;
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
            out += buffer;
        }
        std::fclose(f);
    }
    return out;
}

std::string Saved(const fs::path& dataDir, const std::string& key) {
    const std::string command = "sqlite3 '" + (dataDir / "save.db").string() +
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

}  // namespace

TEST(ShopCycleScript, AWholeFarmCycleLeavesTheSeedsAndANewFarmInTheSave) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = fs::path(VELMORA_TEST_BINARY_DIR) / "shop-cycle" / "save";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path output = data.parent_path() / "output.txt";
    ASSERT_EQ(RunGame(data, kSource / "scripts" / "shop-cycle.play", output), 0) << ReadAll(output);
    EXPECT_EQ(Saved(data, "PlayerSeeds"), "1374");
    EXPECT_EQ(Saved(data, "SellAll"), "1");
    EXPECT_EQ(Saved(data, "shopSeedPer"), "0.02");
    // Bought in the first farm, given back by the sale.
    EXPECT_EQ(Saved(data, "HaveGetFieldAllProfit3000"), "0");
    EXPECT_EQ(Saved(data, "HaveGetField0AutoProduce500"), "0");
    EXPECT_EQ(Saved(data, "FieldData5IsOpen"), "0");
    // Opened again in the next farm.
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");
}
