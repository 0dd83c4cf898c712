// Runs the real game program on the tutorial script (a new player from the privacy notice to the
// second round, by names, the clock and our ad network) and reads the save it left with the
// sqlite3 tool.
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

TEST(TutorialScript, ANewPlayerIsLedFromTheNoticeToTheSecondRoundAndTheSaveKeepsIt) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = fs::path(VELMORA_TEST_BINARY_DIR) / "tutorial-script" / "save";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path output = data.parent_path() / "output.txt";
    ASSERT_EQ(RunGame(data, kSource / "scripts" / "tutorial.play", output), 0) << ReadAll(output);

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
    // The next farm: its fields locked again, the first one open anew.
    EXPECT_EQ(Saved(data, "FieldData5IsOpen"), "0");
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");
    EXPECT_EQ(Saved(data, "PrivacyFirstNeedShow"), "0");
}
