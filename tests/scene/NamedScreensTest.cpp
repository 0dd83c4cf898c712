// The farm's screens addressed by name, as play scripts and scene tests meet them: every
// element a player taps or reads has a name of its own, what covers or hides an element is
// reported, and the named commands play the same in the real program, headless and in the
// window (SDL's dummy video driver stands in for a display).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenTestSupport.h"

#include "support/GameProgram.h"
#include "ui/StartPanel.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// A fresh install: the privacy notice is due over the start screen.
class NamedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        StartPanel::isFirst = true;
        config = FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
        host.SetOutput([this](std::string_view text) { printed += text; });
    }

    ScriptPlayer::Outcome Play(const std::string& text) {
        return ScriptPlayer::PlayText(text, host);
    }

    // The shown elements by path, from dump-ui.
    std::map<std::string, nlohmann::json> Dump() {
        printed.clear();
        EXPECT_EQ(Play("dump-ui\n").exitCode, 0);
        std::map<std::string, nlohmann::json> out;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            const std::string path = j.at("path").get<std::string>();
            EXPECT_EQ(out.count(path), 0u) << "two shown elements at " << path;
            out[path] = j;
        }
        return out;
    }
    // The buttons a player can tap now (shown, their own picture takes the pointer at their
    // centre), by name, with how many there are of each.
    std::map<std::string, int> TappableButtons() {
        std::map<std::string, int> names;
        for (const auto& [path, line] : Dump()) {
            if (line.contains("interactable") && line.at("taps").get<bool>()) {
                ++names[path.substr(path.rfind('/') + 1)];
            }
        }
        return names;
    }

    FarmConfig config;
    HeadlessRunner run;
    HeadlessScriptHost host{run};
    std::string printed;
};

TEST_F(NamedScreens, TheNoticeCoversTheStartScreenUntilAcceptedAndTheFarmIsPlayedByName) {
    // Found but covered: the notice's button takes the pointer over the start button.
    EXPECT_TRUE(Shown("startButton"));
    const auto covered = Play("expect @PrivacePanel active\ntap @startButton\n");
    EXPECT_EQ(covered.exitCode, 1);
    EXPECT_THAT(covered.error,
                HasSubstr("line 2: tap @startButton: GameCanvas/StartPanel/startButton is covered "
                          "by PublicCanvas/PrivacePanel/pane/okButton"));

    const auto played = Play(
        "tap @okButton\n"
        "frames 5\n"
        "expect @PrivacePanel hidden\n"
        "expect pref PrivacyFirstNeedShow 0\n"
        "expect @startButton text 开始游戏\n"
        "tap @startButton\n"
        "frames 40\n"
        "expect @StartPanel hidden\n"
        // the tutorial greets a new player: two lines, each tapped whole and then on
        "expect @guidePanel active\n"
        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
        "frames 20\n"
        "expect @guidePanel hidden\n"
        "expect @coinText text 0\n"
        "expect @speedText text 0/s\n"
        "expect @speedCaption text 自动收益\n"
        "expect @shopRedPoint hidden\n"
        "expect @FieldPane1/unlockText text 60\n"
        "tap @FieldPane0/unlockButton\n"
        "frames 5\n"
        "expect pref FieldData0IsOpen 1\n"
        "expect @FieldPane0/lockPane hidden\n"
        "expect @FieldPane0/producePane active\n");
    ASSERT_EQ(played.exitCode, 0) << played.error;

    // Hidden: the sell button waits for the sixth field, the coin mark for the first coins.
    const auto sell = Play("tap @sellAnimalButton\n");
    EXPECT_EQ(sell.exitCode, 1);
    EXPECT_THAT(sell.error, HasSubstr("sellAnimalButton is inactive"));
    EXPECT_THAT(Play("tap @FieldPane0/produceCoinMark\n").error,
                HasSubstr("FieldPane0/producePane/produceCoinMark is inactive"));
    // Missing: a name nothing has (the error names it).
    EXPECT_THAT(Play("tap @FieldPane9/unlockButton\n").error,
                HasSubstr("nothing is named @FieldPane9/unlockButton"));

    // Collecting by name: touching the mark is enough.
    ASSERT_TRUE(run.RunUntil(
        [] { return FieldGroupManager::Instance()->unitList[0]->fieldData->haveCoin(); }, 600));
    run.RunFrames(2);
    ASSERT_TRUE(ListenToTheGuide(run));  // the tutorial tells how to collect them
    ASSERT_TRUE(Tapped(run, "FieldPane0/produceCoinMark"));
    run.RunFrames(3);
    EXPECT_NE(PlayerDataManager::PlayerTotalCoins(), "0");
}

