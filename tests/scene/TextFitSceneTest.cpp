// Texts whose content grows stay inside their boxes at the largest values the game allows:
// the upgrade pane's count at the most animals a field can hold, the batch price and the
// wallet at amounts far beyond any mark a player reaches, in the farm and in the upgrade mode.
#include <gtest/gtest.h>

#include <string>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/ScreenTestSupport.h"
#include "ui/StartPanel.h"

namespace {

struct Screen {
    int width;
    int height;
};

class TextFit : public ::testing::TestWithParam<Screen> {
protected:
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
    TextFit() : run(Options()) {}

    void SetUp() override {
        StartPanel::isFirst = true;
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        // Every field open and as full as a field gets; a wallet of a 400-digit amount.
        for (int id = 0; id < 9; ++id) {
            const std::string key = "FieldData" + std::to_string(id);
            run.store().SetInt(key + "IsOpen", 1);
            run.store().SetInt(key + "SeedCount", FieldData::kMaxSeedCount);
        }
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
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
              "数量：10.00M");  // kMaxSeedCount, shown like every amount
    ExpectEveryFigureInsideItsBox("the upgrade mode, one animal");
    for (const char* batch : {"selectTenButton", "selectNextLevelButton", "selectMaxButton"}) {
        ASSERT_TRUE(Tapped(run, batch));
        run.RunFrames(30);
        ExpectEveryFigureInsideItsBox(batch);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Values(Screen{1080, 1920}, Screen{540, 960}, Screen{1080, 2340},
                                           Screen{1536, 2048}),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             return std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

}  // namespace
