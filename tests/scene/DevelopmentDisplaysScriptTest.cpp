// The development displays in the real game program: the frame-rate display (off unless its
// key or --show-fps) and the debug overlay (its key), as a scripted headless run draws them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";

class DevelopmentDisplaysScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) {
            GTEST_SKIP() << "needs the game program";
        }
        dir = fs::path(VELMORA_TEST_BINARY_DIR) / "development-displays";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Plays `keys` (script lines) on a fresh save, then 20 frames, and saves a picture; gives
    // the picture's bytes and the program's log in `log`.
    std::string Picture(const std::string& name, const std::string& keys,
                        const std::string& options, std::string& log) {
        const fs::path save = dir / name;
        fs::create_directories(save);
        const fs::path script = dir / (name + ".play");
        const fs::path picture = dir / (name + ".png");
        std::ofstream(script) << "frames 5\n"
                              << keys << "frames 20\nscreenshot " << picture.string() << "\n";
        const fs::path out = dir / (name + ".log");
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    kGame.string() + "' --headless --seed 3 --data-dir '" +
                                    save.string() + "' --script '" + script.string() + "' " +
                                    options + " >'" + out.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        std::ifstream logFile(out);
        log.assign(std::istreambuf_iterator<char>(logFile), {});
        std::ifstream png(picture, std::ios::binary);
        return {std::istreambuf_iterator<char>(png), {}};
    }

    fs::path dir;
};

TEST_F(DevelopmentDisplaysScript, TheFrameRateShowsWithItsKeyOrTheOptionAndTheOverlayWithItsKey) {
    std::string log;
    const std::string plain = Picture("plain", "", "", log);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(log.find("overlay on"), std::string::npos);
    const std::string byKey = Picture("fps-key", "key F\n", "", log);
    const std::string byOption = Picture("fps-option", "", "--show-fps", log);
    EXPECT_NE(byKey, plain);
    EXPECT_EQ(byKey, byOption);  // the same display either way
    const std::string overlay = Picture("overlay", "key F3\n", "", log);
    EXPECT_NE(overlay, plain);
    EXPECT_NE(log.find("overlay on"), std::string::npos);
    // Pressed again, each goes away (four presses take eight frames).
    EXPECT_EQ(Picture("twice", "key F\nkey F3\nkey F\nkey F3\n", "", log),
              Picture("plain-later", "frames 8\n", "", log));
}

}  // namespace
