// Texts whose content grows stay inside their boxes at the largest values the game allows:
// the upgrade pane's count at the most animals a field can hold, the batch price and the
// wallet at amounts far beyond any mark a player reaches, in the farm and in the upgrade mode,
// in Chinese and in English, at every screen shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerScreenStates.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/ScreenTestSupport.h"
#include "ui/SettingsPanel.h"
#include "ui/StartPanel.h"

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    bool english;
};

std::vector<Screen> Screens() {
    std::vector<Screen> screens;
    for (bool english : {false, true}) {
        screens.push_back({"540x960", 540, 960, english});  // the window's own size
        for (const ScreenShape& shape : kScreenShapes) {
            screens.push_back({shape.name, shape.width, shape.height, english});
        }
    }
    return screens;
}

class TextFit : public ::testing::TestWithParam<Screen> {
protected:
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
    TextFit() : run(Options()) {}
    ~TextFit() override {
        Resources::Clear();
        Localization::Reset();
        SettingsPanel::languageFromCommandLine = false;
    }

    void SetUp() override {
        Localization::Reset();
        run.store().SetString("SettingLanguage", GetParam().english ? "English" : "Chinese");
        StartPanel::isFirst = true;
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        // Every field open and as full as a field gets; a wallet of a 400-digit amount.
        for (int id = 0; id < 9; ++id) {
            const std::string key = "FieldData" + std::to_string(id);
            run.store().SetInt(key + "IsOpen", 1);
            run.store().SetInt(key + "SeedCount", FieldData::kMaxSeedCount);
        }
        config = LoadFarmWithBuiltArt();  // its text tables too
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
        PlayerDataManager::SetPlayerCoins("9" + std::string(400, '8'));
        ASSERT_TRUE(Tapped(run, ScreenBuilder::kStartButton));
        run.RunFrames(40);
    }

    // Draws the screen; every fitting text must lie inside its box, none smaller than legible.
    void ExpectEveryFigureInsideItsBox(const char* where) {
        SCOPED_TRACE(where);
        if (!renderer) {
            renderer = std::make_unique<OffscreenRenderer>(
                OffscreenRenderer::Options{GetParam().width, GetParam().height, {}, {}});
        }
        renderer->DrawScene();
        int fitting = 0;
        for (const OffscreenRenderer::DrawnText& t : renderer->DrawnTexts()) {
            const auto* text = static_cast<const Text*>(t.source);
            // Every one-line figure or caption (paragraphs wrap inside their width).
            if (text == nullptr || text->horizontalOverflow != Text::HorizontalOverflow::Overflow)
                continue;
            ++fitting;
            SCOPED_TRACE(UIQuery::PathOf(text->gameObject()) + " '" + text->text().substr(0, 40) +
                         "'");
            EXPECT_TRUE(text->bestFit);
            EXPECT_LE(t.width, t.boxWidth + 1.0f);
            EXPECT_GE(t.x, t.boxX - 1.0f);
            EXPECT_LE(t.x + t.width, t.boxX + t.boxWidth + 1.0f);
            const float scale = t.askedPixelSize / static_cast<float>(text->fontSize());
            EXPECT_GE(t.pixelSize, static_cast<int>(Text::kLegibleFontSize * scale) - 1);
        }
        EXPECT_GT(fitting, 5);
    }

    FarmConfig config;
    HeadlessRunner run;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_P(TextFit, FiguresStayInsideTheirBoxesAtTheLargestValues) {
    ExpectEveryFigureInsideItsBox("the farm");
    ASSERT_TRUE(Tapped(run, ScreenBuilder::kUpgradeSwitch));
    run.RunFrames(10);
    EXPECT_EQ(ShownText("FieldPane0/seedCountText"),
              std::string(GetParam().english ? "Count: " : "数量：") +
                  "10.00M");  // kMaxSeedCount, shown like every amount
    ExpectEveryFigureInsideItsBox("the upgrade mode, one animal");
    for (const char* batch : {"selectTenButton", "selectNextLevelButton", "selectMaxButton"}) {
        ASSERT_TRUE(Tapped(run, batch));
        run.RunFrames(30);
        ExpectEveryFigureInsideItsBox(batch);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             return std::string(p.param.english ? "English_" : "Chinese_") +
                                    p.param.name;
                         });

}  // namespace
