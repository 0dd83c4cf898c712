// The development displays in the real game program: the frame-rate display (off unless its
// key or --show-fps) and the debug overlay (its key), as a scripted headless run draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

namespace {

class DevelopmentDisplaysScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gameprogram::HaveBinary()) {
            GTEST_SKIP() << "needs the game program";
        }
        dir = gameprogram::ScratchForThisTest("development-displays");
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
        EXPECT_EQ(gameprogram::Play(save, script, options, out, 3), 0) << name;
        log = gameprogram::ReadAll(out);
        return gameprogram::ReadAll(picture);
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
