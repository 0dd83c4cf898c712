// Runs the real game program on the first-minutes script, twice in fresh processes, and reads
// the save it left with the sqlite3 tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";
const fs::path kSource = VELMORA_SOURCE_DIR;

int RunGame(const fs::path& dataDir, const fs::path& script) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame.string() +
                                "' --headless --seed 7 --data-dir '" + dataDir.string() +
                                "' --script '" + script.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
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

fs::path WriteScript(const fs::path& path, const std::string& text) {
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    return path;
}

fs::path Fresh(const std::string& name) {
    const fs::path dir = fs::path(VELMORA_TEST_BINARY_DIR) / "first-minutes" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(FirstMinutesScript, ANewPlayerOpensTwoFieldsAndTheStartScreenReturnsInANewProcess) {
    if (!fs::exists(kGame) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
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
    ASSERT_EQ(RunGame(data, WriteScript(data / "swipe-only.play", swipe)), 0);
    EXPECT_EQ(Saved(data, "PlayerCoints"), coinsBefore) << "the farm was reachable at once";
    EXPECT_EQ(Saved(data, "FieldData0IsOpen"), "1");

    // The same swipe after pressing start collects: it is the start screen that held it back.
    ASSERT_EQ(RunGame(data, WriteScript(data / "start-then-swipe.play",
                                        "frames 10\ntap @startButton\nframes 40\n" + swipe)),
              0);
    EXPECT_NE(Saved(data, "PlayerCoints"), coinsBefore);
}
