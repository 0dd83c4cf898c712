// The game program in English (--language English): a new player's first screens read in
// English, checked by a play script's expects; the same script fails in the default Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProgram.h"

namespace fs = std::filesystem;

namespace {

const char* const kEnglishScreens = R"(frames 10
tap @okButton
frames 10
expect @titleText text Velmora Farm
expect @startButton text Play
tap @startButton
frames 40
expect @shopButton text Shop
expect @cameraButton text View
expect @upgradeSwitch text Upgrade
frames 60
tap @guideCover
frames 2
tap @guideCover
frames 60
tap @guideCover
frames 2
tap @guideCover
frames 20
tap @FieldPane0/unlockButton
frames 10
tap @upgradeSwitch
frames 40
expect @infoText text Choose how many to buy
expect @selectOneButton text One
expect @selectNextLevelButton text Next Lv
expect @upgradeCloseButton text Back
expect @FieldPane0/addLabel text Buy
expect @FieldPane0/seedCountText text Count: 1
)";

class LanguageScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gameprogram::HaveBinary()) {
            GTEST_SKIP() << "needs the game program";
        }
        // A folder per test: ctest runs the tests of this file at the same time.
        dir = gameprogram::ScratchForThisTest("language-script");
        std::ofstream(dir / "english.play") << kEnglishScreens;
    }

    // Plays the English screens on a fresh save with `options`; the exit code, and the
    // program's output in `log`.
    int Play(const std::string& name, const std::string& options, std::string& log) {
        const fs::path save = dir / name;
        fs::create_directories(save);
        const fs::path out = dir / (name + ".log");
        const int code = gameprogram::Play(save, dir / "english.play", options, out);
        log = gameprogram::ReadAll(out);
        return code;
    }

    fs::path dir;
};

TEST_F(LanguageScript, TheFirstScreensReadInEnglishWithTheOptionAndInChineseWithout) {
    std::string log;
    EXPECT_EQ(Play("english", "--language English", log), 0) << log;
    EXPECT_EQ(log.find("l10n"), std::string::npos) << "a text was missing:\n" << log;

    EXPECT_EQ(Play("chinese", "", log), 1);
    EXPECT_NE(log.find("expect @titleText text 'Velmora Farm': found '维尔莫拉农场'"),
              std::string::npos)
        << log;
}

// The language picked in the settings is the next start's, without the option; the option
// still decides for its run.
TEST_F(LanguageScript, TheLanguagePickedInTheSettingsHoldsAtTheNextStartUnlessTheOptionSays) {
    std::ofstream(dir / "pick.play") << "frames 10\ntap @okButton\nframes 10\ntap @startButton\n"
                                        "frames 40\n"
                                        // the tutorial's greeting, tapped through
                                        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
                                        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
                                        "frames 20\ntap @settingsButton\nframes 30\n"
                                        "tap @languageButton\nframes 2\n"
                                        "expect @languageButton text English\n"
                                        "expect pref SettingLanguage English\n";
    std::ofstream(dir / "again.play") << "frames 10\nexpect @startButton text Play\n";
    const fs::path save = dir / "picked";
    fs::create_directories(save);
    auto run = [&](const char* script, const std::string& options) {
        return gameprogram::Play(save, dir / script, options);
    };
    ASSERT_EQ(run("pick.play", ""), 0);
    EXPECT_EQ(run("again.play", ""), 0);
    EXPECT_EQ(run("again.play", "--language English"), 0);
    EXPECT_EQ(run("again.play", "--language Chinese"), 1);  // 开始游戏 for this run
    EXPECT_EQ(run("again.play", ""), 0);                    // and the choice is still kept
}

}  // namespace