TEST_F(NamedScreens, EveryButtonAPlayerTapsHasANameOfItsOwn) {
    using Names = std::map<std::string, int>;
    EXPECT_EQ(TappableButtons(), (Names{{"okButton", 1}}));  // the notice over everything
    ASSERT_TRUE(Tapped(run, "okButton"));
    run.RunFrames(5);
    EXPECT_EQ(TappableButtons(), (Names{{"startButton", 1}}));
    ASSERT_TRUE(Tapped(run, "startButton"));
    run.RunFrames(40);
    // A new player's farm opens with the tutorial's dialogue over it: its cover takes every tap.
    EXPECT_EQ(TappableButtons(), (Names{{"guideCover", 1}}));
    ASSERT_TRUE(ListenToTheGuide(run));

    // The farm: nine unlock buttons told apart by their pane, the HUD's by their use.
    EXPECT_EQ(TappableButtons(), (Names{{"cameraButton", 1},
                                        {"seedHelpButton", 1},
                                        {"settingsButton", 1},
                                        {"shopButton", 1},
                                        {"unlockButton", 9},
                                        {"upgradeSwitch", 1}}));
    for (int id = 0; id < 9; ++id) {
        EXPECT_TRUE(Shown("FieldPane" + std::to_string(id) + "/unlockButton")) << id;
    }
    for (const char* name : {"coinText", "speedText", "seedText", "FieldPane4/unlockText"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    ASSERT_TRUE(Tapped(run, "FieldPane0/unlockButton"));
    run.RunFrames(5);

    // The upgrade mode: the batch kinds, the way back and the open field's buy button (the
    // farm's row gives way to them).
    ASSERT_TRUE(Tapped(run, "upgradeSwitch"));
    run.RunFrames(40);
    EXPECT_EQ(TappableButtons(), (Names{{"seedHelpButton", 1},
                                        {"selectMaxButton", 1},
                                        {"selectNextLevelButton", 1},
                                        {"selectOneButton", 1},
                                        {"selectTenButton", 1},
                                        {"settingsButton", 1},
                                        {"upgradeButton", 1},
                                        {"upgradeCloseButton", 1}}));
    EXPECT_TRUE(Shown("FieldPane0/upgradeButton"));
    EXPECT_EQ(ShownText("FieldPane0/seedCountText"), "数量：1");
    EXPECT_EQ(ShownText("infoText"), "选择数量，点击按钮购买动物");
    EXPECT_TRUE(Hidden("shopButton"));
    EXPECT_TRUE(Hidden("FieldPane1/upGradePane"));  // locked: no upgrade pane

    // The settings over the farm: only their own controls take a tap.
    ASSERT_TRUE(Tapped(run, "settingsButton"));
    run.RunFrames(40);
    EXPECT_EQ(TappableButtons(), (Names{{"fpsButton", 1},
                                        {"fpsCapButton", 1},
                                        {"languageButton", 1},
                                        {"motionButton", 1},
                                        {"musicButton", 1},
                                        {"notationButton", 1},
                                        {"privacyButton", 1},
                                        {"settingsCloseButton", 1},
                                        {"soundButton", 1},
                                        {"statisticsButton", 1},
                                        {"uploadButton", 1}}));
    EXPECT_EQ(ShownText("musicButton"), "开");
    EXPECT_EQ(ShownText("versionText"), std::string("版本 ") + VELMORA_VERSION);
}

// The real program on a script: headless, or in the window under SDL's dummy driver.
int RunGame(bool window, const std::string& name, const std::string& script, std::string& out) {
    const fs::path dir = gameprogram::Scratch("named-screens", name);
    std::ofstream(dir / "script.play") << script;
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + gameprogram::Binary().string() + "' " +
        (window ? "" : "--headless ") + "--seed 7 --data-dir '" + dir.string() + "' --script '" +
        (dir / "script.play").string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    out = gameprogram::ReadAll(dir / "out.txt");
    return gameprogram::ExitCode(status);
}

TEST(NamedScreensProgram, NamedCommandsPlayInTheWindowAndHeadless) {
    if (!gameprogram::HaveBinary()) {
        GTEST_SKIP() << "needs the game program";
    }
    const std::string good =
        "frames 5\n"
        "tap @okButton\n"
        "frames 5\n"
        "tap @startButton\n"
        "frames 40\n"
        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
        "frames 60\ntap @guideCover\nframes 2\ntap @guideCover\n"
        "frames 20\n"
        "tap @FieldPane0/unlockButton\n"
        "frames 5\n"
        "expect @FieldPane0/producePane active\n"
        "expect pref FieldData0IsOpen 1\n"
        "dump-ui\n"
        "quit\n"
        "frames 3000\n";  // never played: the quit ends the script
    const std::string covered = "frames 5\ntap @startButton\nquit\n";
    for (const bool window : {false, true}) {
        const std::string where = window ? "window" : "headless";
        std::string out;
        ASSERT_EQ(RunGame(window, where + "-good", good, out), 0) << where << "\n" << out;
        EXPECT_THAT(out, HasSubstr("\"path\":\"GameCanvas/GamePanel/GameHudPane/coinCounter/"
                                   "coinText\""))
            << where;
        EXPECT_EQ(RunGame(window, where + "-covered", covered, out), 1) << where << "\n" << out;
        EXPECT_THAT(out, HasSubstr("line 2: tap @startButton: GameCanvas/StartPanel/startButton "
                                   "is covered by PublicCanvas/PrivacePanel/pane/okButton"))
            << where;
    }
}

}  // namespace
